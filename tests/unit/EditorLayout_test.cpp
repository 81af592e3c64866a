// The editor's form scaled to another density: the first layout's boxes and
// font, edge by edge, rounded as MulDiv rounds.
#include "authoring/editor/EditorLayout.h"

#include <gtest/gtest.h>

namespace {

using authoring::editor::LaidBox;
using authoring::editor::ScaleLaid;

TEST(EditorLayout, ValuesScaleByTheRatioRoundedHalfAwayFromZero) {
  const struct {
    int value, from, to, want;
  } cases[] = {
      {100, 96, 144, 150},
      {7, 96, 120, 9},     // 8.75
      {2, 96, 144, 3},     // 3.0
      {1, 96, 144, 2},     // 1.5: away from zero
      {-11, 96, 144, -17},  // the dialog font's height, -16.5: as large as +11's
      {11, 96, 144, 17},
      {150, 144, 96, 100},  // back down
      {3, 144, 96, 2},
      {5, 192, 96, 3},  // 2.5
      {40, 96, 96, 40},
      {40, 0, 144, 40},  // no density known: left as it is
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScaleLaid(c.value, c.from, c.to), c.want) << c.value << " from " << c.from << " to " << c.to;
}

TEST(EditorLayout, BoxesThatTouchStillTouchAtEveryDensity) {
  // A label and its edit side by side, the edit and its "..." button, at
  // odd places that round differently at each density.
  const LaidBox label{23, 27, 140, 40}, edit{142, 27, 535, 45}, button{535, 27, 556, 45};
  for (int dpi : {96, 110, 120, 125, 144, 168, 192, 240}) {
    SCOPED_TRACE(dpi);
    const LaidBox l = ScaleLaid(label, 144, dpi), e = ScaleLaid(edit, 144, dpi), b = ScaleLaid(button, 144, dpi);
    EXPECT_EQ(e.right, b.left);
    EXPECT_EQ(l.top, e.top);
    EXPECT_LT(l.right, e.left);
  }
  EXPECT_EQ(ScaleLaid(edit, 144, 96), (LaidBox{95, 18, 357, 30}));
  EXPECT_EQ(ScaleLaid(edit, 144, 144), edit);
}

}  // namespace
