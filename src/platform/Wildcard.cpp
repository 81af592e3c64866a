/*
 * Matches names against "*" and "?" masks and cuts patterns and paths at their separators. The
 * functions share no state and work on the text alone, without looking at a disk.
 */
#include "platform/Wildcard.h"

#include "base/LetterCase.h"

namespace platform {

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*") return true;
  // Greedy with one point to come back to: the last "*" and where it began
  // to match. Linear in practice, never exponential, whatever the names.
  size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && base::EqualsNoCase(pattern[p], name[n])))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      // The last star takes one more character and the rest of the pattern is tried again. With
      // "*ab" on "aab", the "b" fails at n = 1, so mark becomes 1 and "ab" is matched from there.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void SplitPattern(const std::string& pattern, std::string& folder, std::string& mask) {
  const size_t slash = pattern.find_last_of("\\/");
  folder.clear();
  mask = pattern;
  if (slash != std::string::npos) {
    folder = pattern.substr(0, slash + 1);
    mask = pattern.substr(slash + 1);
  } else if (pattern.size() >= 2 && pattern[1] == ':') {
    // "D:*.bmp" has no separator, so it splits into "D:" and "*.bmp".
    folder = pattern.substr(0, 2);
    mask = pattern.substr(2);
  }
}

std::vector<std::string> SplitPathParts(const std::string& path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

}  // namespace platform
