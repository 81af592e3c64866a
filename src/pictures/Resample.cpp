// Area-averaging reduction of rasters.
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
    if (total <= 0) {
      t.weights.assign(1, 1.0f);
      continue;
    }
    for (float& w : t.weights) w = static_cast<float>(w / total);
  }
  return taps;
}

uint32_t Pack(const float* c) {
  uint32_t v = 0;
  for (int k = 0; k < 4; ++k) {
    const float f = std::min(255.0f, std::max(0.0f, c[k] + 0.5f));
    v |= static_cast<uint32_t>(f) << (8 * k);
  }
  return v;
}

}  // namespace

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

void ReduceToBox(Raster& r, SizeHint box) {
  int w = 0, h = 0;
  FitToBox(r.width, r.height, box, w, h);
  if (w == r.width && h == r.height) return;
  r = ResampleArea(r, w, h);
}

}  // namespace pictures
