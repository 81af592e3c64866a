// Independent readers for the files the generator writes, so the tests check
// the bytes against the formats rather than against the writer's own code.
#pragma once
#include <jpeglib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen::testing {

// The casts stop bytes of 0x80 and above from being sign-extended where char is signed. A read
// past the end throws from at(), so a truncated header fails the test instead of yielding garbage.
// Bytes 36 01 in hex give 0x136.
inline uint32_t Le16(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s.at(at)) | static_cast<uint8_t>(s.at(at + 1)) << 8;
}

inline uint32_t Le32(const std::string& s, size_t at) { return Le16(s, at) | Le16(s, at + 2) << 16; }

// Bitmap heights are signed, with a negative value meaning rows run top-down.
inline int32_t Signed32(const std::string& s, size_t at) { return static_cast<int32_t>(Le32(s, at)); }

struct Decoded {
  int width = 0, height = 0;
  int hSampling = 0, vSampling = 0;  // of the colour components, for JPEG
  Rgb8Image image;
};

// The default libjpeg error handler ends the process, so it is replaced by one that throws. The
// catch block then frees the decompressor before passing the exception on.
inline Decoded DecodeJpeg(const std::string& bytes) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  err.error_exit = [](j_common_ptr) { throw std::runtime_error("bad JPEG"); };
  jpeg_create_decompress(&cinfo);
  Decoded d;
  try {
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    // The factors are known only once the header is read. Integer division after scaling by ten
    // keeps halves visible: 1 against 2 gives 5.
    d.hSampling = cinfo.comp_info[1].h_samp_factor * 10 / cinfo.comp_info[0].h_samp_factor;
    d.vSampling = cinfo.comp_info[1].v_samp_factor * 10 / cinfo.comp_info[0].v_samp_factor;
    // Must come after the header, which sets the default, and before decompression starts. RGB
    // output gives the three bytes per pixel the buffer below is sized for.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    d.width = static_cast<int>(cinfo.output_width);
    d.height = static_cast<int>(cinfo.output_height);
    d.image = {d.width, d.height, std::vector<uint8_t>(static_cast<size_t>(d.width) * d.height * 3)};
    // jpeg_read_scanlines advances output_scanline itself, so the row pointer is worked out afresh
    // on each pass.
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = &d.image.rgb[static_cast<size_t>(cinfo.output_scanline) * d.width * 3];
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
  } catch (...) {
    jpeg_destroy_decompress(&cinfo);
    throw;
  }
  jpeg_destroy_decompress(&cinfo);
  return d;
}

// Only what the launcher's pictures use: uncompressed, 24 bits, bottom-up.
inline Decoded DecodeBmp24(const std::string& s) {
  // A string too short to hold these fields also ends in an exception, from at() if not from this
  // throw.
  if (s.substr(0, 2) != "BM" || Le32(s, 14) != 40 || Le16(s, 28) != 24 || Le32(s, 30) != 0)
    throw std::runtime_error("not an uncompressed 24-bit bitmap");
  Decoded d;
  d.width = Signed32(s, 18);
  d.height = Signed32(s, 22);
  if (d.width <= 0 || d.height <= 0) throw std::runtime_error("not a bottom-up bitmap");
  const size_t stride = (static_cast<size_t>(d.width) * 3 + 3) / 4 * 4;
  const size_t data = Le32(s, 10);
  // The pixel loop below indexes without bounds checks and relies on this exact length match.
  if (s.size() != data + stride * d.height) throw std::runtime_error("wrong file length");
  d.image = {d.width, d.height, {}};
  for (int y = 0; y < d.height; ++y) {
    // The picture's top row is stored last: with height 3, y = 0 reads stored row 2.
    const size_t row = data + stride * (d.height - 1 - y);
    // Counting the channel down turns the stored blue, green, red into red, green, blue.
    for (int x = 0; x < d.width; ++x)
      for (int ch = 2; ch >= 0; --ch) d.image.rgb.push_back(static_cast<uint8_t>(s[row + x * 3 + ch]));
  }
  return d;
}

// One picture of an icon file. The vectors hold one element per pixel, top row first, so pixel (x,
// y) is at y * width + x.
struct IconEntry {
  int width = 0, height = 0, bits = 0;
  Rgb8Image colour;
  std::vector<bool> transparent;
  std::vector<bool> xorIsBlack;  // the colour half is zero where masked
};

// Follows each directory entry to its bitmap header, optional palette, colour rows and mask rows,
// checking that the sizes agree before reading pixels.
inline std::vector<IconEntry> DecodeIco(const std::string& s) {
  if (Le16(s, 0) != 0 || Le16(s, 2) != 1) throw std::runtime_error("not an icon");
  std::vector<IconEntry> out;
  for (uint32_t i = 0; i < Le16(s, 4); ++i) {
    const size_t dir = 6 + 16 * i;
    IconEntry e;
    // Width and height take one byte each in the directory, so this reader covers sizes from 1 to
    // 255.
    e.width = static_cast<uint8_t>(s.at(dir));
    e.height = static_cast<uint8_t>(s.at(dir + 1));
    e.bits = static_cast<int>(Le16(s, dir + 6));
    const size_t bytes = Le32(s, dir + 8), at = Le32(s, dir + 12);
    if (at + bytes > s.size()) throw std::runtime_error("entry outside the file");
    // The header height counts the colour rows and the mask rows stacked together, so a picture 3
    // high says 6.
    if (Signed32(s, at + 4) != e.width || Signed32(s, at + 8) != 2 * e.height ||
        static_cast<int>(Le16(s, at + 14)) != e.bits)
      throw std::runtime_error("entry header disagrees with the directory");
    const size_t palette = at + 40;
    // An 8-bit entry is expected to carry a full palette of 256 four-byte colours, even if fewer
    // are used.
    const size_t pixels = palette + (e.bits == 8 ? 1024 : 0);
    // Rows are padded to 32 bits. Width 5 takes 8 bytes at 8 bits, 16 at 24 bits, and 4 in the
    // one-bit mask.
    const size_t stride = (static_cast<size_t>(e.width) * e.bits + 31) / 32 * 4;
    const size_t maskStride = (static_cast<size_t>(e.width) + 31) / 32 * 4;
    const size_t mask = pixels + stride * e.height;
    // For a 5 by 3 picture at 8 bits this adds up to 40 + 1024 + 24 + 12 = 1100 bytes.
    if (mask + maskStride * e.height != at + bytes) throw std::runtime_error("entry size is wrong");
    e.colour = {e.width, e.height, {}};
    for (int y = 0; y < e.height; ++y) {
      const size_t row = pixels + stride * (e.height - 1 - y);
      const size_t mrow = mask + maskStride * (e.height - 1 - y);
      for (int x = 0; x < e.width; ++x) {
        uint8_t bgr[3];
        if (e.bits == 8) {
          const size_t p = palette + 4 * static_cast<uint8_t>(s[row + x]);
          for (int ch = 0; ch < 3; ++ch) bgr[ch] = static_cast<uint8_t>(s[p + ch]);
        } else {
          for (int ch = 0; ch < 3; ++ch) bgr[ch] = static_cast<uint8_t>(s[row + x * 3 + ch]);
        }
        e.colour.rgb.insert(e.colour.rgb.end(), {bgr[2], bgr[1], bgr[0]});
        // Tests the colour after the palette lookup, since a black pixel may have any index.
        e.xorIsBlack.push_back(bgr[0] == 0 && bgr[1] == 0 && bgr[2] == 0);
        // The leftmost pixel sits in the highest bit of each mask byte, and a set bit means
        // transparent.
        e.transparent.push_back((static_cast<uint8_t>(s[mrow + x / 8]) >> (7 - x % 8)) & 1);
      }
    }
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace artgen::testing
