// The editor's form at another density: a dialog template is laid out once,
// at the density of the monitor the window opens on; when the window moves to
// a monitor of another density, every control's box and the dialog font are
// that first layout scaled by the ratio of the densities. Always from the
// first layout, never from the last: a window moved back and forth comes back
// to its first places exactly, however often the rounding went one way.
#pragma once

namespace authoring::editor {

struct LaidBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const LaidBox& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// A coordinate or length laid out at fromDpi, at toDpi: times toDpi / fromDpi,
// rounded to the nearest pixel, halves away from zero (as MulDiv rounds), so
// that a negative font height (a character height) scales as a positive one.
int ScaleLaid(int value, int fromDpi, int toDpi);

// Each edge on its own: boxes that touch at one density touch at every other.
LaidBox ScaleLaid(const LaidBox& box, int fromDpi, int toDpi);

}  // namespace authoring::editor
