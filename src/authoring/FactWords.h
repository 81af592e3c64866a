// The words of the checker's typed facts: why a path finds nothing, why a
// link or picture does not show, what a picture's bytes tell, the design's
// places. The trap table (Traps.cpp) and the report's rows (Report.cpp) word
// their facts with these, so that each cause reads alike wherever it is told.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "authoring/DiscCheck.h"

namespace authoring {

// "A", "A and B", "A, B and C".
std::string ListOfNames(const std::vector<std::string>& names);
// "$00FF00FF"
std::string Hex(int32_t v);
// "U+00E9"
std::string CodePointName(uint32_t u);
// "red 255, green 0, blue 255" for a picture's 0x00RRGGBB.
std::string ColourWords(uint32_t rgb);
// "W x H"
std::string AreaWords(PixelArea area);

// "; the disc holds ..., a near miss"; "" for none.
std::string NearMissWords(const NearMiss& nearMiss);
// Why the path of a key opens no file, with its near miss.
std::string NotFoundWords(const NotFound& notFound);
// Why a link does not show; "" when it shows.
std::string HiddenWords(const LinkHidden& hidden);
// " (an empty file, 0 bytes)", " (a PNG file named .jpg: ...)"; "" when the bytes tell nothing.
std::string PictureCauseWords(const PictureCause& cause);
// Why a disc description is ignored.
std::string IgnoredWords(IgnoredBecause reason);
// "trailer 2", "program 1", "the skin folder".
std::string PathUserWords(const PathUser& user);

// A design component's place in the words of the author's guide: where a
// picture is worn ("the title strip"; "" is the window), and where a caption
// of the window's own stands ("the Exit button").
std::string PicturePlaceWords(const std::string& component);
std::string CaptionPlaceWords(const std::string& component);

}  // namespace authoring
