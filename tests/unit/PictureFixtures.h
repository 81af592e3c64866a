// Small picture files made in memory, for tests that put banners, skins and
// icons into the fake file system or feed the decoders directly.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "vcl/Graphics.h"

namespace fixtures {

// Colours are 0xRRGGBB; per-pixel functions take top-down coordinates.
using PixelFn = std::function<uint32_t(int x, int y)>;

// A decoded picture of one colour, for images that need some picture of their own.
inline vcl::TPicture SolidPicture(int w, int h, uint32_t rgb) {
  vcl::TPicture p;
  p.Kind = vcl::PictureKind::Bitmap;
  p.Width = w;
  p.Height = h;
  p.Pixels.assign(static_cast<size_t>(w) * h, 0xFF000000u | rgb);
  return p;
}

inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

inline void Put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
inline void Set32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// ---- BMP ----------------------------------------------------------------------

// Everything a bitmap file can say; the pixel bytes are given as stored
// (rows padded to 4 bytes, bottom-up unless height is negative), so tests can
// write RLE streams and odd depths exactly.
struct BmpSpec {
  int headerSize = 40;  // 12 (core), 40, 108, 124
  int width = 1;
  int height = 1;       // negative: top-down
  int bitCount = 24;
  uint32_t compression = 0;  // 0 RGB, 1 RLE8, 2 RLE4, 3 BITFIELDS
  std::vector<uint32_t> palette;  // 0xRRGGBB entries
  std::vector<uint32_t> masks;    // red, green, blue[, alpha] for BITFIELDS / V4+
  std::string pixels;
  int clrUsed = -1;  // -1: palette.size() (0 for core headers)
};

inline std::string MakeBmp(const BmpSpec& b) {
  std::string info;
  if (b.headerSize == 12) {
    Put32(info, 12);
    Put16(info, static_cast<uint16_t>(b.width));
    Put16(info, static_cast<uint16_t>(b.height));
    Put16(info, 1);
    Put16(info, static_cast<uint16_t>(b.bitCount));
  } else {
    Put32(info, static_cast<uint32_t>(b.headerSize));
    Put32(info, static_cast<uint32_t>(b.width));
    Put32(info, static_cast<uint32_t>(b.height));
    Put16(info, 1);
    Put16(info, static_cast<uint16_t>(b.bitCount));
    Put32(info, b.compression);
    Put32(info, static_cast<uint32_t>(b.pixels.size()));
    Put32(info, 3780);
    Put32(info, 3780);
    Put32(info, static_cast<uint32_t>(b.clrUsed >= 0 ? b.clrUsed : static_cast<int>(b.palette.size())));
    Put32(info, 0);
    if (b.headerSize >= 108) {
      for (size_t i = 0; i < 4; ++i) Put32(info, i < b.masks.size() ? b.masks[i] : 0);
    }
    info.resize(static_cast<size_t>(b.headerSize), '\0');
  }
  std::string colours;
  bool bitfieldsAfterHeader = b.headerSize == 40 && b.compression == 3;
  if (bitfieldsAfterHeader) {
    for (size_t i = 0; i < 3; ++i) Put32(colours, i < b.masks.size() ? b.masks[i] : 0);
  }
  for (uint32_t c : b.palette) {
    colours.push_back(static_cast<char>(c & 0xFF));
    colours.push_back(static_cast<char>((c >> 8) & 0xFF));
    colours.push_back(static_cast<char>((c >> 16) & 0xFF));
    if (b.headerSize != 12) colours.push_back('\0');
  }
  std::string file = "BM";
  uint32_t offBits = static_cast<uint32_t>(14 + info.size() + colours.size());
  Put32(file, static_cast<uint32_t>(offBits + b.pixels.size()));
  Put32(file, 0);
  Put32(file, offBits);
  return file + info + colours + b.pixels;
}

// Bottom-up 24-bit rows of the given pixels, padded to 4 bytes.
inline std::string Rows24(int w, int h, const PixelFn& rgb) {
  std::string px;
  int pad = (4 - (w * 3) % 4) % 4;
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      uint32_t c = rgb(x, y);
      px.push_back(static_cast<char>(c & 0xFF));
      px.push_back(static_cast<char>((c >> 8) & 0xFF));
      px.push_back(static_cast<char>((c >> 16) & 0xFF));
    }
    px.append(static_cast<size_t>(pad), '\0');
  }
  return px;
}

inline std::string MakeBmp24(int w, int h, const PixelFn& rgb) {
  BmpSpec b;
  b.width = w;
  b.height = h;
  b.pixels = Rows24(w, h, rgb);
  return MakeBmp(b);
}
inline std::string MakeBmp24(int w, int h, uint32_t rgb) {
  return MakeBmp24(w, h, [rgb](int, int) { return rgb; });
}

// ---- ICO ----------------------------------------------------------------------

struct IcoEntry {
  int width = 32;   // 256 is written as 0 in the directory
  int height = 32;
  int bitCount = 32;  // 4, 8, 24 or 32 (palettes are made from the pixels for 4/8)
  PixelFn argb = [](int, int) { return 0xFF000000u; };  // alpha used for 32-bit only
  std::function<bool(int x, int y)> masked = [](int, int) { return false; };
  bool png = false;  // a PNG-compressed entry (only its signature and a few bytes)
};

// The DIB of one entry: BITMAPINFOHEADER with doubled height, XOR bits, AND mask.
inline std::string IconDib(const IcoEntry& e) {
  std::vector<uint32_t> palette;
  auto indexOf = [&](uint32_t c) {
    c &= 0xFFFFFF;
    for (size_t i = 0; i < palette.size(); ++i)
      if (palette[i] == c) return static_cast<int>(i);
    palette.push_back(c);
    return static_cast<int>(palette.size() - 1);
  };
  std::vector<std::vector<int>> idx;
  if (e.bitCount <= 8) {
    for (int y = 0; y < e.height; ++y) {
      idx.emplace_back();
      for (int x = 0; x < e.width; ++x) idx.back().push_back(indexOf(e.argb(x, y)));
    }
    palette.resize(static_cast<size_t>(1) << e.bitCount, 0);
  }
  std::string xorBits;
  int rowBits = e.width * e.bitCount;
  int stride = ((rowBits + 31) / 32) * 4;
  for (int y = e.height - 1; y >= 0; --y) {
    std::string row(static_cast<size_t>(stride), '\0');
    for (int x = 0; x < e.width; ++x) {
      uint32_t c = e.argb(x, y);
      if (e.bitCount == 32) {
        Set32(row, static_cast<size_t>(x) * 4, c);
      } else if (e.bitCount == 24) {
        row[x * 3] = static_cast<char>(c & 0xFF);
        row[x * 3 + 1] = static_cast<char>((c >> 8) & 0xFF);
        row[x * 3 + 2] = static_cast<char>((c >> 16) & 0xFF);
      } else if (e.bitCount == 8) {
        row[x] = static_cast<char>(idx[y][x]);
      } else if (e.bitCount == 4) {
        int v = idx[y][x];
        row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? v : v << 4));
      }
    }
    xorBits += row;
  }
  std::string andBits;
  int maskStride = ((e.width + 31) / 32) * 4;
  for (int y = e.height - 1; y >= 0; --y) {
    std::string row(static_cast<size_t>(maskStride), '\0');
    for (int x = 0; x < e.width; ++x)
      if (e.masked(x, y)) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    andBits += row;
  }
  std::string dib;
  Put32(dib, 40);
  Put32(dib, static_cast<uint32_t>(e.width));
  Put32(dib, static_cast<uint32_t>(e.height * 2));
  Put16(dib, 1);
  Put16(dib, static_cast<uint16_t>(e.bitCount));
  Put32(dib, 0);
  Put32(dib, static_cast<uint32_t>(xorBits.size() + andBits.size()));
  Put32(dib, 0);
  Put32(dib, 0);
  Put32(dib, e.bitCount <= 8 ? static_cast<uint32_t>(palette.size()) : 0);
  Put32(dib, 0);
  for (uint32_t c : palette) Put32(dib, c);
  return dib + xorBits + andBits;
}

inline std::string MakeIco(const std::vector<IcoEntry>& entries) {
  std::string dir;
  Put16(dir, 0);
  Put16(dir, 1);
  Put16(dir, static_cast<uint16_t>(entries.size()));
  std::vector<std::string> images;
  for (const IcoEntry& e : entries) {
    if (e.png) {
      std::string png("\x89PNG\r\n\x1a\n", 8);
      png += std::string(32, '\0');
      images.push_back(png);
    } else {
      images.push_back(IconDib(e));
    }
  }
  uint32_t offset = static_cast<uint32_t>(6 + 16 * entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const IcoEntry& e = entries[i];
    dir.push_back(static_cast<char>(e.width >= 256 ? 0 : e.width));
    dir.push_back(static_cast<char>(e.height >= 256 ? 0 : e.height));
    dir.push_back(static_cast<char>(e.bitCount <= 8 ? (1 << e.bitCount) & 0xFF : 0));
    dir.push_back('\0');
    Put16(dir, 1);
    Put16(dir, static_cast<uint16_t>(e.bitCount));
    Put32(dir, static_cast<uint32_t>(images[i].size()));
    Put32(dir, offset);
    offset += static_cast<uint32_t>(images[i].size());
  }
  for (const std::string& img : images) dir += img;
  return dir;
}

// One square 32-bit icon of a single colour, fully opaque.
inline std::string MakeIco(int size = 32, uint32_t argb = 0xFF336699u) {
  IcoEntry e;
  e.width = e.height = size;
  e.argb = [argb](int, int) { return argb; };
  return MakeIco(std::vector<IcoEntry>{e});
}

// ---- Metafiles --------------------------------------------------------------------

// A WMF: optional 22-byte placeable header (bounding box 0,0 - 1440,720 at
// 1440 units an inch: 96 x 48 pixels), METAHEADER, META_SETWINDOWEXT with the
// given extent, a rectangle, META_EOF.
inline std::string MakeWmf(bool placeable, int windowExtX = 200, int windowExtY = 100) {
  std::string recs;
  auto record = [&](uint16_t fn, const std::vector<uint16_t>& params) {
    Put32(recs, static_cast<uint32_t>(3 + params.size()));
    Put16(recs, fn);
    for (uint16_t p : params) Put16(recs, p);
  };
  record(0x020C, {static_cast<uint16_t>(windowExtY), static_cast<uint16_t>(windowExtX)});  // META_SETWINDOWEXT
  record(0x041B, {50, 100, 10, 10});  // META_RECTANGLE bottom, right, top, left
  record(0x0000, {});                 // META_EOF
  std::string head;
  Put16(head, 1);  // memory metafile
  Put16(head, 9);  // header size in words
  Put16(head, 0x0300);
  uint32_t totalWords = static_cast<uint32_t>((18 + recs.size()) / 2);
  Put32(head, totalWords);
  Put16(head, 0);   // objects
  Put32(head, 7);   // largest record in words
  Put16(head, 0);
  std::string body = head + recs;
  if (!placeable) return body;
  std::string ph;
  Put32(ph, 0x9AC6CDD7u);
  Put16(ph, 0);  // handle
  Put16(ph, 0);
  Put16(ph, 0);
  Put16(ph, 1440);
  Put16(ph, 720);
  Put16(ph, 1440);  // units an inch
  Put32(ph, 0);
  uint16_t sum = 0;
  for (size_t i = 0; i < ph.size(); i += 2)
    sum ^= static_cast<uint16_t>(static_cast<uint8_t>(ph[i]) | (static_cast<uint8_t>(ph[i + 1]) << 8));
  Put16(ph, sum);
  return ph + body;
}

// An EMF: EMR_HEADER with rclFrame 0,0 - 2540,1270 (0.01 mm: 96 x 48 pixels
// at 96 dpi), one EMR_RECTANGLE, EMR_EOF.
inline std::string MakeEmf() {
  std::string h;
  Put32(h, 1);   // EMR_HEADER
  Put32(h, 88);  // record size
  for (int v : {0, 0, 95, 47}) Put32(h, static_cast<uint32_t>(v));     // rclBounds
  for (int v : {0, 0, 2540, 1270}) Put32(h, static_cast<uint32_t>(v)); // rclFrame
  Put32(h, 0x464D4520u);  // " EMF"
  Put32(h, 0x10000);      // version
  Put32(h, 0);            // nBytes, patched below
  Put32(h, 3);            // nRecords
  Put16(h, 1);            // nHandles
  Put16(h, 0);
  Put32(h, 0);  // nDescription
  Put32(h, 0);  // offDescription
  Put32(h, 0);  // nPalEntries
  Put32(h, 1024);  // szlDevice
  Put32(h, 768);
  Put32(h, 320);   // szlMillimeters
  Put32(h, 240);
  std::string r;
  Put32(r, 43);  // EMR_RECTANGLE
  Put32(r, 24);
  for (int v : {10, 10, 80, 40}) Put32(r, static_cast<uint32_t>(v));
  std::string e;
  Put32(e, 14);  // EMR_EOF
  Put32(e, 20);
  Put32(e, 0);
  Put32(e, 16);
  Put32(e, 20);
  std::string file = h + r + e;
  Set32(file, 48, static_cast<uint32_t>(file.size()));
  return file;
}

// ---- JPEG -----------------------------------------------------------------------------

// Compressed with libjpeg. components: 3 (RGB), 1 (grayscale: the green
// channel of rgb) or 4 (CMYK from rgb with K = 0, written Adobe-style).
inline std::string MakeJpeg(int w, int h, const PixelFn& rgb, int quality = 95, int components = 3,
                            bool progressive = false) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  // A fixture that libjpeg refuses is a broken test: say why and stop.
  jerr.error_exit = [](j_common_ptr c) {
    char msg[JMSG_LENGTH_MAX];
    (*c->err->format_message)(c, msg);
    std::fprintf(stderr, "MakeJpeg: %s\n", msg);
    std::abort();
  };
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(w) * components);
  while (cinfo.next_scanline < cinfo.image_height) {
    int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < w; ++x) {
      uint32_t c = rgb(x, y);
      unsigned char r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
      unsigned char* p = &row[static_cast<size_t>(x) * components];
      if (components == 1) {
        p[0] = g;
      } else if (components == 4) {
        // Adobe CMYK as libjpeg writes it is inverted: 255 = no ink.
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = 255;
      } else {
        p[0] = r;
        p[1] = g;
        p[2] = b;
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::string result(reinterpret_cast<char*>(out), outSize);
  jpeg_destroy_compress(&cinfo);
  free(out);
  return result;
}
inline std::string MakeJpeg(int w, int h, uint32_t rgb, int quality = 95) {
  return MakeJpeg(w, h, [rgb](int, int) { return rgb; }, quality);
}

}  // namespace fixtures
