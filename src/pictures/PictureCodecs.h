// Pieces the picture decoders share: little-endian reads that never pass the
// end of the data, the device-independent bitmap reader that both bitmaps
// and icons use, the area-averaging reduction and the smooth resampling that
// draws a picture at another size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pictures/PictureLoader.h"

namespace pictures {

// No decoder allocates a raster above this many pixels (256 MB at 4 bytes a
// pixel): a header may claim any size, the memory has to stay bounded.
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t Le32s(const uint8_t* p) { return static_cast<int32_t>(Le32(p)); }
inline int16_t Le16s(const uint8_t* p) { return static_cast<int16_t>(Le16(p)); }

// Top-down 0xAARRGGBB pixels.
struct Raster {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// What the info header of a DIB says, after validation.
struct DibHeader {
  uint32_t headerSize = 0;
  int width = 0;
  int height = 0;      // rows of the image, always positive
  bool topDown = false;
  int bitCount = 0;
  uint32_t compression = 0;
  uint32_t masks[3] = {0, 0, 0};  // red, green, blue for 16 and 32 bits
  std::vector<uint32_t> palette;  // 0xFFRRGGBB
  size_t bitsOffset = 0;          // where the colour table ends, from the header's start
};

// Reads the info header and colour table of a DIB starting at dib (size bytes
// to the end of the data). heightDivisor is 2 for icons, whose header counts
// the image and its mask. False when the header is not one Windows accepts.
bool ReadDibHeader(const uint8_t* dib, size_t size, int heightDivisor, DibHeader& h);

// Decodes the pixel bits at bits (size bytes available) into out. With
// bitsUsed, reports how many bytes the bits took (uncompressed only).
bool DecodeDibBits(const DibHeader& h, const uint8_t* bits, size_t size, Raster& out,
                   size_t* bitsUsed = nullptr);

// Bytes in one stored row of width pixels at bitCount bits, padded to 4 bytes.
inline uint64_t DibStride(int width, int bitCount) {
  return ((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4;
}

// The smallest size not below the box that keeps the proportions of
// width x height, or the size itself when it is not larger than the box.
void FitToBox(int width, int height, SizeHint box, int& outWidth, int& outHeight);

// Reduces the raster with area averaging: every target pixel is the mean of
// the source area it covers, weighted by how much of each source pixel lies
// inside it. Alpha is averaged with the colours.
Raster ResampleArea(const Raster& src, int width, int height);

// What is see-through in a raster that is resampled.
enum class SeeThrough {
  None,       // nothing: every channel, alpha included, is resampled alike
  KeyColour,  // pixels of the bottom-left pixel's colour, as the image components key them
  AlphaZero,  // pixels of alpha 0, as icons mask them
};

// Resamples the raster smoothly to width x height: area averaging along an
// axis that shrinks, bilinear along one that grows. With a see-through rule,
// see-through pixels give no colour to their neighbours: a target pixel is
// see-through (alpha 0) when less than half of what it samples is opaque,
// otherwise opaque (alpha 255) with the mean colour of the opaque pixels it
// samples. So the key colour never bleeds into a keyed picture's edge.
Raster ResampleSmooth(const Raster& src, int width, int height, SeeThrough rule = SeeThrough::None);

// Reduces once when the raster is larger than the box.
void ReduceToBox(Raster& r, SizeHint box);

}  // namespace pictures
