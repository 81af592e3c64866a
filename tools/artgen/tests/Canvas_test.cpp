#include "Canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace artgen {
namespace {

using Px = std::array<uint8_t, 3>;

const Color kWindow = Rgb(224, 223, 228);
const Color kCyan = Rgb(0, 255, 255);

// Pixel centres decide coverage: an edge on a pixel boundary is crisp, an edge
// through a pixel centre covers it by half.
TEST(CanvasTest, CoverageFollowsEdgesAtPixelPrecision) {
  struct Case {
    float x0, x1;
    float expected[6];  // coverage of pixels 0..5 in the middle row
  };
  const Case cases[] = {
      {2, 5, {0, 0, 1, 1, 1, 0}},
      {2.5f, 4.5f, {0, 0, 0.5f, 1, 0.5f, 0}},
      {1.25f, 3, {0, 0.75f, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Canvas canvas(6, 3, kWindow);
    canvas.Draw(Box(c.x0, 0, c.x1, 3), Solid(Rgb(0, 0, 0)));
    for (int x = 0; x < 6; ++x)
      EXPECT_NEAR(canvas.Coverage(x, 1), c.expected[x], 1e-4) << "box " << c.x0 << ".." << c.x1 << ", x " << x;
  }
}

TEST(CanvasTest, KeyedTurnsUntouchedPixelsIntoTheKeyAndBlendsEdgesTowardsTheBackground) {
  Canvas canvas(5, 3, kWindow);
  canvas.Draw(Box(1.5f, 0, 4, 2), Solid(Rgb(0, 0, 0)));
  const Rgb8Image out = canvas.Keyed(kCyan);

  EXPECT_EQ(out.At(0, 2), (Px{0, 255, 255})) << "bottom-left names the key";
  EXPECT_EQ(out.At(4, 0), (Px{0, 255, 255}));
  EXPECT_EQ(out.At(2, 0), (Px{0, 0, 0}));
  // Half covered: half way to the window colour, with no trace of cyan.
  EXPECT_EQ(out.At(1, 0), (Px{112, 112, 114}));
}

TEST(CanvasTest, KeyedMovesADrawnPixelThatMatchesTheKeyOffIt) {
  const Color clockKey = Rgb(224, 223, 227);
  Canvas canvas(3, 3, kWindow);
  canvas.Draw(Box(1, 0, 3, 2), Solid(clockKey));
  const Rgb8Image out = canvas.Keyed(clockKey);
  EXPECT_NE(out.At(1, 0), (Px{224, 223, 227})) << "a drawn pixel would turn see-through";
  EXPECT_EQ(out.At(0, 0), (Px{224, 223, 227}));
}

TEST(CanvasTest, KeyedRefusesAPictureWhoseBottomLeftPixelIsDrawn) {
  Canvas canvas(4, 4, kWindow);
  canvas.Draw(Circle(1, 3, 1.5f), Solid(Rgb(0, 0, 0)));
  EXPECT_THROW(canvas.Keyed(kCyan), std::logic_error);
}

// A one-bit mask cannot blend, so an opaque edge pixel must show the shape's
// own colour rather than the canvas background mixed in.
TEST(CanvasTest, UnblendedKeepsTheShapeColourOnHalfCoveredPixelsAndMasksTheRest) {
  Canvas canvas(6, 1, Rgb(0, 0, 0));
  canvas.Draw(Box(0.5f, 0, 4.25f, 1), Solid(Rgb(200, 40, 20)));
  std::vector<bool> transparent;
  const Rgb8Image out = canvas.Unblended(transparent);
  EXPECT_FALSE(transparent[0]);
  EXPECT_EQ(out.At(0, 0), (Px{200, 40, 20}));
  EXPECT_FALSE(transparent[3]);
  EXPECT_TRUE(transparent[4]) << "a quarter covered pixel";
  EXPECT_TRUE(transparent[5]);
}

}  // namespace
}  // namespace artgen
