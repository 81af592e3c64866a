// The launcher's main window on Windows and the services that hang off it:
//  [X] IWindowHost   the borderless window at FrmMain's bounds, painting
//                    (double-buffered), focus, minimise, close, text measuring
//  [X] IMessageBoxes MessageBoxW owned by the window, texts decoded from Windows-1253
//                    and the system's messages in them from UTF-8
//  [X] IOpenDialog   GetOpenFileNameA (explorer style, resizable, no read-only box)
//  [X] ITimers       SetTimer/KillTimer on the window; ticks also run inside
//                    the modal loops of message boxes and the open dialog
//  [X] Input         pointer moves and presses through vcl::TPointerRouter with
//                    real capture; keys to the form first (key preview); cursors;
//                    hints as a tooltip, made when a hint is first due
//  [X] Memos         real read-only multi-line edit windows kept in step with
//                    their components, made when they first show, open where
//                    the design stacks a component above them
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "vcl/Application.h"
#include "vcl/Routing.h"
#include "platform/win32/Win32Api.h"

namespace win32 {

class MainWindow : public platform::IWindowHost,
                   public platform::IMessageBoxes,
                   public platform::IOpenDialog,
                   public platform::ITimers {
 public:
  MainWindow() = default;
  ~MainWindow() override;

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
  void SetFocus(vcl::TControl* control) override;
  void Invalidate() override;
  platform::TextSize MeasureText(const vcl::TFont& font, const std::string& text) override;

  // IMessageBoxes
  int ShowMessageBox(const std::string& text, const std::string& caption, uint32_t flags,
                 platform::TextSpan systemText = {}) override;

  // IOpenDialog
  bool Execute(const std::string& filter, int& filterIndex, std::string& fileName) override;

  // ITimers
  void Start(vcl::TTimer* timer, uint32_t intervalMs) override;
  void Stop(vcl::TTimer* timer) override;

  // Brings the system window in line with the form: place, title, memos.
  void Sync();

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK MemoProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Paint();
  // Runs the form's key handler first; returns the key left for the focused control.
  WPARAM PreviewKey(WPARAM key);
  void UpdateHint(int x, int y);
  void SetPointerCursor(vcl::TControl* control);
  void ArmTimer(UINT_PTR id, uint32_t interval);
  bool MakeTooltip();

  struct TimerEntry {
    UINT_PTR id = 0;
    uint32_t interval = 0;
    bool running = false;
  };
  // A memo's record, reached from its edit window through the subclass's
  // reference data.
  struct MemoWindow {
    MainWindow* owner = nullptr;
    vcl::TMemo* memo = nullptr;
    HWND hwnd = nullptr;
    bool placed = false;
    RECT rect{};
    bool shown = false;
    std::string text;
    bool textSet = false;
    HFONT font = nullptr;
    vcl::TColor color = 0;
    HBRUSH brush = nullptr;
    // Places of the components stacked above the memo that overlap it, in
    // the edit window's coordinates: left out of its window region.
    std::vector<RECT> holes;
  };
  // Draws the last painted frame into the holes of a memo's edit window.
  void PaintHoles(const MemoWindow& m);
  // The memo's edit window, made the first time the memo shows.
  bool MakeMemoWindow(MemoWindow& m);

  HWND hwnd_ = nullptr;
  HWND tooltip_ = nullptr;
  // The memo that had the keyboard focus when the window was deactivated.
  HWND focusBeforeDeactivation_ = nullptr;
  vcl::TForm* form_ = nullptr;
  std::unique_ptr<vcl::TPointerRouter> router_;
  // A deque: adding a memo moves no record that an edit window points at.
  std::deque<MemoWindow> memos_;
  std::map<vcl::TTimer*, TimerEntry> timers_;
  UINT_PTR nextTimerId_ = 1;
  bool ticksStopped_ = false;
  bool closeRequested_ = false;
  bool syncPosted_ = false;
  bool iconsSet_ = false;
  RECT applied_{};
  std::string appliedTitle_;
  vcl::TControl* hintControl_ = nullptr;
  std::string hintText_;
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
