#include "win32/Win32Window.h"

#include "vcl/Application.h"
#include "win32/FrontEndState.h"
#include "win32/Renderer.h"
#include "win32/StartupTrace.h"
#include "win32/Win32Dpi.h"
#include "win32/Win32Text.h"

#include <windowsx.h>

// The message of Windows 8.1 and later; older headers may lack it.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace win32 {

namespace {

constexpr wchar_t kClassName[] = L"TrelvanMirovexAutorunWindow";
// Our own "bring the window in line with the form" message: changes to the
// components arrive as many small invalidations, handled once.
constexpr UINT WM_APP_SYNC = WM_APP + 1;
// Far above the form's timers, which count up from 1.
constexpr UINT_PTR kIconTimer = 0x1C0;

}  // namespace

HWND MainWindowHandle() {
  MainWindow* window = FrontEnd().window;
  return window ? window->Handle() : nullptr;
}

MainWindow::~MainWindow() {
  Destroy();
  if (bufferDc_) {
    SelectObject(bufferDc_, bufferOld_);
    DeleteObject(buffer_);
    DeleteDC(bufferDc_);
  }
  if (measureDc_) DeleteDC(measureDc_);
  if (FrontEnd().window == this) FrontEnd().window = nullptr;
}

void MainWindow::ProvideServices(platform::Services& sys) {
  sys.boxes = &boxes_;
  sys.dialog = &boxes_;
  sys.timers = &timers_;
  sys.host = this;
  scale_ = platform::DisplayScale(SystemDpi());
}

// ---- Life of the window ---------------------------------------------------------

bool MainWindow::Create(HINSTANCE instance, vcl::TForm* form) {
  FrontEnd().window = this;
  form_ = form;
  input_.Attach(form);
  access_.Attach(form);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  // No class icons: the window gets its icons after its first frame (Paint),
  // since handing them to the window system at creation delays that frame.
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);
  STARTUP_STEP("window class");

  // Borderless, so the window rectangle is the client area; WS_EX_APPWINDOW
  // gives it a task-bar button, the system menu and minimise box its
  // task-bar commands.
  appliedTitle_ = form->Caption();
  applied_ = RECT{form->Left(), form->Top(), form->Left() + form->Width(), form->Top() + form->Height()};
  appliedDpi_ = scale_.Dpi();
  const RECT place = DeviceRect();
  hwnd_ = CreateWindowExW(WS_EX_APPWINDOW, kClassName, Widen(appliedTitle_).c_str(),
                          WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, place.left, place.top,
                          place.right - place.left, place.bottom - place.top, nullptr, nullptr, instance, this);
  if (!hwnd_) return false;
  STARTUP_STEP("window");
  // The window may lie on a monitor of another density than the system's.
  const int dpi = WindowDpi(hwnd_);
  if (dpi != scale_.Dpi()) Rescale(dpi, nullptr);

  // The memos' edit windows are made when they first show (Sync), the
  // tooltip when a hint is first due (WindowInput::UpdateHint): neither is
  // on screen at start, and both cost start-up time.
  memos_.Collect(*form);

  // Timers switched on during start-up count from the moment the window shows.
  timers_.ArmRunning();

  Sync();
  STARTUP_STEP("synced");
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  STARTUP_STEP("shown");
  UpdateWindow(hwnd_);
  return true;
}

void MainWindow::Run() {
  if (closeRequested_) return;
  MSG msg;
  while (hwnd_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void MainWindow::Destroy() {
  if (hwnd_) DestroyWindow(hwnd_);
  hwnd_ = nullptr;
}

// ---- IWindowHost -------------------------------------------------------------------

std::string MainWindow::ExeFullPath() {
  char path[MAX_PATH + 1];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, n);
}

void MainWindow::MinimizeApplication() {
  if (hwnd_) ShowWindow(hwnd_, SW_MINIMIZE);
}

void MainWindow::CloseMainWindow() {
  closeRequested_ = true;
  if (hwnd_) DestroyWindow(hwnd_);
}

void MainWindow::TerminateEventLoop() {
  timers_.StopTicks();
  PostQuitMessage(0);
}

void MainWindow::PaintNow() {
  if (!hwnd_) return;
  Sync();
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void MainWindow::SetFocus(platform::IFocusTarget* target) {
  if (!hwnd_) return;
  // The memo may have been shown a moment ago; the edit window must follow first.
  Sync();
  if (!memos_.Focus(target)) ::SetFocus(hwnd_);
}

void MainWindow::Invalidate() {
  if (!hwnd_) return;
  InvalidateRect(hwnd_, nullptr, FALSE);
  if (!syncPosted_) {
    syncPosted_ = true;
    PostMessageW(hwnd_, WM_APP_SYNC, 0, 0);
  }
}

platform::TextSize MainWindow::MeasureText(const platform::FontDescription& font, const std::string& text) {
  // Works before the window exists: the components measure their captions
  // while the form is being built.
  if (!measureDc_) measureDc_ = CreateCompatibleDC(nullptr);
  // The text is drawn with the font at the window's density; the design's
  // box must hold it there.
  platform::TextSize out = TextExtent(measureDc_, font, text, scale_);
  out.cx = scale_.LengthToDesign(out.cx);
  out.cy = scale_.LengthToDesign(out.cy);
  return out;
}

// ---- Keeping the system window in step ----------------------------------------------

void MainWindow::Sync() {
  if (!hwnd_ || !form_) return;
  if (form_->Caption() != appliedTitle_) {
    appliedTitle_ = form_->Caption();
    SetWindowTextW(hwnd_, Widen(appliedTitle_).c_str());
  }
  RECT want{form_->Left(), form_->Top(), form_->Left() + form_->Width(), form_->Top() + form_->Height()};
  // A minimised window keeps its place for when it comes back.
  if ((!EqualRect(&want, &applied_) || appliedDpi_ != scale_.Dpi()) && !IsIconic(hwnd_)) {
    applied_ = want;
    appliedDpi_ = scale_.Dpi();
    const RECT place = DeviceRect();
    SetWindowPos(hwnd_, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  memos_.Sync();
  access_.Changed();
}

bool MainWindow::FocusKey(WPARAM key, bool down, const vcl::TControl* keyWindow) {
  if (!hwnd_ || !form_ || !form_->KeyboardAccess) return false;
  vcl::TKeyboardAccess& keys = *form_->KeyboardAccess;
  const vcl::TShiftState shift = input_.KeyboardShift();
  const uint16_t k = static_cast<uint16_t>(key);
  bool taken = false;
  vcl::Application().Dispatch([&] { taken = down ? keys.KeyDown(k, shift, keyWindow) : keys.KeyUp(k, shift); });
  // The handler may have closed the window.
  if (taken && hwnd_) access_.KeyUsed();
  return taken;
}

RECT MainWindow::DeviceRect() const {
  // The size alone is scaled, not the right and bottom edges: the window is
  // the design's size times the density wherever it lies.
  const int left = scale_.ToDevice(form_->Left()), top = scale_.ToDevice(form_->Top());
  return RECT{left, top, left + scale_.ToDevice(form_->Width()), top + scale_.ToDevice(form_->Height())};
}

void MainWindow::Rescale(int dpi, const RECT* suggested) {
  scale_ = platform::DisplayScale(dpi);
  // Auto-sized labels take the extent of their caption at the new density.
  for (vcl::TControl* c : form_->AllControls())
    if (auto* label = dynamic_cast<vcl::TLabel*>(c)) label->SetAutoSize(label->AutoSize());
  input_.Rescaled();
  memos_.Rescaled();
  // The banner and the skin's pictures are decoded anew for their boxes at
  // this density.
  if (form_->OnAfterMonitorDpiChanged) vcl::Application().Dispatch([&] { form_->OnAfterMonitorDpiChanged(form_); });
  if (suggested) {
    // The system's place wins over the design pixel it rounds to; the form
    // holds the design pixel, the window the system's place.
    form_->SetLeft(scale_.ToDesign(suggested->left));
    form_->SetTop(scale_.ToDesign(suggested->top));
    applied_ = RECT{form_->Left(), form_->Top(), form_->Left() + form_->Width(), form_->Top() + form_->Height()};
    appliedDpi_ = scale_.Dpi();
    SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, scale_.ToDevice(form_->Width()),
                 scale_.ToDevice(form_->Height()), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Sync();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// ---- Painting -----------------------------------------------------------------------

void MainWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client;
  GetClientRect(hwnd_, &client);
  const int w = client.right, h = client.bottom;
  if (w > 0 && h > 0 && form_) {
    if (!bufferDc_ || w != bufferW_ || h != bufferH_) {
      if (!bufferDc_) bufferDc_ = CreateCompatibleDC(dc);
      if (buffer_) {
        SelectObject(bufferDc_, bufferOld_);
        DeleteObject(buffer_);
      }
      BITMAPINFO bmi = TopDown32(w, h);
      void* bits = nullptr;
      buffer_ = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
      bufferOld_ = SelectObject(bufferDc_, buffer_);
      bufferBits_ = static_cast<uint32_t*>(bits);
      bufferW_ = w;
      bufferH_ = h;
    }
    Surface s{bufferDc_, bufferBits_, w, h, scale_};
    STARTUP_STEP("back buffer");
    PaintForm(*form_, s);
    access_.DrawCue(bufferDc_);
    STARTUP_STEP("form painted into the back buffer");
    BitBlt(dc, 0, 0, w, h, bufferDc_, 0, 0, SRCCOPY);
  }
  EndPaint(hwnd_, &ps);
  STARTUP_DONE();
  // The icons wait until the frame is on screen: Wine hands the window's
  // drawing to the display when this thread next waits for a message, and the
  // icons' conversion would come first. A timer, not a posted message: a
  // posted message is taken without waiting.
  if (!iconsSet_) {
    iconsSet_ = true;
    SetTimer(hwnd_, kIconTimer, 1, nullptr);
  }
}

void MainWindow::SetIcons() {
  KillTimer(hwnd_, kIconTimer);
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd_, GWLP_HINSTANCE));
  HICON big = LoadIconW(instance, MAKEINTRESOURCEW(1));
  HICON smallIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
}

// ---- The window procedure: each message to its unit --------------------------------

LRESULT CALLBACK MainWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  MainWindow* self = FrontEnd().window;
  if (msg == WM_NCCREATE) {
    self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->hwnd_ = hwnd;
  }
  if (!self || self->hwnd_ != hwnd) return DefWindowProcW(hwnd, msg, wp, lp);
  return self->Handle(msg, wp, lp);
}

LRESULT MainWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  HWND hwnd = hwnd_;
  const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_ACTIVATE:
      // Give the focus back to the memo that had it, as dialogs do; otherwise
      // the window itself takes it.
      if (LOWORD(wp) == WA_INACTIVE) memos_.RememberFocus();
      else if (!HIWORD(wp) && memos_.RestoreFocus()) return 0;
      break;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_APP_SYNC:
      syncPosted_ = false;
      Sync();
      return 0;
    case WM_MOUSEMOVE:
      input_.MouseMove(wp, x, y);
      if (hwnd_) input_.UpdateHint(x, y);
      Sync();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      input_.ButtonDown(msg, wp, x, y);
      Sync();
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      input_.ButtonUp(msg, wp, x, y);
      Sync();
      return 0;
    case WM_CAPTURECHANGED:
      input_.CaptureChanged(reinterpret_cast<HWND>(lp));
      return 0;
    case WM_SETCURSOR:
      if (input_.SetCursorForPointer(wp, lp)) return TRUE;
      break;
    case WM_KEYDOWN:
      if (const WPARAM key = input_.PreviewKey(wp); key && hwnd_) FocusKey(key, true, nullptr);
      Sync();
      return 0;
    case WM_KEYUP:
      FocusKey(wp, false, nullptr);
      Sync();
      return 0;
    case WM_UPDATEUISTATE:
      access_.UpdateUiState(wp);
      break;
    case WM_GETOBJECT:
      if (LRESULT object = access_.GetObject(wp, lp)) return object;
      break;
    case kRunDefaultActionMessage:
      access_.RunDefaultAction(static_cast<int>(wp));
      Sync();
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 and Alt+Space still reach the system after the form saw the key.
      if (input_.PreviewKey(wp) == 0 || !hwnd_) return 0;
      Sync();
      break;
    case WM_TIMER:
      if (wp == kIconTimer) {
        SetIcons();
        return 0;
      }
      if (timers_.Tick(wp)) Sync();
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      if (HBRUSH brush = memos_.Colors(reinterpret_cast<HWND>(lp), reinterpret_cast<HDC>(wp)))
        return reinterpret_cast<LRESULT>(brush);
      break;
    case WM_DPICHANGED:
      Rescale(HIWORD(wp), reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_CLOSE:
      // The system menu, the task bar and Alt+F4 close as Exit does.
      CloseMainWindow();
      return 0;
    case WM_DESTROY:
      timers_.KillAll(hwnd);
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      access_.WindowGone();
      memos_.WindowGone();
      input_.WindowGone();
      hwnd_ = nullptr;
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace win32
