// Windows bitmaps: the DIB reader (also used for icon images) and the file
// decoder. Accepted as Windows accepts them: core, info, V4 and V5 headers;
// 1, 4 and 8 bits with a colour table, 16 and 32 bits plain or with bit
// fields, 24 bits, RLE8 and RLE4, bottom-up and top-down rows.
#include <climits>

#include "pictures/PictureCodecs.h"
#include "vcl/Application.h"

namespace pictures {

namespace {

constexpr uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6;
constexpr uint32_t kOpaque = 0xFF000000u;

// One colour channel of a 16- or 32-bit pixel, scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(uint32_t m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    while (bits < 32 - shift && ((m >> (shift + bits)) & 1)) ++bits;
  }
  uint32_t Of(uint32_t v) const {
    if (!bits) return 0;
    const uint64_t max = (1ull << bits) - 1;
    const uint64_t x = ((v & mask) >> shift) & max;
    return bits >= 8 ? static_cast<uint32_t>(x >> (bits - 8)) : static_cast<uint32_t>(x * 255 / max);
  }
};

uint32_t PaletteColour(const DibHeader& h, unsigned index) {
  // Windows draws an index past the colour table as black.
  return index < h.palette.size() ? h.palette[index] : kOpaque;
}

bool DecodeUncompressed(const DibHeader& h, const uint8_t* bits, size_t size, Raster& out,
                        size_t* bitsUsed) {
  const uint64_t stride = DibStride(h.width, h.bitCount);
  const uint64_t need = stride * static_cast<uint64_t>(h.height);
  if (need > size) return false;
  if (bitsUsed) *bitsUsed = static_cast<size_t>(need);
  out.pixels.resize(static_cast<size_t>(h.width) * h.height);
  const Channel r(h.masks[0]), g(h.masks[1]), b(h.masks[2]);
  for (int row = 0; row < h.height; ++row) {
    const uint8_t* src = bits + stride * static_cast<uint64_t>(row);
    const int y = h.topDown ? row : h.height - 1 - row;
    uint32_t* dst = &out.pixels[static_cast<size_t>(y) * h.width];
    for (int x = 0; x < h.width; ++x) {
      switch (h.bitCount) {
        case 1: dst[x] = PaletteColour(h, (src[x >> 3] >> (7 - (x & 7))) & 1); break;
        case 4: dst[x] = PaletteColour(h, (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F); break;
        case 8: dst[x] = PaletteColour(h, src[x]); break;
        case 24: {
          const uint8_t* p = src + x * 3;
          dst[x] = kOpaque | (p[2] << 16) | (p[1] << 8) | p[0];
          break;
        }
        default: {
          const uint32_t v = h.bitCount == 16 ? Le16(src + x * 2) : Le32(src + x * 4);
          dst[x] = kOpaque | (r.Of(v) << 16) | (g.Of(v) << 8) | b.Of(v);
          break;
        }
      }
    }
  }
  return true;
}

// Run-length encoded bits. Pixels that the runs skip (delta, end of line,
// early end) keep colour 0 of the table, as the stream leaves them unset.
// Data that ends between two records ends the picture; a record cut short
// is damage.
bool DecodeRle(const DibHeader& h, const uint8_t* bits, size_t size, Raster& out) {
  const bool four = h.compression == BI_RLE4;
  out.pixels.assign(static_cast<size_t>(h.width) * h.height, PaletteColour(h, 0));
  int64_t x = 0, y = 0;  // y counts stored rows, from the bottom
  auto put = [&](unsigned index) {
    if (x < h.width && y < h.height)
      out.pixels[static_cast<size_t>(h.height - 1 - y) * h.width + static_cast<size_t>(x)] =
          PaletteColour(h, index);
    ++x;
  };
  size_t pos = 0;
  while (pos + 2 <= size && y < h.height) {
    const unsigned count = bits[pos], value = bits[pos + 1];
    pos += 2;
    if (count) {
      for (unsigned i = 0; i < count && x < h.width; ++i)
        put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta
      if (pos + 2 > size) return false;
      x += bits[pos];
      y += bits[pos + 1];
      pos += 2;
    } else {  // absolute run, padded to a 16-bit boundary
      const size_t bytes = four ? (value + 1) / 2 : value;
      const size_t padded = (bytes + 1) & ~static_cast<size_t>(1);
      if (pos + padded > size) return false;
      for (unsigned i = 0; i < value; ++i) {
        const uint8_t byte = bits[pos + (four ? i / 2 : i)];
        put(four ? ((i & 1) ? byte & 0x0F : byte >> 4) : byte);
      }
      pos += padded;
    }
  }
  return true;
}

}  // namespace

bool ReadDibHeader(const uint8_t* dib, size_t size, int heightDivisor, DibHeader& h) {
  if (size < 12) return false;
  h = DibHeader{};
  h.headerSize = Le32(dib);
  int64_t height = 0;
  size_t entrySize = 4;
  uint64_t tableEntries = 0;
  size_t maskBytes = 0;
  if (h.headerSize == 12) {
    h.width = Le16(dib + 4);
    height = Le16(dib + 6);
    h.bitCount = Le16(dib + 10);
    if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24) return false;
    entrySize = 3;
    if (h.bitCount <= 8) tableEntries = 1u << h.bitCount;
  } else {
    if (h.headerSize != 40 && h.headerSize != 52 && h.headerSize != 56 && h.headerSize != 108 &&
        h.headerSize != 124)
      return false;
    if (size < h.headerSize) return false;
    h.width = Le32s(dib + 4);
    height = Le32s(dib + 8);
    h.bitCount = Le16(dib + 14);
    h.compression = Le32(dib + 16);
    const uint32_t clrUsed = Le32(dib + 32);
    switch (h.bitCount) {
      case 1: case 4: case 8: case 16: case 24: case 32: break;
      default: return false;
    }
    switch (h.compression) {
      case BI_RGB: break;
      case BI_RLE8: if (h.bitCount != 8) return false; break;
      case BI_RLE4: if (h.bitCount != 4) return false; break;
      case BI_BITFIELDS:
      case BI_ALPHABITFIELDS: if (h.bitCount != 16 && h.bitCount != 32) return false; break;
      default: return false;
    }
    if (height < 0) {
      // Compressed bitmaps are always bottom-up.
      if (h.compression == BI_RLE8 || h.compression == BI_RLE4) return false;
      h.topDown = true;
      height = -height;
    }
    if (h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS) {
      const uint8_t* m = dib + 40;
      if (h.headerSize == 40) {
        maskBytes = h.compression == BI_ALPHABITFIELDS ? 16 : 12;
        if (size < 40 + maskBytes) return false;
      }
      for (int i = 0; i < 3; ++i) h.masks[i] = Le32(m + 4 * i);
    } else if (h.bitCount == 16) {
      h.masks[0] = 0x7C00;
      h.masks[1] = 0x03E0;
      h.masks[2] = 0x001F;
    } else if (h.bitCount == 32) {
      h.masks[0] = 0xFF0000;
      h.masks[1] = 0x00FF00;
      h.masks[2] = 0x0000FF;
    }
    if (h.bitCount <= 8) {
      if (clrUsed > (1u << h.bitCount)) return false;
      tableEntries = clrUsed ? clrUsed : (1u << h.bitCount);
    } else {
      tableEntries = clrUsed;  // an optional table for palette devices, skipped
    }
  }
  if (h.width <= 0 || height <= 0) return false;
  height /= heightDivisor;
  if (height <= 0 || height > INT_MAX) return false;
  h.height = static_cast<int>(height);
  if (static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height) > kMaxPixels) return false;
  const uint64_t tableStart = h.headerSize + maskBytes;
  const uint64_t tableBytes = tableEntries * entrySize;
  if (tableStart + tableBytes > size) return false;
  if (h.bitCount <= 8) {
    h.palette.resize(static_cast<size_t>(tableEntries));
    for (size_t i = 0; i < h.palette.size(); ++i) {
      const uint8_t* e = dib + tableStart + i * entrySize;
      h.palette[i] = kOpaque | (e[2] << 16) | (e[1] << 8) | e[0];
    }
  }
  h.bitsOffset = static_cast<size_t>(tableStart + tableBytes);
  return true;
}

bool DecodeDibBits(const DibHeader& h, const uint8_t* bits, size_t size, Raster& out, size_t* bitsUsed) {
  out.width = h.width;
  out.height = h.height;
  if (h.compression == BI_RLE8 || h.compression == BI_RLE4) {
    if (bitsUsed) *bitsUsed = size;
    return DecodeRle(h, bits, size, out);
  }
  return DecodeUncompressed(h, bits, size, out, bitsUsed);
}

vcl::TPicture DecodeBitmap(const uint8_t* data, size_t size, SizeHint hint) {
  const vcl::Exception invalid("Bitmap image is not valid");
  constexpr size_t kFileHeader = 14;
  if (size < kFileHeader || data[0] != 'B' || data[1] != 'M') throw invalid;
  DibHeader h;
  if (!ReadDibHeader(data + kFileHeader, size - kFileHeader, 1, h)) throw invalid;
  // The file header says where the bits start; writers that leave it 0 put
  // them right after the colour table.
  const uint32_t offBits = Le32(data + 10);
  const uint64_t start = offBits ? offBits : kFileHeader + h.bitsOffset;
  if (start > size) throw invalid;
  Raster r;
  if (!DecodeDibBits(h, data + start, size - static_cast<size_t>(start), r)) throw invalid;
  ReduceToBox(r, hint);
  vcl::TPicture pic;
  pic.Kind = vcl::PictureKind::Bitmap;
  pic.Width = r.width;
  pic.Height = r.height;
  pic.Pixels = std::move(r.pixels);
  return pic;
}

}  // namespace pictures
