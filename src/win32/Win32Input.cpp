/*
 * Carries the window's mouse and key input to the form. Positions arrive in device pixels, are
 * turned into design units and go to the router that Attach makes; before that, mouse events reach
 * no control. The system's mouse capture follows the left button, so that a drag keeps sending
 * moves from outside the window. Hints find their control the same way, then go back to device
 * pixels for a tooltip made on first need.
 */
#include "win32/Win32Input.h"

#include "vcl/Application.h"
#include "win32/Win32Text.h"
#include "win32/Win32Window.h"

#include <commctrl.h>

namespace win32 {

namespace {

// Together with the window's handle this number finds the tool again, so MakeTooltip and
// UpdateHint must use the same one.
constexpr UINT_PTR kHintToolId = 1;

vcl::TShiftState ShiftFromMouse(WPARAM wp) {
  vcl::TShiftState s = 0;
  if (wp & MK_SHIFT) s |= vcl::ssShift;
  if (wp & MK_CONTROL) s |= vcl::ssCtrl;
  // Mouse messages carry no bit for Alt, so the keyboard is asked; a negative state means the key
  // is down.
  if (GetKeyState(VK_MENU) < 0) s |= vcl::ssAlt;
  if (wp & MK_LBUTTON) s |= vcl::ssLeft;
  if (wp & MK_RBUTTON) s |= vcl::ssRight;
  if (wp & MK_MBUTTON) s |= vcl::ssMiddle;
  return s;
}

vcl::TShiftState ShiftFromKeyboard() {
  vcl::TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= vcl::ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= vcl::ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= vcl::ssAlt;
  return s;
}

vcl::TMouseButton ButtonOf(UINT msg) {
  switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: return vcl::mbLeft;
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: return vcl::mbRight;
    default: return vcl::mbMiddle;
  }
}

}  // namespace

int WindowInput::DesignX(int x) const { return window_.Scale().ToDesign(x); }
int WindowInput::DesignY(int y) const { return window_.Scale().ToDesign(y); }

void WindowInput::Attach(vcl::TForm* form) {
  form_ = form;
  router_ = std::make_unique<vcl::TPointerRouter>(form);
}

void WindowInput::MouseMove(WPARAM wp, int x, int y) {
  if (router_) router_->MouseMove(ShiftFromMouse(wp), DesignX(x), DesignY(y));
}

void WindowInput::ButtonDown(UINT msg, WPARAM wp, int x, int y) {
  const vcl::TMouseButton b = ButtonOf(msg);
  if (b == vcl::mbLeft) SetCapture(window_.Handle());
  if (router_) router_->MouseDown(b, ShiftFromMouse(wp), DesignX(x), DesignY(y));
}

void WindowInput::ButtonUp(UINT msg, WPARAM wp, int x, int y) {
  const vcl::TMouseButton b = ButtonOf(msg);
  // The router hears of the release before the capture goes. ReleaseCapture makes the system
  // announce the loss at once, and CancelCapture could then reach the router before its MouseUp.
  if (router_) router_->MouseUp(b, ShiftFromMouse(wp), DesignX(x), DesignY(y));
  // The click may have closed the window.
  HWND hwnd = window_.Handle();
  if (b == vcl::mbLeft && hwnd && GetCapture() == hwnd) ReleaseCapture();
}

void WindowInput::CaptureChanged(HWND gainer) {
  if (gainer != window_.Handle() && router_) router_->CancelCapture();
}

bool WindowInput::SetCursorForPointer(WPARAM wp, LPARAM lp) {
  HWND hwnd = window_.Handle();
  // False means the cursor was not set here: the pointer is over another window or the frame, or
  // no form is attached.
  if (reinterpret_cast<HWND>(wp) != hwnd || LOWORD(lp) != HTCLIENT || !router_) return false;
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(hwnd, &p);
  vcl::TControl* c = router_->Captured() ? router_->Captured() : router_->ControlAt(DesignX(p.x), DesignY(p.y));
  SetPointerCursor(c);
  return true;
}

WPARAM WindowInput::PreviewKey(WPARAM key) {
  auto* form = form_;
  if (!form || !form->KeyPreview || !form->OnKeyDown) return key;
  uint16_t k = static_cast<uint16_t>(key);
  vcl::TShiftState shift = ShiftFromKeyboard();
  vcl::Application().Dispatch([&] { form->OnKeyDown(form, k, shift); });
  // The handler works on k, so the caller gets the key as the handler left it.
  return k;
}

vcl::TShiftState WindowInput::KeyboardShift() const { return ShiftFromKeyboard(); }

void WindowInput::SetPointerCursor(vcl::TControl* control) {
  LPCSTR id = IDC_ARROW;
  if (control && control->Cursor == vcl::crHandPoint) id = IDC_HAND;
  ::SetCursor(LoadCursorA(nullptr, id));
}

bool WindowInput::MakeTooltip() {
  // Tooltips need the common controls, version 6 through the manifest.
  static const auto init =
      LateFunction<BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*)>("comctl32.dll", "InitCommonControlsEx");
  if (!init) return false;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
  init(&icc);
  HWND hwnd = window_.Handle();
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr,
                             reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd, GWLP_HINSTANCE)), nullptr);
  if (!tooltip_) return false;
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  // The tooltip watches the window's messages by itself. Its tool starts with no text and an empty
  // rectangle, so nothing shows until UpdateHint fills in both.
  ti.uFlags = TTF_SUBCLASS;
  ti.hwnd = hwnd;
  ti.uId = kHintToolId;
  ti.lpszText = const_cast<wchar_t*>(L"");
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  // Setting a width also lets a long hint break into several lines.
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, window_.Scale().ToDevice(400));
  return true;
}

void WindowInput::UpdateHint(int x, int y) {
  if (!router_) return;
  vcl::TControl* c = router_->ControlAt(DesignX(x), DesignY(y));
  vcl::TControl* hinted = c && c->ShowHint && !c->Hint.empty() ? c : nullptr;
  std::string text = hinted ? hinted->Hint : std::string();
  // Moves within one control end here, so that a hint on show isn't taken down; a new text on the
  // same control goes on.
  if (hinted == hintControl_ && text == hintText_) return;
  // Made when a hint is first due: it is not on screen at start, and it
  // costs start-up time.
  if (!tooltip_ && (!hinted || !MakeTooltip())) return;
  hintControl_ = hinted;
  hintText_ = text;
  HWND hwnd = window_.Handle();
  SendMessageW(tooltip_, TTM_POP, 0, 0);
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = hwnd;
  ti.uId = kHintToolId;
  // Without a hint the rectangle stays empty and the tool covers no point.
  if (hinted) {
    const platform::DisplayScale& s = window_.Scale();
    ti.rect = RECT{s.ToDevice(hinted->FormLeft()), s.ToDevice(hinted->FormTop()),
                   s.ToDevice(hinted->FormLeft() + hinted->Width()), s.ToDevice(hinted->FormTop() + hinted->Height())};
  }
  SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
  // Held in a variable because ti keeps just a pointer, which must stay valid until the message is
  // handled.
  WideText w = Widen(text);
  ti.lpszText = const_cast<wchar_t*>(w.c_str());
  SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  // The tooltip saw this move before the tool took its new place; without a
  // second look the hint would wait for the next move.
  if (hinted) {
    MSG relay{hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y), 0, {0, 0}};
    SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
  }
}

}  // namespace win32
