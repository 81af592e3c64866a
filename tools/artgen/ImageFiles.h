// Writers for the three file kinds the launcher reads its artwork from.
#pragma once
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

// Uncompressed 24-bit Windows bitmap, bottom-up, 96 dpi.
std::string EncodeBmp24(const Rgb8Image& image);

// Baseline JPEG without chroma subsampling: the title strip's one-pixel lines
// would smear into their neighbours with the usual 2 x 2 colour subsampling.
std::string EncodeJpeg(const Rgb8Image& image, int quality);

struct IconImage {
  Rgb8Image colour;
  std::vector<bool> transparent;  // one per pixel, rows top-down
};

// A Windows icon file with one entry per bit count (8 or 24), all of the same
// picture, each with its AND mask.
std::string EncodeIco(const IconImage& image, const std::vector<int>& bitCounts);

// Up to `colours` palette entries chosen by median cut over the opaque pixels.
std::vector<Color> MedianCutPalette(const IconImage& image, size_t colours);

}  // namespace artgen
