#include "vcl/Routing.h"

#include "vcl/Application.h"

namespace vcl {

TControl* TPointerRouter::ControlAt(int x, int y) const { return form_->ControlAt(x, y); }

void TPointerRouter::MouseMove(TShiftState shift, int x, int y) {
  TControl* target = captured_ ? captured_ : ControlAt(x, y);
  if (!target || !target->OnMouseMove) return;
  int lx = x - target->FormLeft(), ly = y - target->FormTop();
  if (target == form_) { lx = x; ly = y; }
  Application().Dispatch([&] { target->OnMouseMove(target, shift, lx, ly); });
}

void TPointerRouter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TControl* target = ControlAt(x, y);
  if (!target) return;
  if (button == mbLeft) {
    captured_ = target;
    target->PressedAt(x, y);
  }
  if (!target->OnMouseDown) return;
  int lx = x - target->FormLeft(), ly = y - target->FormTop();
  if (target == form_) { lx = x; ly = y; }
  Application().Dispatch([&] { target->OnMouseDown(target, button, shift, lx, ly); });
}

void TPointerRouter::MouseUp(TMouseButton button, TShiftState /*shift*/, int x, int y) {
  if (button != mbLeft) return;
  TControl* pressed = captured_;
  captured_ = nullptr;
  if (!pressed || !pressed->OnClick) return;
  bool inside = pressed == form_ ? true : pressed->ContainsFormPoint(x, y);
  if (!inside) return;
  Application().Dispatch([&] { pressed->OnClick(pressed); });
}

}  // namespace vcl
