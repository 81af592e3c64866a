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
