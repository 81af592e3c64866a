// Area-averaging reduction and smooth resampling of rasters.
#include <algorithm>
#include <cmath>

#include "pictures/PictureCodecs.h"

namespace pictures {

namespace {

// The source pixels one target pixel covers along one axis, with the share
// of each; shares add up to 1.
struct Taps {
  int first = 0;
  std::vector<float> weights;
};

std::vector<Taps> AxisTaps(int from, int to) {
  std::vector<Taps> taps(static_cast<size_t>(to));
  const double scale = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double a = i * scale;
    const double b = std::min<double>(from, (i + 1) * scale);
    const int first = std::min(from - 1, static_cast<int>(std::floor(a)));
    const int last = std::max(first, std::min(from - 1, static_cast<int>(std::ceil(b)) - 1));
    Taps& t = taps[static_cast<size_t>(i)];
    t.first = first;
    double total = 0;
    for (int j = first; j <= last; ++j) {
      const double w = std::max(0.0, std::min(b, j + 1.0) - std::max(a, static_cast<double>(j)));
      t.weights.push_back(static_cast<float>(w));
      total += w;
    }
    // Without any measurable overlap the first pixel counts whole, which also avoids dividing by
    // zero.
    if (total <= 0) {
      t.weights.assign(1, 1.0f);
      continue;
    }
    for (float& w : t.weights) w = static_cast<float>(w / total);
  }
  return taps;
}

// Bilinear taps for an axis that grows: each target pixel's centre placed
// among the source pixels' centres, clamped at the ends.
std::vector<Taps> BilinearTaps(int from, int to) {
  std::vector<Taps> taps(static_cast<size_t>(to));
  const double scale = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    // Going from 2 to 4, the centres fall at -0.25, 0.25, 0.75 and 1.25. The outer two take the
    // end pixels whole; the second mixes 0.75 of pixel 0 with 0.25 of pixel 1, the third the
    // reverse.
    const double centre = (i + 0.5) * scale - 0.5;
    const int left = static_cast<int>(std::floor(centre));
    const double f = centre - left;
    Taps& t = taps[static_cast<size_t>(i)];
    // One tap is enough past either end and where the centre hits a source pixel exactly; a second
    // tap could index outside the line.
    if (left < 0 || left + 1 > from - 1 || f <= 0) {
      t.first = std::max(0, std::min(from - 1, left < 0 ? 0 : left));
      t.weights.assign(1, 1.0f);
    } else {
      t.first = left;
      t.weights = {static_cast<float>(1 - f), static_cast<float>(f)};
    }
  }
  return taps;
}

// An axis of unchanged length goes to the bilinear side, where every centre falls on its own
// source pixel and the axis is copied exactly.
std::vector<Taps> SmoothTaps(int from, int to) {
  return to < from ? AxisTaps(from, to) : BilinearTaps(from, to);
}

// Takes four channels from the lowest byte up. Adding 0.5 before the cut rounds to nearest, and
// the clamp keeps a channel from spilling into the next byte.
uint32_t Pack(const float* c) {
  uint32_t v = 0;
  for (int k = 0; k < 4; ++k) {
    const float f = std::min(255.0f, std::max(0.0f, c[k] + 0.5f));
    v |= static_cast<uint32_t>(f) << (8 * k);
  }
  return v;
}

}  // namespace

// For 1000 x 600 in a box of 200 x 150 the ratios are 0.2 and 0.25; the larger gives 250 x 150. A
// box with a side of 0 leaves the size as it is.
void FitToBox(int width, int height, SizeHint box, int& outWidth, int& outHeight) {
  outWidth = width;
  outHeight = height;
  if (box.maxWidth <= 0 || box.maxHeight <= 0 || width <= 0 || height <= 0) return;
  // The larger of the two ratios keeps both sides at or above the box.
  const double scale = std::max(static_cast<double>(box.maxWidth) / width,
                                static_cast<double>(box.maxHeight) / height);
  if (scale >= 1.0) return;
  // Rounding up keeps the side that sets the scale from falling one short.
  outWidth = std::min(width, std::max(box.maxWidth, static_cast<int>(std::ceil(width * scale - 1e-9))));
  outHeight = std::min(height, std::max(box.maxHeight, static_cast<int>(std::ceil(height * scale - 1e-9))));
}

// Works a target row at a time: each source line it covers is first averaged across into row, then
// added to acc with the line's vertical share. Rounding waits until Pack, so errors don't add up.
// The source needs at least one pixel each way, since the taps index into it.
Raster ResampleArea(const Raster& src, int width, int height) {
  Raster out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * height);
  const std::vector<Taps> across = AxisTaps(src.width, width);
  const std::vector<Taps> down = AxisTaps(src.height, height);
  std::vector<float> row(static_cast<size_t>(width) * 4);
  std::vector<float> acc(static_cast<size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    const Taps& vy = down[static_cast<size_t>(y)];
    for (size_t r = 0; r < vy.weights.size(); ++r) {
      const uint32_t* line = &src.pixels[static_cast<size_t>(vy.first + static_cast<int>(r)) * src.width];
      std::fill(row.begin(), row.end(), 0.0f);
      for (int x = 0; x < width; ++x) {
        const Taps& hx = across[static_cast<size_t>(x)];
        float* c = &row[static_cast<size_t>(x) * 4];
        for (size_t k = 0; k < hx.weights.size(); ++k) {
          const uint32_t p = line[hx.first + static_cast<int>(k)];
          const float w = hx.weights[k];
          c[0] += w * (p & 0xFF);
          c[1] += w * ((p >> 8) & 0xFF);
          c[2] += w * ((p >> 16) & 0xFF);
          c[3] += w * (p >> 24);
        }
      }
      const float wy = vy.weights[r];
      for (size_t i = 0; i < acc.size(); ++i) acc[i] += wy * row[i];
    }
    for (int x = 0; x < width; ++x)
      out.pixels[static_cast<size_t>(y) * width + x] = Pack(&acc[static_cast<size_t>(x) * 4]);
  }
  return out;
}

Raster ResampleSmooth(const Raster& src, int width, int height, SeeThrough rule) {
  // Both axes would get the same area taps below, but averaging across first costs less. A
  // see-through rule can't go this way, as ResampleArea tests no pixels.
  if (rule == SeeThrough::None && width < src.width && height < src.height)
    return ResampleArea(src, width, height);
  Raster out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * height);
  // This must precede the key lookup, which reads a source pixel.
  if (src.width <= 0 || src.height <= 0 || width <= 0 || height <= 0) return out;
  const std::vector<Taps> across = SmoothTaps(src.width, width);
  const std::vector<Taps> down = SmoothTaps(src.height, height);
  // Rows run top-down, so the bottom-left pixel starts the last row. Alpha is masked off here and
  // in the comparison, so it plays no part in keying.
  const uint32_t key = src.pixels[static_cast<size_t>(src.height - 1) * src.width] & 0xFFFFFF;
  auto opaque = [&](uint32_t p) {
    switch (rule) {
      case SeeThrough::KeyColour: return (p & 0xFFFFFF) != key;
      case SeeThrough::AlphaZero: return (p >> 24) != 0;
      case SeeThrough::None: break;
    }
    return true;
  };
  for (int y = 0; y < height; ++y) {
    const Taps& vy = down[static_cast<size_t>(y)];
    for (int x = 0; x < width; ++x) {
      const Taps& hx = across[static_cast<size_t>(x)];
      float c[4] = {0, 0, 0, 0};
      // Sums the weights of the opaque samples: about 1 when all are opaque, 0 when none is.
      float cover = 0;
      for (size_t r = 0; r < vy.weights.size(); ++r) {
        const uint32_t* line = &src.pixels[static_cast<size_t>(vy.first + static_cast<int>(r)) * src.width];
        for (size_t k = 0; k < hx.weights.size(); ++k) {
          const uint32_t p = line[hx.first + static_cast<int>(k)];
          if (!opaque(p)) continue;
          const float w = vy.weights[r] * hx.weights[k];
          c[0] += w * (p & 0xFF);
          c[1] += w * ((p >> 8) & 0xFF);
          c[2] += w * ((p >> 16) & 0xFF);
          c[3] += w * (p >> 24);
          cover += w;
        }
      }
      uint32_t& target = out.pixels[static_cast<size_t>(y) * width + x];
      if (rule == SeeThrough::None) {
        target = Pack(c);
      } else if (cover < 0.5f) {
        target = 0;
      } else {
        // The sums lack the share of the skipped pixels, so they are scaled back up. With cover
        // 0.75 and a channel of 200 in every opaque sample, the sum is 150 and the division
        // restores 200; without it edges would darken. Cover is at least 0.5 here, never zero.
        for (float& v : c) v /= cover;
        target = (Pack(c) & 0xFFFFFF) | 0xFF000000u;
      }
    }
  }
  return out;
}

void ReduceToBox(Raster& r, SizeHint box) {
  int w = 0, h = 0;
  FitToBox(r.width, r.height, box, w, h);
  // Also the way out for a box without limits, for which FitToBox returns the size unchanged.
  if (w == r.width && h == r.height) return;
  r = ResampleArea(r, w, h);
}

}  // namespace pictures
