// The pointer, the keys and the hints of the main window:
//  [X] pointer   moves and presses through vcl::TPointerRouter, with real
//                capture for the left button (SetCapture, ReleaseCapture,
//                WM_CAPTURECHANGED); the state of the keys from GetKeyState
//  [X] keys      to the form first (key preview), then to the keyboard focus
//                (MainWindow::FocusKey) or the focused memo
//  [X] cursors   the arrow, or the hand over a component that asks for it
//                (LoadCursorA, SetCursor)
//  [X] hints     one tooltip (TOOLTIPS_CLASSW, comctl32 loaded when the first
//                hint is due) over the component under the pointer
//  [X] density   the window's device pixels mapped back to the design's
//                (MainWindow::Scale) before the components see them
#pragma once
#include <memory>
#include <string>

#include "vcl/Routing.h"
#include "win32/Win32Api.h"

namespace win32 {

class MainWindow;

class WindowInput {
 public:
  explicit WindowInput(const MainWindow& window) : window_(window) {}

  // The form whose components take the input.
  void Attach(vcl::TForm* form);
  // Every x, y below is in the window's client area, in device pixels.
  // WM_MOUSEMOVE, of the window or (in its coordinates) of a child window.
  void MouseMove(WPARAM wp, int x, int y);
  // WM_xBUTTONDOWN, WM_xBUTTONUP.
  void ButtonDown(UINT msg, WPARAM wp, int x, int y);
  void ButtonUp(UINT msg, WPARAM wp, int x, int y);
  // WM_CAPTURECHANGED: the capture went to another window.
  void CaptureChanged(HWND gainer);
  // WM_SETCURSOR over the window's own client area; false when it is not.
  bool SetCursorForPointer(WPARAM wp, LPARAM lp);
  // Runs the form's key handler first; returns the key left for the focused control.
  WPARAM PreviewKey(WPARAM key);
  // Shift, Ctrl and Alt as they are now.
  vcl::TShiftState KeyboardShift() const;
  void SetPointerCursor(vcl::TControl* control);
  // Hints the component under the pointer.
  void UpdateHint(int x, int y);
  // WM_NCDESTROY: the tooltip went with its owner.
  void WindowGone() { tooltip_ = nullptr; }
  // The window's density changed: the hint's place is measured anew.
  void Rescaled() { hintControl_ = nullptr; hintText_.clear(); }

 private:
  bool MakeTooltip();
  int DesignX(int x) const;
  int DesignY(int y) const;

  const MainWindow& window_;
  vcl::TForm* form_ = nullptr;
  std::unique_ptr<vcl::TPointerRouter> router_;
  HWND tooltip_ = nullptr;
  vcl::TControl* hintControl_ = nullptr;
  std::string hintText_;
};

}  // namespace win32
