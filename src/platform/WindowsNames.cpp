#include "platform/WindowsNames.h"

#include <cstring>
#include <map>

#include "platform/DiscFolderFileSystem.h"

namespace platform {

namespace {

bool SameNoCaseAscii(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != b[i]) return false;
  }
  return true;
}

// The device a name opens: its part before the first dot, blanks at its end
// dropped ("NUL .txt" is the device too), in any letter case.
std::string DeviceOf(const std::string& name) {
  std::string stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (const char* device : {"CON", "PRN", "AUX", "NUL"})
    if (SameNoCaseAscii(stem, device)) return device;
  if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9')
    for (const char* prefix : {"COM", "LPT"})
      if (SameNoCaseAscii(stem.substr(0, 3), prefix)) return std::string(prefix) + stem[3];
  return "";
}

}  // namespace

NameVerdict WindowsNameProblem(const std::string& name) {
  NameVerdict v;
  // UTF-8 keeps every byte below 0x80 for its own character, so a byte-wise
  // look finds exactly these ASCII characters and no piece of a letter.
  for (char c : name) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 1 && b < 0x20) {
      v.problem = NameProblem::ControlCharacter;
      v.codePoint = b;
      return v;
    }
    if (std::strchr("<>:\"/\\|?*", c) != nullptr && c != '\0') {
      v.problem = NameProblem::Character;
      v.character = c;
      return v;
    }
  }
  if (!name.empty() && (name.back() == '.' || name.back() == ' ') && name != "." && name != "..") {
    v.problem = NameProblem::DotOrBlankAtEnd;
    v.character = name.back();
    return v;
  }
  v.device = DeviceOf(name);
  if (!v.device.empty()) v.problem = NameProblem::DeviceName;
  return v;
}

std::vector<std::pair<size_t, size_t>> NamesDifferingOnlyInCase(const std::vector<std::string>& names) {
  std::vector<std::pair<size_t, size_t>> pairs;
  std::map<std::u32string, size_t> first;
  for (size_t i = 0; i < names.size(); ++i) {
    const auto [at, isNew] = first.emplace(FileNameKey(names[i]), i);
    if (!isNew) pairs.emplace_back(at->second, i);
  }
  return pairs;
}

}  // namespace platform
