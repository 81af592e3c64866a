// How large a disc is and which blank medium holds it: the one arithmetic
// of the checker (which adds up the folder's files) and the image command
// (which knows its image's size before it writes a byte).
#pragma once
#include <cstdint>
#include <string>

namespace authoring {

constexpr uint64_t kSectorBytes = 2048;
// What a blank medium holds: an 80-minute CD ("700 MB") and a single-layer DVD ("4.7 GB").
constexpr uint64_t kCdBytes = 360000ull * kSectorBytes;
constexpr uint64_t kDvdBytes = 2295104ull * kSectorBytes;

// The smallest of the media a disc is usually burnt on that holds so many bytes.
enum class DiscMedium { Cd, Dvd, None };
DiscMedium SmallestMedium(uint64_t bytes);
// "cd", "dvd", "none"
const char* DiscMediumId(DiscMedium medium);

// What a file takes on a disc: whole sectors.
uint64_t SectorsOf(uint64_t fileBytes);

// "703.1 MB (737280000 bytes)"
std::string SizeWords(uint64_t bytes);
// "a CD", "a single-layer DVD"
std::string MediumWords(DiscMedium medium);
// "700 MB, 737280000 bytes"
std::string CapacityWords(DiscMedium medium);

}  // namespace authoring
