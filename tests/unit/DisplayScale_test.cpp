/*
 * Checks the conversion between design pixels and device pixels in both directions, where 96 dpi
 * is one to one. ToDevice is pinned by worked numbers; ToDesign and LengthToDesign are then tested
 * against ToDevice over ranges of positions and densities, so an error in ToDevice can show up in
 * all three tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DisplayScale.h"

using platform::DisplayScale;

namespace {
const std::vector<int> kDensities = {72, 96, 110, 120, 144, 168, 192, 240, 288};
}

TEST(DisplayScale, MapsDesignPixelsToDevicePixelsRoundingHalvesAwayFromZero) {
  struct Case {
    int dpi, design, device;
  };
  const std::vector<Case> cases = {
      {96, 425, 425},  {96, 335, 335},  {96, -11, -11},
      {120, 425, 531}, {120, 335, 419}, {120, 2, 3},     // 531.25, 418.75, 2.5
      {144, 425, 638}, {144, 335, 503}, {144, -11, -17},  // 637.5, 502.5, -16.5
      {192, 425, 850}, {192, 335, 670}, {192, -11, -22},
      {0, 425, 425},   {-5, 7, 7},  // no density: the design's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " dpi, " + std::to_string(c.design));
    EXPECT_EQ(DisplayScale(c.dpi).ToDevice(c.design), c.device);
  }
}

TEST(DisplayScale, EveryDevicePixelBelongsToTheDesignPixelWhoseBoxHoldsIt) {
  for (int dpi : kDensities) {
    const DisplayScale s(dpi);
    for (int p = -400; p <= 400; ++p) {
      const int v = s.ToDesign(p);
      // The two checks pin v as the last design pixel that starts at or before p. At 72 dpi design
      // pixels 2 and 3 both map to device pixel 2, so 3 is the answer.
      ASSERT_LE(s.ToDevice(v), p) << dpi << " dpi, device " << p;
      ASSERT_GT(s.ToDevice(v + 1), p) << dpi << " dpi, device " << p;
    }
  }
  EXPECT_EQ(DisplayScale(96).ToDesign(-3), -3);
  // Design pixel 424 starts at 636 and 425 at 638.
  EXPECT_EQ(DisplayScale(144).ToDesign(637), 424);  // the last column of the 425-pixel window
}

TEST(DisplayScale, AMeasuredLengthGetsTheShortestDesignLengthThatHoldsItAnywhere) {
  for (int dpi : kDensities) {
    const DisplayScale s(dpi);
    for (int device = 1; device <= 150; ++device) {
      const int design = s.LengthToDesign(device);
      bool shorterFitsEverywhere = true;
      // Rounding makes a length depend on where it starts: at 144 dpi one design pixel covers 2
      // device pixels from 0 but 1 from 1. The pattern repeats after at most 48 design pixels (110
      // dpi), so 200 starts meet every case.
      for (int left = 0; left < 200; ++left) {
        ASSERT_GE(s.ToDevice(left + design) - s.ToDevice(left), device)
            << dpi << " dpi, " << device << " device pixels at " << left;
        if (s.ToDevice(left + design - 1) - s.ToDevice(left) < device) shorterFitsEverywhere = false;
      }
      EXPECT_FALSE(shorterFitsEverywhere) << dpi << " dpi, " << device << " device pixels";
    }
  }
  EXPECT_EQ(DisplayScale(96).LengthToDesign(57), 57);
  EXPECT_EQ(DisplayScale(96).LengthToDesign(0), 0);
}
