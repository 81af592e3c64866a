// Regenerates the launcher's artwork under the given repository root.
// Files whose bytes are unchanged are left alone, so their times stay put and
// the build does not re-embed pictures that did not change.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Artwork.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: artgen <repository root>\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path root = argv[1];
  int written = 0;
  for (const artgen::OutputFile& f : artgen::RenderAllFiles()) {
    const fs::path path = root / f.path;
    {
      std::ifstream in(path, std::ios::binary);
      if (in && std::string(std::istreambuf_iterator<char>(in), {}) == f.bytes) continue;
    }
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "artgen: cannot write %s\n", path.string().c_str());
      return 1;
    }
    ++written;
  }
  std::printf("artgen: %d file(s) written\n", written);
  return 0;
}
