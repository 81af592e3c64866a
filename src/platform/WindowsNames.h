// The names Windows cannot open, one rule for everything that puts a folder
// on a disc for Windows: the checker tells them, the image command refuses
// them. A disc made on Linux (or copied from a case-sensitive disk) may hold
// any of them; Windows lists such an entry, and then cannot open it, or opens
// another one.
//  [X] the characters < > : " / \ | ? * and the control characters U+0001-U+001F
//  [X] a name that ends in a dot or a blank: Windows drops them when it
//      opens, so it looks for another name
//  [X] the names Windows keeps for its devices (CON, PRN, AUX, NUL,
//      COM1-COM9, LPT1-LPT9), also with an ending (NUL.txt): they open the
//      device, not the file
//  [X] two names of one folder that differ only in letter case: Windows
//      takes them as one and always opens the first
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class NameProblem { None, Character, ControlCharacter, DotOrBlankAtEnd, DeviceName };

struct NameVerdict {
  NameProblem problem = NameProblem::None;
  char character = 0;      // for Character: the one met first
  uint32_t codePoint = 0;  // for ControlCharacter
  std::string device;      // for DeviceName: "NUL", "COM1", ... in capitals
};

// What keeps Windows from opening a name (UTF-8), the first met.
NameVerdict WindowsNameProblem(const std::string& name);

// The pairs of a folder's names (given in listing order) that Windows takes
// as one: each later name with the first earlier one it matches.
std::vector<std::pair<size_t, size_t>> NamesDifferingOnlyInCase(const std::vector<std::string>& names);

}  // namespace platform
