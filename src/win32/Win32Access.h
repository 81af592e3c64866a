// The main window for a viewer without a mouse or with a screen reader; the
// form's vcl::TKeyboardAccess gives the focus and the description, this unit
// maps them to Windows:
//  [X] focus cue     the focus rectangle (DrawFocusRect, one line per 96 dpi,
//                    rounded) around the focused component, hidden until a
//                    key moves or uses the focus (WM_CHANGEUISTATE,
//                    WM_UPDATEUISTATE), so a mouse-only viewer sees the design
//  [X] IAccessible   WM_GETOBJECT for OBJID_CLIENT answered with our own
//                    object (LresultFromObject) whose simple element children
//                    are the form's elements; the window itself as the
//                    system's proxy describes it (CreateStdAccessibleObject);
//                    oleacc, oleaut32 and ole32 loaded at the first ask, so
//                    nothing is imported that XP lacks and a start without a
//                    screen reader loads none of them
//  [X] WinEvents     NotifyWinEvent for focus, show, hide, name, state and
//                    selection changes, once something has asked for the
//                    object or a key has used the focus
//  [X] density       places in screen pixels at the window's density
//  [ ] the memo's edit window describes itself through the system
#pragma once
#include <vector>

#include "vcl/KeyboardAccess.h"
#include "win32/Win32Api.h"

namespace win32 {

class MainWindow;

// Posted to the main window: run the default action of the element wParam.
constexpr UINT kRunDefaultActionMessage = WM_APP + 2;

class WindowAccess {
 public:
  explicit WindowAccess(MainWindow& window) : window_(window) {}
  ~WindowAccess();
  WindowAccess(const WindowAccess&) = delete;
  WindowAccess& operator=(const WindowAccess&) = delete;

  void Attach(vcl::TForm* form) { form_ = form; }
  // WM_GETOBJECT; 0 for what the system answers itself.
  LRESULT GetObject(WPARAM wp, LPARAM lp);
  // A key went to the focus: the cues show from now on.
  void KeyUsed();
  // WM_UPDATEUISTATE: the system shows or hides the focus cues.
  void UpdateUiState(WPARAM wp);
  // After any change of the form: the focus moves on if its component went,
  // the events are raised and the cue is drawn again where it moved.
  void Changed();
  // Draws the cue into the frame just painted (device pixels).
  void DrawCue(HDC dc) const;
  // The posted default action of an element (the click runs outside the
  // screen reader's call); refused while the window is disabled.
  void RunDefaultAction(int id);
  // False while a box or the open dialog disables the window: its elements
  // are unavailable and their default actions refused.
  bool Enabled() const;
  // WM_NCDESTROY: the object outlives the window only as a shell.
  void WindowGone();

  vcl::TKeyboardAccess* Keyboard() const { return form_ ? form_->KeyboardAccess : nullptr; }
  MainWindow& Window() const { return window_; }
  // An element's place on the screen in device pixels.
  RECT ScreenRect(const vcl::TRect& box) const;
  // The element at a point of the screen: its id, 0 for the window itself,
  // -1 outside it.
  int HitTest(int x, int y) const;

 private:
  class Accessible;
  RECT CueRect() const;

  MainWindow& window_;
  vcl::TForm* form_ = nullptr;
  Accessible* object_ = nullptr;
  bool cueShown_ = false;
  // Something listens: the events are worth raising.
  bool watched_ = false;
  std::vector<vcl::TAccessibleElement> last_;
  int lastFocus_ = -1;
  RECT lastCue_{};
};

}  // namespace win32
