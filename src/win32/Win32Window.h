// The launcher's main window on Windows: the window and its painting, with
// the units that hang off it.
//  [X] IWindowHost   the borderless window at FrmMain's bounds (CreateWindowExW,
//                    SetWindowPos, SetWindowTextW), painting double-buffered
//                    into a DIB section (CreateDIBSection, BitBlt), icons
//                    (WM_SETICON) after the first frame, focus, minimise,
//                    close, text measuring (GetTextExtentPoint32W)
//  [X] density       the form's 96-dpi place and size times the window's
//                    density / 96 (Win32Dpi.h); WM_DPICHANGED lays the window
//                    out again at the new density, at the place the system
//                    suggests, and has the form decode its pictures again
//                    (OnAfterMonitorDpiChanged)
//  [X] the window procedure, which hands each message to its unit:
//      Win32Input.h   pointer, keys, cursors, hints
//      Win32Timers.h  ITimers
//      Win32Boxes.h   IMessageBoxes, IOpenDialog
//      Win32Memo.h    the memos' edit windows
//      Win32Access.h  the focus cue, IAccessible and WinEvents
#pragma once
#include <string>

#include "platform/DisplayScale.h"
#include "platform/Platform.h"
#include "win32/Win32Access.h"
#include "win32/Win32Api.h"
#include "win32/Win32Boxes.h"
#include "win32/Win32Input.h"
#include "win32/Win32Memo.h"
#include "win32/Win32Timers.h"

namespace win32 {

class MainWindow : public platform::IWindowHost {
 public:
  MainWindow() : input_(*this), timers_(*this), boxes_(*this), memos_(*this), access_(*this) {}
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The window's services in sys: host, boxes, dialog and timers.
  void ProvideServices(platform::Services& sys);
  // Makes the system window for the form (after its creation handler ran),
  // at the form's place, and shows it.
  bool Create(HINSTANCE instance, vcl::TForm* form);
  // Dispatches messages until the window is closed or the loop is terminated.
  void Run();
  // Destroys the system window if it still exists; the form is left alone.
  void Destroy();
  HWND Handle() const { return hwnd_; }

  // IWindowHost
  std::string ExeFullPath() override;
  void MinimizeApplication() override;
  void CloseMainWindow() override;
  void TerminateEventLoop() override;
  void PaintNow() override;
  void SetFocus(platform::IFocusTarget* target) override;
  void Invalidate() override;
  platform::TextSize MeasureText(const platform::FontDescription& font, const std::string& text) override;
  int PixelsPerInch() override { return scale_.Dpi(); }

  // The density the window is drawn at; the one of the system before the
  // window exists.
  const platform::DisplayScale& Scale() const { return scale_; }

  // Brings the system window in line with the form: place, title, memos.
  void Sync();
  WindowInput& Input() { return input_; }
  WindowAccess& Access() { return access_; }
  // A key down or up, after the form's preview, to the keyboard focus;
  // keyWindow is the memo whose edit window got it, or null. True when the
  // focus took it.
  bool FocusKey(WPARAM key, bool down, const vcl::TControl* keyWindow);
  // The back buffer with the last painted frame; null before the first.
  HDC BackBuffer() const { return bufferDc_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Paint();
  void SetIcons();
  // The form's place and size on the screen, in device pixels.
  RECT DeviceRect() const;
  // Lays the window out again at another density: the texts are measured
  // anew, the window placed at suggested (device pixels) when given.
  void Rescale(int dpi, const RECT* suggested);

  HWND hwnd_ = nullptr;
  vcl::TForm* form_ = nullptr;
  WindowInput input_;
  WindowTimers timers_;
  WindowBoxes boxes_;
  MemoWindows memos_;
  WindowAccess access_;
  bool closeRequested_ = false;
  bool syncPosted_ = false;
  bool iconsSet_ = false;
  platform::DisplayScale scale_;
  // The form's place and size (design pixels) and the density last applied.
  RECT applied_{};
  int appliedDpi_ = 0;
  std::string appliedTitle_;
  HDC measureDc_ = nullptr;
  // The back buffer of the double-buffered painting.
  HDC bufferDc_ = nullptr;
  HBITMAP buffer_ = nullptr;
  HGDIOBJ bufferOld_ = nullptr;
  uint32_t* bufferBits_ = nullptr;
  int bufferW_ = 0, bufferH_ = 0;
};

// The main window's handle for owned calls (shell), or null before it exists.
HWND MainWindowHandle();

}  // namespace win32
