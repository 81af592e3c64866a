// Pointer routing: a move or press goes to the topmost visible component
// under the pointer (its whole rectangle); from a left press until its release
// the pressed component gets the moves, in its own coordinates; a click is a
// left press and release inside the same component.
#pragma once
#include "vcl/Controls.h"

namespace vcl {

class TPointerRouter {
 public:
  explicit TPointerRouter(TForm* form) : form_(form) {}
  // Coordinates are in the form's client area.
  void MouseMove(TShiftState shift, int x, int y);
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // The topmost showing control at a point of the form's client area; the
  // form itself when no component lies there.
  TControl* ControlAt(int x, int y) const;
  TControl* Captured() const { return captured_; }
  // Platform lost the capture (another window took it).
  void CancelCapture() { captured_ = nullptr; }

 private:
  TForm* form_;
  TControl* captured_ = nullptr;
};

}  // namespace vcl
