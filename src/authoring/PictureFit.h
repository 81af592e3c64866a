// What the author sees of a picture whose size differs from its place in the
// window: each component wears a picture its own way (drawn at its own size
// and cut, stretched to the place, or the place taking the picture's size),
// as the design gives it.
#pragma once
#include <string>
#include <vector>

#include "authoring/DiscCheck.h"
#include "pictures/PictureLoader.h"

namespace authoring {

struct FitFinding {
  TrapId id;
  PictureFitFact fit;
};

// The traps of a picture of that size worn by the design component (ImgBar,
// ImgPlay2, ImgBanner, ImgReadme, ...). Nothing when it fits its place.
std::vector<FitFinding> PictureFit(const std::string& component, pictures::PixelSize size);

}  // namespace authoring
