// A function-local static with a constructor, as the launcher has them. Its
// guard comes from libstdc++; with the posix thread model that guard pulls in
// winpthread, which imports GetTickCount64.
#include <cstddef>
#include <string>

static const std::string& Name() {
  static const std::string name(std::to_string(42));
  return name;
}

int main(int argc, char**) { return Name().size() == static_cast<std::size_t>(argc) ? 0 : 1; }
