/*
 * Serialises rendered pictures to bytes in memory. Bitmaps and icons are written field by field
 * with the little-endian Put helpers and share the info header, the row padding and the bottom-up
 * pixel writer, while JPEG goes through libjpeg. The 8-bit icon form first reduces its colours
 * with MedianCutPalette and then maps each opaque pixel to the closest entry. Headers carry sizes
 * and offsets worked out before the data is appended, so a change to a layout must change those
 * sums too.
 */
#include "ImageFiles.h"

#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace artgen {
namespace {

void Put16(std::string& s, unsigned v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// Rows are padded to a multiple of 4 bytes, as bitmaps require. 13 pixels at 24 bits need 39
// bytes: (312 + 31) / 32 = 10, times 4 gives 40.
size_t RowBytes(int width, int bits) { return ((static_cast<size_t>(width) * bits + 31) / 32) * 4; }

void PutInfoHeader(std::string& s, int width, int height, int bits, uint32_t imageBytes,
                   uint32_t paletteSize) {
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(width));
  Put32(s, static_cast<uint32_t>(height));
  Put16(s, 1);
  Put16(s, static_cast<unsigned>(bits));
  Put32(s, 0);  // BI_RGB
  Put32(s, imageBytes);
  Put32(s, 3780);  // 96 dpi in pixels per metre
  Put32(s, 3780);
  Put32(s, paletteSize);
  Put32(s, 0);
}

void PutBgrRows(std::string& s, const Rgb8Image& img) {
  const size_t pad = RowBytes(img.width, 24) - static_cast<size_t>(img.width) * 3;
  for (int y = img.height - 1; y >= 0; --y) {
    for (int x = 0; x < img.width; ++x) {
      const auto p = img.At(x, y);
      s.push_back(static_cast<char>(p[2]));
      s.push_back(static_cast<char>(p[1]));
      s.push_back(static_cast<char>(p[0]));
    }
    s.append(pad, '\0');
  }
}

// Takes the place of libjpeg's default handler, which ends the process. An error handler must not
// return to libjpeg, so this one throws.
[[noreturn]] void ThrowJpegError(j_common_ptr cinfo) {
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  throw std::runtime_error(std::string("libjpeg: ") + text);
}

using Rgb3 = std::array<uint8_t, 3>;

int Distance2(const Rgb3& a, Color b) {
  const int dr = a[0] - static_cast<int>(b.r), dg = a[1] - static_cast<int>(b.g),
            db = a[2] - static_cast<int>(b.b);
  return dr * dr + dg * dg + db * db;
}

// The palette must not be empty. On a tie the lower index wins, which keeps the output repeatable.
uint8_t Nearest(const Rgb3& c, const std::vector<Color>& palette) {
  size_t best = 0;
  int bestD = Distance2(c, palette[0]);
  for (size_t i = 1; i < palette.size(); ++i) {
    const int d = Distance2(c, palette[i]);
    if (d < bestD) {
      best = i;
      bestD = d;
    }
  }
  return static_cast<uint8_t>(best);
}

}  // namespace

std::string EncodeBmp24(const Rgb8Image& image) {
  const uint32_t data = static_cast<uint32_t>(RowBytes(image.width, 24) * image.height);
  std::string s;
  s += "BM";
  // 54 is the 14-byte file header plus the 40-byte info header, and also where the pixels start. A
  // 13 x 13 picture has 13 * 40 = 520 data bytes and makes a 574-byte file.
  Put32(s, 54 + data);
  Put32(s, 0);
  Put32(s, 54);
  PutInfoHeader(s, image.width, image.height, 24, data, 0);
  PutBgrRows(s, image);
  return s;
}

std::string EncodeJpeg(const Rgb8Image& image, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  err.error_exit = ThrowJpegError;
  jpeg_create_compress(&cinfo);
  // libjpeg allocates the buffer because it starts as null, and may replace it as the output
  // grows; this function has to free it on both paths.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::string out;
  try {
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    for (int c = 0; c < cinfo.num_components; ++c) {
      // This has to follow jpeg_set_defaults, which would set the sampling factors back.
      cinfo.comp_info[c].h_samp_factor = 1;
      cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
      JSAMPROW row = const_cast<JSAMPROW>(&image.rgb[static_cast<size_t>(cinfo.next_scanline) *
                                                     image.width * 3]);
      jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    out.assign(reinterpret_cast<const char*>(buffer), size);
  } catch (...) {
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    throw;
  }
  jpeg_destroy_compress(&cinfo);
  free(buffer);
  return out;
}

std::vector<Color> MedianCutPalette(const IconImage& image, size_t colours) {
  // Distinct colours with their counts; std::map keeps the order fixed, so the
  // palette is the same on every run.
  std::map<Rgb3, int> counts;
  for (int y = 0; y < image.colour.height; ++y)
    for (int x = 0; x < image.colour.width; ++x)
      if (!image.transparent[static_cast<size_t>(y) * image.colour.width + x]) ++counts[image.colour.At(x, y)];
  std::vector<std::pair<Rgb3, int>> all(counts.begin(), counts.end());
  // A fully transparent picture still yields one entry, so Nearest has something to compare with.
  if (all.empty()) return {Rgb(0, 0, 0)};

  struct Box {
    // A half-open range of the colour list. A split sorts only inside the box's own range, so the
    // other boxes stay valid.
    size_t begin, end;
  };
  auto channelRange = [&](const Box& b, int ch) {
    int lo = 255, hi = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
      lo = std::min<int>(lo, all[i].first[ch]);
      hi = std::max<int>(hi, all[i].first[ch]);
    }
    return hi - lo;
  };
  std::vector<Box> boxes{{0, all.size()}};
  while (boxes.size() < colours) {
    // Split the box with the widest channel range that still holds two colours.
    int bestRange = -1, bestCh = 0;
    size_t bestBox = 0;
    for (size_t b = 0; b < boxes.size(); ++b) {
      if (boxes[b].end - boxes[b].begin < 2) continue;
      for (int ch = 0; ch < 3; ++ch) {
        const int r = channelRange(boxes[b], ch);
        if (r > bestRange) {
          bestRange = r;
          bestCh = ch;
          bestBox = b;
        }
      }
    }
    if (bestRange < 0) break;
    Box box = boxes[bestBox];
    std::sort(all.begin() + static_cast<long>(box.begin), all.begin() + static_cast<long>(box.end),
              [bestCh](const auto& a, const auto& b) {
                // Ties on the channel fall back to the whole colour, since std::sort leaves equal
                // elements in no fixed order and the palette must be repeatable.
                return a.first[bestCh] != b.first[bestCh] ? a.first[bestCh] < b.first[bestCh]
                                                          : a.first < b.first;
              });
    long total = 0;
    for (size_t i = box.begin; i < box.end; ++i) total += all[i].second;
    long acc = 0;
    size_t cut = box.begin + 1;
    // Stops at the colour that reaches half the pixels, and before the last one so that both
    // halves keep a colour. With counts 5, 1, 1, 1 the total is 8 and the cut falls after the
    // first.
    for (size_t i = box.begin; i < box.end - 1; ++i) {
      acc += all[i].second;
      cut = i + 1;
      if (acc * 2 >= total) break;
    }
    boxes[bestBox] = {box.begin, cut};
    boxes.push_back({cut, box.end});
  }
  std::vector<Color> palette;
  for (const Box& b : boxes) {
    // Each entry is the mean weighted by pixel count: a channel value of 10 three times and 20
    // once gives 12.5, rounded to 13.
    double r = 0, g = 0, bl = 0, n = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
      r += all[i].first[0] * static_cast<double>(all[i].second);
      g += all[i].first[1] * static_cast<double>(all[i].second);
      bl += all[i].first[2] * static_cast<double>(all[i].second);
      n += all[i].second;
    }
    palette.push_back({static_cast<float>(std::lround(r / n)), static_cast<float>(std::lround(g / n)),
                       static_cast<float>(std::lround(bl / n))});
  }
  return palette;
}

std::string EncodeIco(const IconImage& image, const std::vector<int>& bitCounts) {
  const int w = image.colour.width, h = image.colour.height;
  std::vector<std::string> entries;
  for (int bits : bitCounts) {
    if (bits != 8 && bits != 24) throw std::invalid_argument("icon entries are 8 or 24 bits");
    const size_t maskRow = RowBytes(w, 1);
    // At 32 x 32 and 8 bits this is 1024 colour bytes plus 128 mask bytes, so the entry, with 40
    // for the header and 1024 for the palette, takes 2216 bytes.
    const uint32_t xorBytes = static_cast<uint32_t>(RowBytes(w, bits) * h);
    const uint32_t andBytes = static_cast<uint32_t>(maskRow * h);
    std::string e;
    // Icons store the colour and mask halves stacked, hence twice the height.
    PutInfoHeader(e, w, h * 2, bits, xorBytes + andBytes, bits == 8 ? 256 : 0);
    if (bits == 8) {
      // Entry 0 stays black for the masked pixels, which Windows XORs onto the
      // screen and so must be zero.
      std::vector<Color> palette{Rgb(0, 0, 0)};
      // Asking for 255 leaves room for entry 0, so the largest index, 1 + 254, still fits a byte.
      for (const Color& c : MedianCutPalette(image, 255)) palette.push_back(c);
      for (size_t i = 0; i < 256; ++i) {
        const Color c = i < palette.size() ? palette[i] : Rgb(0, 0, 0);
        e.push_back(static_cast<char>(c.b));
        e.push_back(static_cast<char>(c.g));
        e.push_back(static_cast<char>(c.r));
        e.push_back('\0');
      }
      // Leaves out entry 0, so an opaque pixel is never matched to the masked slot; the 1 + below
      // puts the index back.
      const std::vector<Color> chosen(palette.begin() + 1, palette.end());
      const size_t pad = RowBytes(w, 8) - static_cast<size_t>(w);
      for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
          const bool clear = image.transparent[static_cast<size_t>(y) * w + x];
          e.push_back(static_cast<char>(clear ? 0 : 1 + Nearest(image.colour.At(x, y), chosen)));
        }
        e.append(pad, '\0');
      }
    } else {
      Rgb8Image masked = image.colour;
      for (size_t i = 0; i < image.transparent.size(); ++i)
        if (image.transparent[i]) std::fill_n(masked.rgb.begin() + static_cast<long>(i * 3), 3, 0);
      PutBgrRows(e, masked);
    }
    // A set bit means transparent, and the leftmost pixel is the highest bit: x = 10 sets 0x20 in
    // byte 1.
    for (int y = h - 1; y >= 0; --y) {
      std::string row(maskRow, '\0');
      for (int x = 0; x < w; ++x)
        if (image.transparent[static_cast<size_t>(y) * w + x]) row[x / 8] |= static_cast<char>(0x80 >> (x % 8));
      e += row;
    }
    entries.push_back(e);
  }

  std::string s;
  Put16(s, 0);
  Put16(s, 1);  // icon, not cursor
  Put16(s, static_cast<unsigned>(entries.size()));
  // The images follow the 6-byte header and one 16-byte directory record each. With two entries
  // the first starts at 38, and if it is 2216 bytes long the second starts at 2254.
  uint32_t offset = static_cast<uint32_t>(6 + 16 * entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    // One byte cannot hold 256, which the format writes as 0.
    s.push_back(static_cast<char>(w >= 256 ? 0 : w));
    s.push_back(static_cast<char>(h >= 256 ? 0 : h));
    s.push_back('\0');  // colour count: 0 for 256 colours and more
    s.push_back('\0');
    Put16(s, 1);
    Put16(s, static_cast<unsigned>(bitCounts[i]));
    Put32(s, static_cast<uint32_t>(entries[i].size()));
    Put32(s, offset);
    offset += static_cast<uint32_t>(entries[i].size());
  }
  for (const auto& e : entries) s += e;
  return s;
}

}  // namespace artgen
