// Every section and key that the launcher reads from a disc description and
// from a skin file, with its kind: what the checker compares a file against
// to find keys the launcher never reads.
#pragma once
#include <string>
#include <vector>

namespace authoring {

enum class KeyKind { Text, Flag, Path, Colour, Picture };

struct KnownKey {
  const char* section;
  const char* key;
  KeyKind kind;
};

// In the order the launcher reads them.
const std::vector<KnownKey>& DiscDescriptionKeys();
const std::vector<KnownKey>& SkinKeys();

// The known key of that section (names without letter case), or nullptr.
const KnownKey* FindKey(const std::vector<KnownKey>& keys, const std::string& section, const std::string& key);

// The known name nearest to name (without letter case), when it is near
// enough to be a slip of the pen; "" otherwise.
std::string NearestName(const std::string& name, const std::vector<std::string>& candidates);

}  // namespace authoring
