/*
 * Scales pixel lengths and boxes between two densities in whole numbers, a box edge by edge.
 */
#include "authoring/editor/EditorLayout.h"

#include <cstdint>

namespace authoring::editor {

int ScaleLaid(int value, int fromDpi, int toDpi) {
  // A density of zero or less leaves the value as it is, which also keeps the division from zero.
  if (fromDpi <= 0 || toDpi <= 0 || fromDpi == toDpi) return value;
  const int64_t product = int64_t(value) * toDpi;
  const int64_t half = fromDpi / 2;
  // From 96 to 144, 7 gives (1008 + 48) / 96 = 11 and -7 gives -11.
  return static_cast<int>(product >= 0 ? (product + half) / fromDpi : -((-product + half) / fromDpi));
}

LaidBox ScaleLaid(const LaidBox& box, int fromDpi, int toDpi) {
  return LaidBox{ScaleLaid(box.left, fromDpi, toDpi), ScaleLaid(box.top, fromDpi, toDpi),
                 ScaleLaid(box.right, fromDpi, toDpi), ScaleLaid(box.bottom, fromDpi, toDpi)};
}

}  // namespace authoring::editor
