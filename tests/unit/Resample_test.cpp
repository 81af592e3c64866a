#include <gtest/gtest.h>

#include <vector>

#include "pictures/PictureCodecs.h"

using pictures::Raster;

TEST(Resample, FitToBoxGivesTheSmallestProportionalSizeNotBelowTheBox) {
  struct Case {
    int w, h;
    pictures::SizeHint box;
    int outW, outH;
  };
  const std::vector<Case> cases = {
      {6000, 4000, {210, 305}, 458, 305},  // 457.5 rounds up, or the height would fall short
      {4000, 6000, {210, 305}, 210, 315},
      {840, 1220, {210, 305}, 210, 305},   // exact quarter
      {210, 305, {210, 305}, 210, 305},
      {209, 4000, {210, 305}, 209, 4000},  // narrower than the box: no reduction at all
      {102, 30, {105, 49}, 102, 30},
      {5000, 5000, {0, 305}, 5000, 5000},  // no box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    int w = 0, h = 0;
    pictures::FitToBox(c.w, c.h, c.box, w, h);
    EXPECT_EQ(w, c.outW);
    EXPECT_EQ(h, c.outH);
  }
}

TEST(Resample, EachTargetPixelAveragesTheAreaItCovers) {
  // Three pixels into two: the middle source pixel is shared half and half.
  Raster row{3, 1, {0xFF000000u, 0xFF5A5A5Au, 0xFFB4B4B4u}};  // 0, 90, 180
  Raster out = pictures::ResampleArea(row, 2, 1);
  ASSERT_EQ(out.pixels.size(), 2u);
  EXPECT_EQ(out.pixels[0], 0xFF1E1E1Eu);  // (0 + 90/2) / 1.5 = 30
  EXPECT_EQ(out.pixels[1], 0xFF969696u);  // (90/2 + 180) / 1.5 = 150

  // Both directions at once, each channel on its own, alpha included.
  Raster square{2, 2, {0xFFFF0000u, 0x0000FF00u, 0xFF0000FFu, 0x00000000u}};
  out = pictures::ResampleArea(square, 1, 1);
  EXPECT_EQ(out.pixels[0], 0x80404040u);
}

namespace {

// A red square of side n/2 in the middle of an n x n picture, on see-through.
Raster SquareOn(int n, uint32_t seeThrough) {
  Raster r{n, n, std::vector<uint32_t>(static_cast<size_t>(n) * n, seeThrough)};
  for (int y = n / 4; y < n / 4 + n / 2; ++y)
    for (int x = n / 4; x < n / 4 + n / 2; ++x) r.pixels[static_cast<size_t>(y) * n + x] = 0xFFFF0000u;
  return r;
}

}  // namespace

TEST(Resample, SeeThroughPixelsLendNoColourAndTheSquareKeepsItsPlace) {
  struct Case {
    const char* name;
    pictures::SeeThrough rule;
    uint32_t seeThrough;  // the pixels around the square
    int from, to;
  };
  const std::vector<Case> cases = {
      {"key colour, up 2", pictures::SeeThrough::KeyColour, 0xFFFF00FFu, 4, 8},
      {"key colour, up 1.5", pictures::SeeThrough::KeyColour, 0xFFFF00FFu, 8, 12},
      {"key colour, up 1.25", pictures::SeeThrough::KeyColour, 0xFFFF00FFu, 16, 20},
      {"key colour, down 2", pictures::SeeThrough::KeyColour, 0xFFFF00FFu, 16, 8},
      {"icon mask, up 2", pictures::SeeThrough::AlphaZero, 0x00FFFFFFu, 4, 8},
      {"icon mask, up 1.5", pictures::SeeThrough::AlphaZero, 0x00FFFFFFu, 8, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Raster out = pictures::ResampleSmooth(SquareOn(c.from, c.seeThrough), c.to, c.to, c.rule);
    ASSERT_EQ(out.pixels.size(), static_cast<size_t>(c.to) * c.to);
    // The square, scaled, is opaque and pure red; everything else is see-through.
    const int first = c.to / 4, last = c.to / 4 + c.to / 2;
    for (int y = 0; y < c.to; ++y)
      for (int x = 0; x < c.to; ++x) {
        const bool inside = x >= first && x < last && y >= first && y < last;
        EXPECT_EQ(out.pixels[static_cast<size_t>(y) * c.to + x], inside ? 0xFFFF0000u : 0u) << x << "," << y;
      }
  }
}

TEST(Resample, AnOpaqueEdgePixelTakesOnlyItsOpaqueNeighboursColours) {
  // Key (bottom-left) magenta; red and blue meet a see-through column.
  const uint32_t k = 0xFFFF00FFu, red = 0xFFFF0000u, blue = 0xFF0000FFu;
  Raster src{3, 2, {red, blue, k, k, k, k}};
  const Raster out = pictures::ResampleSmooth(src, 6, 4, pictures::SeeThrough::KeyColour);
  // Row 0 samples only the top row: red, red+blue blends, then blue next to the key.
  EXPECT_EQ(out.pixels[0], red);
  EXPECT_EQ(out.pixels[2], 0xFF4000BFu);  // a quarter red (63.75), three quarters blue (191.25)
  EXPECT_EQ(out.pixels[3], blue);         // three quarters blue, a quarter key: blue alone
  EXPECT_EQ(out.pixels[4], 0u);           // mostly key
  for (uint32_t p : out.pixels) EXPECT_NE(p & 0xFFFFFF, k & 0xFFFFFF);
}

TEST(Resample, SmoothResamplingBlendsUpAndAveragesDown) {
  // Growing is bilinear, not a repeat of pixels.
  Raster ramp{2, 1, {0xFF000000u, 0xFFFFFFFFu}};
  const Raster up = pictures::ResampleSmooth(ramp, 4, 1);
  EXPECT_EQ(up.pixels, (std::vector<uint32_t>{0xFF000000u, 0xFF404040u, 0xFFBFBFBFu, 0xFFFFFFFFu}));

  // The same size is the picture itself; shrinking is the area average.
  Raster some{3, 3, {}};
  for (uint32_t i = 0; i < 9; ++i) some.pixels.push_back(0xFF000000u | (i * 0x1D0B05u));
  EXPECT_EQ(pictures::ResampleSmooth(some, 3, 3).pixels, some.pixels);
  EXPECT_EQ(pictures::ResampleSmooth(some, 2, 2).pixels, pictures::ResampleArea(some, 2, 2).pixels);
  // One axis down, the other up: each as its own kind.
  const Raster mixed = pictures::ResampleSmooth(some, 1, 6);
  const Raster column = pictures::ResampleArea(some, 1, 3);
  EXPECT_EQ(mixed.pixels[0], column.pixels[0]);
  EXPECT_EQ(mixed.pixels[5], column.pixels[2]);
}
