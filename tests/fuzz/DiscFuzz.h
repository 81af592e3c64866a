// How one fuzz input becomes a small disc folder: the parts between the
// separator lines are the disc description, the skin file and the bytes of
// one picture that the skin can name as pic.bmp, pic.ico, pic.jpg, pic.wmf or
// pic.emf (the same bytes under every name). The seed maker writes inputs
// the same way.
#pragma once
#include <string>
#include <vector>

namespace discfuzz {

constexpr const char* kSeparator = "\n--8<--\n";

inline std::vector<std::string> SplitInput(const std::string& input) {
  std::vector<std::string> parts;
  size_t start = 0;
  const std::string sep = kSeparator;
  while (parts.size() < 2) {
    const size_t at = input.find(sep, start);
    if (at == std::string::npos) break;
    parts.push_back(input.substr(start, at - start));
    start = at + sep.size();
  }
  parts.push_back(input.substr(start));
  parts.resize(3);
  return parts;
}

inline std::string JoinInput(const std::string& description, const std::string& skin, const std::string& picture) {
  return description + kSeparator + skin + kSeparator + picture;
}

}  // namespace discfuzz
