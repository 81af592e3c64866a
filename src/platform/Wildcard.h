// The wildcard rule of the system's directory search, shared by every file
// system that has to behave like Windows' own.
#pragma once
#include <string>
#include <vector>

namespace platform {

// "*" and "?" against a bare name, without letter case; "*.*" takes every name.
bool WildcardMatch(const std::string& pattern, const std::string& name);

// Splits a search pattern into its folder part (with its final "\" or "/",
// or a drive "D:") and the mask after it.
void SplitPattern(const std::string& pattern, std::string& folder, std::string& mask);

// The names between the "\" and "/" separators of a path; empty names (doubled
// separators) drop out, as Windows reads them.
std::vector<std::string> SplitPathParts(const std::string& path);

}  // namespace platform
