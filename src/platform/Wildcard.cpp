#include "platform/Wildcard.h"

#include <cctype>

namespace platform {

namespace {

bool MatchFrom(const std::string& p, size_t pi, const std::string& n, size_t ni) {
  while (pi < p.size()) {
    char pc = p[pi];
    if (pc == '*') {
      // Runs of "*" match like one; without this a long name costs exponential time.
      while (pi + 1 < p.size() && p[pi + 1] == '*') ++pi;
      for (size_t k = ni; k <= n.size(); ++k)
        if (MatchFrom(p, pi + 1, n, k)) return true;
      return false;
    }
    if (ni >= n.size()) return false;
    if (pc != '?' && std::toupper(static_cast<unsigned char>(pc)) !=
                         std::toupper(static_cast<unsigned char>(n[ni])))
      return false;
    ++pi;
    ++ni;
  }
  return ni == n.size();
}

}  // namespace

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*") return true;
  return MatchFrom(pattern, 0, name, 0);
}

void SplitPattern(const std::string& pattern, std::string& folder, std::string& mask) {
  const size_t slash = pattern.find_last_of("\\/");
  folder.clear();
  mask = pattern;
  if (slash != std::string::npos) {
    folder = pattern.substr(0, slash + 1);
    mask = pattern.substr(slash + 1);
  } else if (pattern.size() >= 2 && pattern[1] == ':') {
    folder = pattern.substr(0, 2);
    mask = pattern.substr(2);
  }
}

}  // namespace platform
