/*
 * Turns mouse input at form points into events on a single control. A recursive hit test picks the
 * target, and a left press captures it, so later moves go there until the left release. That
 * release fires OnClick if the pointer is still over the pressed control. Handlers run through
 * Application().Dispatch.
 */
#include "vcl/Routing.h"

#include "vcl/Application.h"

namespace vcl {

namespace {

bool Inside(const TControl* c, int fx, int fy) {
  return fx >= c->FormLeft() && fx < c->FormLeft() + c->Width() && fy >= c->FormTop() &&
         fy < c->FormTop() + c->Height();
}

// Windowed children cover non-windowed ones, and later ones cover earlier ones.
TControl* Descend(TWinControl* parent, int fx, int fy) {
  if (auto* pc = dynamic_cast<TPageControl*>(parent)) {
    TTabSheet* page = pc->ActivePage();
    if (!page || !page->TabVisible()) return pc;
    TRect r = pc->PageRect();
    int lx = fx - pc->FormLeft(), ly = fy - pc->FormTop();
    if (!r.Contains(lx, ly)) return pc;
    // Points on the page's border hit the page itself. With r.Left 4, r.Right 104 and b 3, x from
    // 7 to 100 goes on to the children.
    const int b = page->BorderWidth;
    if (!TRect{r.Left + b, r.Top + b, r.Right - b, r.Bottom - b}.Contains(lx, ly)) return page;
    return Descend(page, fx, fy);
  }
  const auto& kids = parent->Controls();
  for (int pass = 0; pass < 2; ++pass) {
    bool windowedPass = pass == 0;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      TControl* c = *it;
      if (c->IsWindowed() != windowedPass || !c->Visible() || !Inside(c, fx, fy)) continue;
      // The first hit is final: Descend falls back to w itself, so siblings beneath it are not
      // tried.
      if (auto* w = dynamic_cast<TWinControl*>(c)) return Descend(w, fx, fy);
      return c;
    }
  }
  return parent;
}

}  // namespace

TControl* TPointerRouter::ControlAt(int x, int y) const { return Descend(form_, x, y); }

void TPointerRouter::MouseMove(TShiftState shift, int x, int y) {
  // While captured, the target also gets moves from outside its bounds, so lx and ly can be
  // negative.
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
    // Captured before the OnMouseDown test, so a control with only OnClick still gets its click.
    captured_ = target;
    if (auto* pc = dynamic_cast<TPageControl*>(target)) {
      if (TTabSheet* tab = pc->TabAt(x - pc->FormLeft(), y - pc->FormTop()))
        pc->SetActivePage(tab);
    }
  }
  if (!target->OnMouseDown) return;
  int lx = x - target->FormLeft(), ly = y - target->FormTop();
  if (target == form_) { lx = x; ly = y; }
  Application().Dispatch([&] { target->OnMouseDown(target, button, shift, lx, ly); });
}

void TPointerRouter::MouseUp(TMouseButton button, TShiftState /*shift*/, int x, int y) {
  if (button != mbLeft) return;
  TControl* pressed = captured_;
  // Cleared before any return or handler, so a release outside also ends the capture.
  captured_ = nullptr;
  if (!pressed || !pressed->OnClick) return;
  bool inside = pressed == form_ ? true : Inside(pressed, x, y);
  if (!inside) return;
  Application().Dispatch([&] { pressed->OnClick(pressed); });
}

}  // namespace vcl
