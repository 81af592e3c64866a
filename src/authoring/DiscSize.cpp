/*
 * Turns byte counts into the blank medium that holds them and into the words a report tells them
 * with. The choice and the words rest on the two capacities in the header, and nothing here keeps
 * state.
 */
#include "authoring/DiscSize.h"

#include <cstdio>

namespace authoring {

DiscMedium SmallestMedium(uint64_t bytes) {
  // A disc that fills the medium to the last byte still fits: 737280000 bytes is a CD, one more is
  // a DVD.
  if (bytes <= kCdBytes) return DiscMedium::Cd;
  if (bytes <= kDvdBytes) return DiscMedium::Dvd;
  return DiscMedium::None;
}

const char* DiscMediumId(DiscMedium medium) {
  switch (medium) {
    case DiscMedium::Cd: return "cd";
    case DiscMedium::Dvd: return "dvd";
    case DiscMedium::None: return "none";
  }
  return "";
}

// Rounds up: 2048 bytes take 1 sector, 2049 take 2, an empty file 0.
uint64_t SectorsOf(uint64_t fileBytes) { return (fileBytes + kSectorBytes - 1) / kSectorBytes; }

std::string SizeWords(uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", double(bytes) / 1048576.0);
  return std::string(text) + " MB (" + std::to_string(bytes) + " bytes)";
}

std::string MediumWords(DiscMedium medium) {
  switch (medium) {
    case DiscMedium::Cd: return "a CD";
    case DiscMedium::Dvd: return "a single-layer DVD";
    case DiscMedium::None: break;
  }
  return "";
}

std::string CapacityWords(DiscMedium medium) {
  switch (medium) {
    case DiscMedium::Cd: return "700 MB, " + std::to_string(kCdBytes) + " bytes";
    case DiscMedium::Dvd: return "4.7 GB, " + std::to_string(kDvdBytes) + " bytes";
    case DiscMedium::None: break;
  }
  return "";
}

}  // namespace authoring
