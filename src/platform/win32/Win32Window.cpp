#include "platform/win32/Win32Window.h"

#include "platform/win32/Renderer.h"
#include "platform/win32/StartupTrace.h"
#include "platform/win32/Win32Text.h"

#include <commctrl.h>
#include <windowsx.h>

namespace win32 {

namespace {

constexpr wchar_t kClassName[] = L"TrelvanMirovexAutorunWindow";
// Our own "bring the window in line with the form" message: changes to the
// components arrive as many small invalidations, handled once.
constexpr UINT WM_APP_SYNC = WM_APP + 1;
constexpr UINT_PTR kHintToolId = 1;

MainWindow* g_window = nullptr;

// The window subclassing of the common controls, taken by ordinal: comctl32
// has exported them as 410, 412 and 413 since version 5.8 (Windows XP without
// a manifest included), by name only from version 6.
using SetSubclassFn = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR);
using RemoveSubclassFn = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR);
using DefSubclassFn = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);

struct Subclassing {
  SetSubclassFn set = nullptr;
  RemoveSubclassFn remove = nullptr;
  DefSubclassFn def = nullptr;
};

const Subclassing& Comctl32Subclassing() {
  static const Subclassing s = [] {
    Subclassing r;
    if (HMODULE dll = LoadLibraryW(L"comctl32.dll")) {
      r.set = reinterpret_cast<SetSubclassFn>(reinterpret_cast<void*>(GetProcAddress(dll, MAKEINTRESOURCEA(410))));
      r.remove =
          reinterpret_cast<RemoveSubclassFn>(reinterpret_cast<void*>(GetProcAddress(dll, MAKEINTRESOURCEA(412))));
      r.def = reinterpret_cast<DefSubclassFn>(reinterpret_cast<void*>(GetProcAddress(dll, MAKEINTRESOURCEA(413))));
    }
    if (!r.set || !r.remove || !r.def) r = Subclassing{};
    return r;
  }();
  return s;
}

// The windowed components that the design stacks above c (later siblings of
// c and of each of its parents) and that show where c lies, as rectangles of
// the form's client area clipped to c.
std::vector<RECT> CoveringRects(const vcl::TControl& c) {
  const RECT box{c.FormLeft(), c.FormTop(), c.FormLeft() + c.Width(), c.FormTop() + c.Height()};
  std::vector<RECT> out;
  for (const vcl::TControl* level = &c; level->Parent(); level = level->Parent()) {
    bool above = false;
    for (const vcl::TControl* sibling : level->Parent()->Controls()) {
      if (sibling == level) { above = true; continue; }
      if (!above || !sibling->IsWindowed() || !sibling->Showing()) continue;
      const RECT r{sibling->FormLeft(), sibling->FormTop(), sibling->FormLeft() + sibling->Width(),
                   sibling->FormTop() + sibling->Height()};
      RECT overlap;
      if (IntersectRect(&overlap, &r, &box)) out.push_back(overlap);
    }
  }
  return out;
}

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!EqualRect(&a[i], &b[i])) return false;
  return true;
}

vcl::TShiftState ShiftFromMouse(WPARAM wp) {
  vcl::TShiftState s = 0;
  if (wp & MK_SHIFT) s |= vcl::ssShift;
  if (wp & MK_CONTROL) s |= vcl::ssCtrl;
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

}  // namespace

HWND MainWindowHandle() { return g_window ? g_window->Handle() : nullptr; }

MainWindow::~MainWindow() {
  Destroy();
  if (bufferDc_) {
    SelectObject(bufferDc_, bufferOld_);
    DeleteObject(buffer_);
    DeleteDC(bufferDc_);
  }
  if (measureDc_) DeleteDC(measureDc_);
  if (g_window == this) g_window = nullptr;
}

// ---- Life of the window ---------------------------------------------------------

bool MainWindow::Create(HINSTANCE instance, vcl::TForm* form) {
  g_window = this;
  form_ = form;
  router_ = std::make_unique<vcl::TPointerRouter>(form);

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
  hwnd_ = CreateWindowExW(WS_EX_APPWINDOW, kClassName, Widen(appliedTitle_).c_str(),
                          WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, form->Left(),
                          form->Top(), form->Width(), form->Height(), nullptr, nullptr, instance, this);
  if (!hwnd_) return false;
  STARTUP_STEP("window");

  // The memos' edit windows are made when they first show (Sync), the
  // tooltip when a hint is first due (UpdateHint): neither is on screen at
  // start, and both cost start-up time.
  for (vcl::TControl* c : form->AllControls())
    if (auto* memo = dynamic_cast<vcl::TMemo*>(c)) {
      MemoWindow m;
      m.owner = this;
      m.memo = memo;
      memos_.push_back(m);
    }

  // Timers switched on during start-up count from the moment the window shows.
  for (auto& entry : timers_)
    if (entry.second.running) ArmTimer(entry.second.id, entry.second.interval);

  Sync();
  STARTUP_STEP("synced");
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  STARTUP_STEP("shown");
  UpdateWindow(hwnd_);
  return true;
}

bool MainWindow::MakeMemoWindow(MemoWindow& m) {
  DWORD style = WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
  if (m.memo->ReadOnly) style |= ES_READONLY;
  if (!m.memo->WordWrap) style |= ES_AUTOHSCROLL;
  m.hwnd = CreateWindowExW(0, L"EDIT", L"", style, 0, 0, 0, 0, hwnd_, nullptr,
                           reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd_, GWLP_HINSTANCE)), nullptr);
  if (!m.hwnd) return false;
  // Without the subclassing the edit still shows the text, only without key
  // preview and pointer feedback.
  const Subclassing& subclassing = Comctl32Subclassing();
  if (subclassing.set) subclassing.set(m.hwnd, MemoProc, 0, reinterpret_cast<DWORD_PTR>(&m));
  return true;
}

bool MainWindow::MakeTooltip() {
  // Tooltips need the common controls, version 6 through the manifest.
  static const auto init =
      LateFunction<BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*)>("comctl32.dll", "InitCommonControlsEx");
  if (!init) return false;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
  init(&icc);
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                             reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd_, GWLP_HINSTANCE)), nullptr);
  if (!tooltip_) return false;
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_SUBCLASS;
  ti.hwnd = hwnd_;
  ti.uId = kHintToolId;
  ti.lpszText = const_cast<wchar_t*>(L"");
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 400);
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
  // Nothing may tick between here and the end of the program.
  ticksStopped_ = true;
  if (hwnd_)
    for (auto& entry : timers_) KillTimer(hwnd_, entry.second.id);
  PostQuitMessage(0);
}

void MainWindow::PaintNow() {
  if (!hwnd_) return;
  Sync();
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void MainWindow::SetFocus(vcl::TControl* control) {
  if (!hwnd_) return;
  // The memo may have been shown a moment ago; the edit window must follow first.
  Sync();
  for (const MemoWindow& m : memos_)
    if (m.memo == control) {
      if (IsWindowVisible(m.hwnd)) ::SetFocus(m.hwnd);
      return;
    }
  ::SetFocus(hwnd_);
}

void MainWindow::Invalidate() {
  if (!hwnd_) return;
  InvalidateRect(hwnd_, nullptr, FALSE);
  if (!syncPosted_) {
    syncPosted_ = true;
    PostMessageW(hwnd_, WM_APP_SYNC, 0, 0);
  }
}

platform::TextSize MainWindow::MeasureText(const vcl::TFont& font, const std::string& text) {
  // Works before the window exists: the components measure their captions
  // while the form is being built.
  if (!measureDc_) measureDc_ = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(measureDc_, FontFor(font));
  // An empty caption keeps the height of one line, as a label sizes itself.
  WideText w = Widen(text.empty() ? std::string(" ") : text);
  SIZE size{0, 0};
  GetTextExtentPoint32W(measureDc_, w.c_str(), static_cast<int>(w.size()), &size);
  SelectObject(measureDc_, old);
  platform::TextSize out;
  out.cx = text.empty() ? 0 : size.cx;
  out.cy = size.cy;
  return out;
}

// ---- IMessageBoxes, IOpenDialog -----------------------------------------------------

int MainWindow::ShowMessageBox(const std::string& text, const std::string& caption, uint32_t flags,
                           platform::TextSpan systemText) {
  if (hwnd_) PaintNow();
  return MessageBoxW(hwnd_, Widen(text, systemText).c_str(), Widen(caption).c_str(), flags);
}

bool MainWindow::Execute(const std::string& filter, int& filterIndex, std::string& fileName) {
  const std::string filterText = DialogFilter(filter);
  std::vector<char> file(32768, '\0');
  fileName.copy(file.data(), file.size() - 1);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hwnd_;
  ofn.lpstrFilter = filterText.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(filterIndex);
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  // No OFN_FILEMUSTEXIST: a typed name of a missing file is accepted. No
  // OFN_NOCHANGEDIR: the working directory follows the choice.
  ofn.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY;
  if (hwnd_) PaintNow();
  static const auto getOpenFileName =
      LateFunction<BOOL(WINAPI*)(LPOPENFILENAMEA)>("comdlg32.dll", "GetOpenFileNameA");
  if (!getOpenFileName || !getOpenFileName(&ofn)) return false;
  filterIndex = static_cast<int>(ofn.nFilterIndex);
  fileName = file.data();
  // The dialog's own directory change differs between system versions; the
  // launcher relies on it, so it is made certain here.
  size_t slash = fileName.find_last_of('\\');
  if (slash != std::string::npos) SetCurrentDirectoryA(fileName.substr(0, slash + 1).c_str());
  return true;
}

// ---- ITimers --------------------------------------------------------------------

void MainWindow::ArmTimer(UINT_PTR id, uint32_t interval) {
  if (!hwnd_ || ticksStopped_) return;
  // SetTimer on an id that runs restarts its countdown. An interval of 0
  // never fires, as the component library's timers do.
  if (interval == 0) KillTimer(hwnd_, id);
  else SetTimer(hwnd_, id, interval, nullptr);
}

void MainWindow::Start(vcl::TTimer* timer, uint32_t intervalMs) {
  TimerEntry& e = timers_[timer];
  if (e.id == 0) e.id = nextTimerId_++;
  e.interval = intervalMs;
  e.running = true;
  ArmTimer(e.id, intervalMs);
}

void MainWindow::Stop(vcl::TTimer* timer) {
  auto it = timers_.find(timer);
  if (it == timers_.end()) return;
  it->second.running = false;
  if (hwnd_) KillTimer(hwnd_, it->second.id);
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
  if (!EqualRect(&want, &applied_) && !IsIconic(hwnd_)) {
    applied_ = want;
    SetWindowPos(hwnd_, nullptr, want.left, want.top, want.right - want.left, want.bottom - want.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  for (MemoWindow& m : memos_) {
    vcl::TMemo* memo = m.memo;
    if (!m.hwnd && (!memo->Showing() || !MakeMemoWindow(m))) continue;
    RECT r{memo->FormLeft(), memo->FormTop(), memo->FormLeft() + memo->Width(),
           memo->FormTop() + memo->Height()};
    if (!m.placed || !EqualRect(&r, &m.rect)) {
      m.placed = true;
      m.rect = r;
      SetWindowPos(m.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    HFONT font = FontFor(memo->Font());
    if (font != m.font) {
      m.font = font;
      SendMessageW(m.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    if (!m.brush || memo->Color() != m.color) {
      if (m.brush) DeleteObject(m.brush);
      m.color = memo->Color();
      m.brush = CreateSolidBrush(ColorRef(m.color));
      InvalidateRect(m.hwnd, nullptr, TRUE);
    }
    // Setting the same text again would scroll the reader back to the top.
    if (!m.textSet || memo->Text() != m.text) {
      m.textSet = true;
      m.text = memo->Text();
      SetWindowTextW(m.hwnd, Widen(ToCrLf(m.text)).c_str());
    }
    // The edit window is a real window above everything the main window
    // paints; where the design stacks a component above the memo (PanelPlay
    // over the open description after F3) it must be see-through and let
    // the pointer through.
    std::vector<RECT> holes = memo->Showing() ? CoveringRects(*memo) : std::vector<RECT>();
    if (!SameRects(holes, m.holes)) {
      m.holes = holes;
      HRGN region = nullptr;
      if (!holes.empty()) {
        region = CreateRectRgn(0, 0, r.right - r.left, r.bottom - r.top);
        for (const RECT& hole : holes) {
          HRGN cut = CreateRectRgn(hole.left - r.left, hole.top - r.top, hole.right - r.left, hole.bottom - r.top);
          CombineRgn(region, region, cut, RGN_DIFF);
          DeleteObject(cut);
        }
      }
      // The system owns the region from here on.
      SetWindowRgn(m.hwnd, region, TRUE);
      InvalidateRect(hwnd_, &r, FALSE);
    }
    bool show = memo->Showing();
    if (show != m.shown) {
      m.shown = show;
      if (!show && GetFocus() == m.hwnd) ::SetFocus(hwnd_);
      ShowWindow(m.hwnd, show ? SW_SHOWNA : SW_HIDE);
    }
  }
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
    Surface s{bufferDc_, bufferBits_, w, h};
    STARTUP_STEP("back buffer");
    PaintForm(*form_, s);
    STARTUP_STEP("form painted into the back buffer");
    BitBlt(dc, 0, 0, w, h, bufferDc_, 0, 0, SRCCOPY);
  }
  EndPaint(hwnd_, &ps);
  STARTUP_DONE();
  if (!iconsSet_) {
    iconsSet_ = true;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd_, GWLP_HINSTANCE));
    HICON big = LoadIconW(instance, MAKEINTRESOURCEW(1));
    HICON smallIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
  }
}

// ---- Input ----------------------------------------------------------------------------

WPARAM MainWindow::PreviewKey(WPARAM key) {
  auto* form = form_;
  if (!form || !form->KeyPreview || !form->OnKeyDown) return key;
  uint16_t k = static_cast<uint16_t>(key);
  vcl::TShiftState shift = ShiftFromKeyboard();
  vcl::Application().Dispatch([&] { form->OnKeyDown(form, k, shift); });
  return k;
}

void MainWindow::SetPointerCursor(vcl::TControl* control) {
  LPCSTR id = IDC_ARROW;
  if (control && control->Cursor == vcl::crHandPoint) id = IDC_HAND;
  ::SetCursor(LoadCursorA(nullptr, id));
}

void MainWindow::UpdateHint(int x, int y) {
  if (!router_) return;
  vcl::TControl* c = router_->ControlAt(x, y);
  vcl::TControl* hinted = c && c->ShowHint && !c->Hint.empty() ? c : nullptr;
  std::string text = hinted ? hinted->Hint : std::string();
  if (hinted == hintControl_ && text == hintText_) return;
  if (!tooltip_ && (!hinted || !MakeTooltip())) return;
  hintControl_ = hinted;
  hintText_ = text;
  SendMessageW(tooltip_, TTM_POP, 0, 0);
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = hwnd_;
  ti.uId = kHintToolId;
  if (hinted)
    ti.rect = RECT{hinted->FormLeft(), hinted->FormTop(), hinted->FormLeft() + hinted->Width(),
                   hinted->FormTop() + hinted->Height()};
  SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
  WideText w = Widen(text);
  ti.lpszText = const_cast<wchar_t*>(w.c_str());
  SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  // The tooltip saw this move before the tool took its new place; without a
  // second look the hint would wait for the next move.
  if (hinted) {
    MSG relay{hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(x, y), 0, {0, 0}};
    SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
  }
}

LRESULT CALLBACK MainWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  MainWindow* self = g_window;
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
      if (LOWORD(wp) == WA_INACTIVE) {
        focusBeforeDeactivation_ = nullptr;
        for (const MemoWindow& m : memos_)
          if (GetFocus() == m.hwnd) focusBeforeDeactivation_ = m.hwnd;
      } else if (!HIWORD(wp) && focusBeforeDeactivation_ && IsWindowVisible(focusBeforeDeactivation_)) {
        ::SetFocus(focusBeforeDeactivation_);
        return 0;
      }
      break;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_APP_SYNC:
      syncPosted_ = false;
      Sync();
      return 0;
    case WM_MOUSEMOVE:
      if (router_) router_->MouseMove(ShiftFromMouse(wp), x, y);
      if (hwnd_) UpdateHint(x, y);
      Sync();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      vcl::TMouseButton b = msg == WM_LBUTTONDOWN ? vcl::mbLeft : msg == WM_RBUTTONDOWN ? vcl::mbRight : vcl::mbMiddle;
      if (b == vcl::mbLeft) SetCapture(hwnd);
      if (router_) router_->MouseDown(b, ShiftFromMouse(wp), x, y);
      Sync();
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      vcl::TMouseButton b = msg == WM_LBUTTONUP ? vcl::mbLeft : msg == WM_RBUTTONUP ? vcl::mbRight : vcl::mbMiddle;
      if (router_) router_->MouseUp(b, ShiftFromMouse(wp), x, y);
      // The click may have closed the window.
      if (b == vcl::mbLeft && hwnd_ && GetCapture() == hwnd_) ReleaseCapture();
      Sync();
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lp) != hwnd && router_) router_->CancelCapture();
      return 0;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wp) == hwnd && LOWORD(lp) == HTCLIENT && router_) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(hwnd, &p);
        vcl::TControl* c = router_->Captured() ? router_->Captured() : router_->ControlAt(p.x, p.y);
        SetPointerCursor(c);
        return TRUE;
      }
      break;
    case WM_KEYDOWN:
      PreviewKey(wp);
      Sync();
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 and Alt+Space still reach the system after the form saw the key.
      if (PreviewKey(wp) == 0 || !hwnd_) return 0;
      Sync();
      break;
    case WM_TIMER: {
      if (ticksStopped_) return 0;
      for (auto& entry : timers_)
        if (entry.second.id == wp) {
          if (entry.second.running) entry.first->Tick();
          break;
        }
      Sync();
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      for (MemoWindow& m : memos_)
        if (reinterpret_cast<HWND>(lp) == m.hwnd && m.brush) {
          HDC dc = reinterpret_cast<HDC>(wp);
          SetTextColor(dc, ColorRef(m.memo->Font().Color));
          SetBkColor(dc, ColorRef(m.color));
          return reinterpret_cast<LRESULT>(m.brush);
        }
      break;
    case WM_CLOSE:
      // The system menu, the task bar and Alt+F4 close as Exit does.
      CloseMainWindow();
      return 0;
    case WM_DESTROY:
      for (auto& entry : timers_) KillTimer(hwnd, entry.second.id);
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      for (MemoWindow& m : memos_)
        if (m.brush) DeleteObject(m.brush);
      memos_.clear();
      tooltip_ = nullptr;
      hwnd_ = nullptr;
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

void MainWindow::PaintHoles(const MemoWindow& m) {
  if (m.holes.empty() || !bufferDc_ || !hwnd_) return;
  HDC dc = GetDC(hwnd_);
  for (const RECT& r : m.holes)
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, bufferDc_, r.left, r.top, SRCCOPY);
  ReleaseDC(hwnd_, dc);
}

LRESULT CALLBACK MainWindow::MemoProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data) {
  const Subclassing& subclassing = Comctl32Subclassing();
  const auto* entry = reinterpret_cast<const MemoWindow*>(data);
  MainWindow* self = entry->owner;
  vcl::TMemo* memo = entry->memo;
  if (msg == WM_NCDESTROY) {
    subclassing.remove(hwnd, MemoProc, id);
    return subclassing.def(hwnd, msg, wp, lp);
  }
  switch (msg) {
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND: {
      // Wine's edit control paints its whole rectangle, its window region
      // notwithstanding; what lies above it is drawn again on top.
      LRESULT r = subclassing.def(hwnd, msg, wp, lp);
      self->PaintHoles(*entry);
      return r;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Key preview: the form sees the key first; the edit then gets it too
      // unless the handler consumed it or closed the window meanwhile.
      wp = self->PreviewKey(wp);
      if (wp == 0 || !IsWindow(hwnd)) return 0;
      break;
    case WM_MOUSEMOVE: {
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      MapWindowPoints(hwnd, self->hwnd_, &p, 1);
      if (self->router_) self->router_->MouseMove(ShiftFromMouse(wp), p.x, p.y);
      self->Sync();
      if (!IsWindow(hwnd)) return 0;
      break;
    }
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT) {
        self->SetPointerCursor(memo);
        return TRUE;
      }
      break;
  }
  return subclassing.def(hwnd, msg, wp, lp);
}

}  // namespace win32
