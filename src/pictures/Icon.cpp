// Windows icons: the directory, the choice of the image the system would
// draw at its icon size, and that image with its mask.
#include <cstdlib>
#include <cstring>

#include "pictures/PictureCodecs.h"
#include "vcl/Application.h"

namespace pictures {

namespace {

// The system icon size the launcher's images are drawn at.
constexpr int kSystemIconSize = 32;

struct IconEntry {
  int width = 0;
  int height = 0;
  int depth = 0;
  const uint8_t* dib = nullptr;
  size_t bytes = 0;
  bool png = false;
  DibHeader header;
};

// Closest to the system size first; of two equally close, the larger, which
// loses less when drawn smaller; then the most colours.
bool Better(const IconEntry& a, const IconEntry& b) {
  const int da = std::abs(a.width - kSystemIconSize) + std::abs(a.height - kSystemIconSize);
  const int db = std::abs(b.width - kSystemIconSize) + std::abs(b.height - kSystemIconSize);
  if (da != db) return da < db;
  if (a.width + a.height != b.width + b.height) return a.width + a.height > b.width + b.height;
  return a.depth > b.depth;
}

}  // namespace

vcl::TPicture DecodeIcon(const uint8_t* data, size_t size) {
  const vcl::Exception invalid("Icon image is not valid");
  if (size < 6 || Le16(data) != 0 || Le16(data + 2) != 1) throw invalid;
  const unsigned count = Le16(data + 4);
  if (count == 0 || 6 + 16ull * count > size) throw invalid;

  const IconEntry* chosen = nullptr;
  std::vector<IconEntry> entries(count);
  for (unsigned i = 0; i < count; ++i) {
    const uint8_t* d = data + 6 + 16 * i;
    IconEntry& e = entries[i];
    e.width = d[0] ? d[0] : 256;
    e.height = d[1] ? d[1] : 256;
    e.bytes = Le32(d + 8);
    const uint32_t offset = Le32(d + 12);
    if (static_cast<uint64_t>(offset) + e.bytes > size || e.bytes < 8) throw invalid;
    e.dib = data + offset;
    e.png = std::memcmp(e.dib, "\x89PNG\r\n\x1a\n", 8) == 0;
    if (e.png) continue;  // compressed images are left to the entries beside them
    if (!ReadDibHeader(e.dib, e.bytes, 2, e.header) || e.header.compression != 0) throw invalid;
    e.depth = Le16(d + 6) ? Le16(d + 6) : e.header.bitCount;
    if (!chosen || Better(e, *chosen)) chosen = &e;
  }
  if (!chosen) throw invalid;

  const DibHeader& h = chosen->header;
  Raster r;
  size_t used = 0;
  if (!DecodeDibBits(h, chosen->dib + h.bitsOffset, chosen->bytes - h.bitsOffset, r, &used)) throw invalid;
  const uint64_t maskStride = DibStride(h.width, 1);
  const uint64_t maskStart = h.bitsOffset + used;
  if (maskStart + maskStride * static_cast<uint64_t>(h.height) > chosen->bytes) throw invalid;

  // A 32-bit image with any alpha carries its own see-through parts and the
  // mask is only there for old systems; without alpha the mask decides.
  bool ownAlpha = false;
  if (h.bitCount == 32) {
    const uint8_t* bits = chosen->dib + h.bitsOffset;
    const size_t stride = static_cast<size_t>(h.width) * 4;
    for (int row = 0; row < h.height; ++row) {
      const int y = h.topDown ? row : h.height - 1 - row;
      for (int x = 0; x < h.width; ++x) {
        const uint32_t alpha = bits[row * stride + x * 4 + 3];
        uint32_t& p = r.pixels[static_cast<size_t>(y) * h.width + x];
        p = (alpha << 24) | (p & 0xFFFFFF);
        ownAlpha = ownAlpha || alpha != 0;
      }
    }
  }
  const uint8_t* mask = chosen->dib + maskStart;
  for (int row = 0; row < h.height; ++row) {
    const int y = h.topDown ? row : h.height - 1 - row;
    const uint8_t* m = mask + maskStride * row;
    for (int x = 0; x < h.width; ++x) {
      uint32_t& p = r.pixels[static_cast<size_t>(y) * h.width + x];
      if (ownAlpha) {
        if (!(p >> 24)) p = 0;
      } else {
        p = ((m[x >> 3] >> (7 - (x & 7))) & 1) ? 0 : (0xFF000000u | p);
      }
    }
  }

  vcl::TPicture pic;
  pic.Kind = vcl::PictureKind::Icon;
  pic.Width = r.width;
  pic.Height = r.height;
  pic.Pixels = std::move(r.pixels);
  pic.HasAlphaMask = true;
  return pic;
}

}  // namespace pictures
