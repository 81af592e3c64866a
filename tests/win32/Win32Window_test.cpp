// The main window against the real window system: timers, modal waits,
// key preview, the memo's edit window, pointer routing and the window's place.
#include "win32/Win32Window.h"

#include <gtest/gtest.h>

#include <functional>

#include <commctrl.h>
#include <oleacc.h>

#include "platform/DisplayScale.h"
#include "platform/LauncherContext.h"
#include "vcl/KeyboardAccess.h"
#include "win32/FrontEndState.h"
#include "win32/Win32Text.h"

using namespace vcl;

namespace {

std::wstring TextOf(HWND h) {
  wchar_t buffer[1024];
  int n = GetWindowTextW(h, buffer, 1024);
  return std::wstring(buffer, n);
}

BOOL CALLBACK FindDialog(HWND h, LPARAM lp) {
  wchar_t cls[16];
  GetClassNameW(h, cls, 16);
  if (wcscmp(cls, L"#32770") == 0 && IsWindowVisible(h)) {
    *reinterpret_cast<HWND*>(lp) = h;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK FindTooltip(HWND h, LPARAM lp) {
  wchar_t cls[64];
  GetClassNameW(h, cls, 64);
  if (_wcsicmp(cls, TOOLTIPS_CLASSW) != 0) return TRUE;
  *reinterpret_cast<HWND*>(lp) = h;
  return FALSE;
}

// The text of a message box: its static child with text (the icon has none).
BOOL CALLBACK FindStaticText(HWND h, LPARAM lp) {
  wchar_t cls[16];
  GetClassNameW(h, cls, 16);
  if (_wcsicmp(cls, L"Static") == 0 && GetWindowTextLengthW(h) > 0)
    *reinterpret_cast<std::wstring*>(lp) = TextOf(h);
  return TRUE;
}

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.ProvideServices(platform::Sys());
    form_ = std::make_unique<TForm>("F");
    form_->SetCaption("Trelvan \xC1");
    form_->SetBounds(100, 120, 200, 150);
    memo_ = form_->Make<TMemo>("Memo", form_.get());
    memo_->SetBounds(10, 10, 100, 60);
    image_ = form_->Make<TImage>("Img", form_.get());
    image_->SetBounds(120, 80, 20, 20);
    timer_ = form_->MakeNonVisual<TTimer>("T");
    timer_->OnTimer = [this](TObject*) {
      ++ticks_;
      if (onTick_) onTick_();
    };
  }
  void TearDown() override {
    // The system window goes first so that no message reaches a form that is gone.
    win32::ResetFrontEndState();
    form_.reset();
  }
  void Create() { ASSERT_TRUE(window_.Create(GetModuleHandleW(nullptr), form_.get())); }
  // Dispatches messages for ms milliseconds.
  void Pump(DWORD ms) {
    DWORD end = GetTickCount() + ms;
    while (static_cast<int32_t>(end - GetTickCount()) > 0) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      Sleep(5);
    }
  }
  bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000) {
    DWORD end = GetTickCount() + timeoutMs;
    while (!done() && static_cast<int32_t>(end - GetTickCount()) > 0) Pump(10);
    return done();
  }
  HWND MemoWindow() const { return FindWindowExW(window_.Handle(), nullptr, L"EDIT", nullptr); }
  // The visible dialog (message box or open dialog) of this thread, if any.
  static HWND ModalDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&found));
    return found;
  }

  win32::MainWindow window_;
  std::unique_ptr<TForm> form_;
  TMemo* memo_ = nullptr;
  TImage* image_ = nullptr;
  TTimer* timer_ = nullptr;
  int ticks_ = 0;
  std::function<void()> onTick_;
};

// The front end's state is the current launcher context's: a window made
// while a context with a state of its own is current registers there, and
// the process's own state never sees it.
TEST_F(Win32WindowTest, TheWindowRegistersInTheCurrentContextsFrontEnd) {
  win32::FrontEndState* const process = &win32::FrontEnd();
  win32::FrontEndState own;
  platform::TLauncherContext context = platform::CurrentContext();
  context.frontEnd = &own;
  {
    const platform::ContextScope scope(context);
    EXPECT_EQ(&win32::FrontEnd(), &own);
    Create();
    EXPECT_EQ(own.window, &window_);
    EXPECT_EQ(process->window, nullptr);
    win32::ResetFrontEndState();
    EXPECT_EQ(own.window, nullptr);
  }
  EXPECT_EQ(&win32::FrontEnd(), process);
  EXPECT_EQ(process->window, nullptr);
}

TEST_F(Win32WindowTest, TimersTickOnlyWhileOnAndOnlyOnceTheWindowExists) {
  timer_->SetInterval(40);
  timer_->SetEnabled(true);
  Pump(200);
  EXPECT_EQ(ticks_, 0) << "switched on during start-up: counts from the window's showing";
  Create();
  EXPECT_TRUE(PumpUntil([&] { return ticks_ >= 3; })) << "fires again and again";
  timer_->SetEnabled(false);
  Pump(50);
  ticks_ = 0;
  Pump(250);
  EXPECT_EQ(ticks_, 0);
  timer_->SetEnabled(true);
  EXPECT_TRUE(PumpUntil([&] { return ticks_ >= 1; })) << "switched on again with the kept interval";
}

TEST_F(Win32WindowTest, ANewIntervalRestartsTheCountdown) {
  Create();
  timer_->SetInterval(400);
  timer_->SetEnabled(true);
  Pump(250);
  timer_->SetInterval(401);
  Pump(250);
  // Without the restart the first tick would have come at 400 ms.
  EXPECT_EQ(ticks_, 0);
  EXPECT_TRUE(PumpUntil([&] { return ticks_ >= 1; }));
}

TEST_F(Win32WindowTest, AnIntervalOfZeroNeverTicks) {
  Create();
  timer_->SetInterval(0);
  timer_->SetEnabled(true);
  Pump(300);
  EXPECT_EQ(ticks_, 0);
}

TEST_F(Win32WindowTest, TerminatingTheLoopStopsTicksAndEndsRun) {
  Create();
  timer_->SetInterval(20);
  timer_->SetEnabled(true);
  ASSERT_TRUE(PumpUntil([&] { return ticks_ >= 1; }));
  window_.TerminateEventLoop();
  int before = ticks_;
  window_.Run();  // returns at the quit message
  Pump(200);
  EXPECT_EQ(ticks_, before);
}

TEST_F(Win32WindowTest, TicksRunInsideMessageBoxesAndBoxTextsAreDecoded) {
  Create();
  std::wstring text, caption;
  int ticksInBox = 0;
  bool inBox = false;
  onTick_ = [&] {
    if (!inBox) return;
    if (++ticksInBox < 3) return;
    HWND box = ModalDialog();
    if (!box) return;
    caption = TextOf(box);
    EnumChildWindows(box, FindStaticText, reinterpret_cast<LPARAM>(&text));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  };
  timer_->SetInterval(30);
  timer_->SetEnabled(true);
  inBox = true;
  int answer = platform::Sys().boxes->ShowMessageBox("\xC1\xED\xE1\xF0\xE1\xF1\xE1\xE3\xF9\xE3\xDE", "\xB8\xEE\xEF\xE4\xEF\xF2", 0x10);
  inBox = false;
  EXPECT_EQ(answer, IDOK);
  EXPECT_GE(ticksInBox, 3);
  EXPECT_EQ(text, L"\x0391\x03BD\x03B1\x03C0\x03B1\x03C1\x03B1\x03B3\x03C9\x03B3\x03AE");
  EXPECT_EQ(caption, L"\x0388\x03BE\x03BF\x03B4\x03BF\x03C2");
}

TEST_F(Win32WindowTest, OpenDialogRunsWithTicksAndAcceptsTypedNamesOfMissingFiles) {
  Create();
  char tmp[MAX_PATH];
  GetTempPathA(MAX_PATH, tmp);
  const std::string folder = std::string(tmp) + "w32dlg" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  char cwd[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, cwd);
  struct Case {
    const char* what;
    bool confirm;
  };
  for (const Case c : {Case{"cancel", false}, Case{"typed missing file", true}}) {
    SCOPED_TRACE(c.what);
    bool answered = false;
    onTick_ = [&] {
      HWND dlg = answered ? nullptr : ModalDialog();
      if (!dlg) return;
      HWND name = GetDlgItem(dlg, 0x47c);
      if (!name) return;
      answered = true;
      if (c.confirm) {
        SetWindowTextA(name, (folder + "\\typed.mvi").c_str());
        PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDOK)));
      } else {
        PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      }
    };
    timer_->SetInterval(50);
    timer_->SetEnabled(true);
    int index = 2;
    std::string file = "before.avi";
    bool confirmed = platform::Sys().dialog->Execute("Ini (*.ini)|*.ini|Video Files|*.avi;*.mvi", index, file);
    timer_->SetEnabled(false);
    EXPECT_TRUE(answered) << "the tick ran inside the dialog";
    EXPECT_EQ(confirmed, c.confirm);
    if (c.confirm) {
      EXPECT_EQ(index, 2);
      EXPECT_EQ(_stricmp(file.c_str(), (folder + "\\typed.mvi").c_str()), 0) << file;
      char now[MAX_PATH];
      GetCurrentDirectoryA(MAX_PATH, now);
      EXPECT_EQ(_stricmp(now, folder.c_str()), 0) << now;
    } else {
      EXPECT_EQ(index, 2);
      EXPECT_EQ(file, "before.avi");
    }
  }
  SetCurrentDirectoryA(cwd);
  RemoveDirectoryA(folder.c_str());
}

TEST_F(Win32WindowTest, KeysReachTheFormFirstWhereverTheFocusIs) {
  std::vector<uint16_t> seen;
  bool consumeEnd = false;
  form_->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) {
    seen.push_back(key);
    if (consumeEnd && key == VK_END) key = 0;
  };
  memo_->SetText("abc");
  Create();
  HWND memo = MemoWindow();
  ASSERT_NE(memo, nullptr);
  memo_->SetFocus();
  SendMessageW(window_.Handle(), WM_KEYDOWN, VK_F3, 0);
  SendMessageW(memo, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(seen, (std::vector<uint16_t>{VK_F3, VK_ESCAPE}));
  // The key goes on to the focused edit unless the form's handler consumed it.
  for (bool consume : {true, false}) {
    consumeEnd = consume;
    SendMessageW(memo, EM_SETSEL, 0, 0);
    SendMessageW(memo, WM_KEYDOWN, VK_END, 0);
    DWORD caret = 0;
    SendMessageW(memo, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    EXPECT_EQ(caret, consume ? 0u : 3u) << "consumed " << consume;
  }
}

TEST_F(Win32WindowTest, TheMemoFollowsItsComponent) {
  Create();
  HWND memo = MemoWindow();
  ASSERT_NE(memo, nullptr);
  memo_->SetText("\xC1 one\ntwo\rthree");
  memo_->SetBounds(20, 30, 80, 40);
  window_.Sync();
  EXPECT_EQ(TextOf(memo), L"\x0391 one\r\ntwo\r\nthree");
  RECT r;
  GetWindowRect(memo, &r);
  MapWindowPoints(nullptr, window_.Handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 80);
  EXPECT_EQ(r.bottom - r.top, 40);
  EXPECT_TRUE(IsWindowVisible(memo));
  // Read-only: typing changes nothing.
  SendMessageW(memo, WM_CHAR, L'x', 0);
  EXPECT_EQ(TextOf(memo), L"\x0391 one\r\ntwo\r\nthree");
  memo_->SetFocus();
  EXPECT_EQ(GetFocus(), memo);
  memo_->Hide();
  window_.Sync();
  EXPECT_FALSE(IsWindowVisible(memo));
  EXPECT_NE(GetFocus(), memo) << "a hidden memo gives the focus back";
}

// A windowed component stacked above the memo (as PanelPlay lies over the
// open description after F3) is painted by the main window; the memo's edit
// window must leave its place open, for the eye and for the pointer.
TEST_F(Win32WindowTest, ComponentsStackedAboveTheMemoShowAndTakeThePointer) {
  TPanel* panel = form_->Make<TPanel>("Panel", form_.get());  // later: above the memo
  panel->SetBounds(80, 20, 19, 15);
  panel->SetColor(RGB(200, 30, 40));
  int clicks = 0;
  panel->OnClick = [&](TObject*) { ++clicks; };
  memo_->SetText("Long enough text for a scroll bar\n2\n3\n4\n5\n6\n7\n8\n9");
  memo_->Show();
  Create();
  Pump(200);
  HWND h = window_.Handle();
  auto windowAt = [&](int x, int y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    return WindowFromPoint(p);
  };
  auto screenPixel = [&](int x, int y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    HDC dc = GetDC(nullptr);
    COLORREF c = GetPixel(dc, p.x, p.y);
    ReleaseDC(nullptr, dc);
    return c;
  };
  EXPECT_EQ(windowAt(89, 27), h) << "the panel's place belongs to the main window";
  EXPECT_EQ(windowAt(40, 50), MemoWindow()) << "the rest of the memo is still the edit window";
  EXPECT_EQ(screenPixel(89, 27), RGB(200, 30, 40));
  // The edit window paints itself again (as it does on focus or text changes).
  RedrawWindow(MemoWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  Pump(100);
  EXPECT_EQ(screenPixel(89, 27), RGB(200, 30, 40));
  SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(89, 27));
  SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(89, 27));
  EXPECT_EQ(clicks, 1);

  // Once the panel moves off the memo, the edit window is whole again.
  panel->SetTop(100);
  window_.Sync();
  Pump(100);
  EXPECT_EQ(windowAt(89, 27), MemoWindow());
}

// The pointer's shape comes from the component under it (the hand over
// links, the arrow over the memo's text); the hint follows the pointer.
TEST_F(Win32WindowTest, PointerShapeAndHintFollowTheComponentUnderThePointer) {
  image_->Cursor = crHandPoint;
  image_->Hint = "Trelvan Mirovex Autorun v2.0 RC2";
  image_->ShowHint = true;
  memo_->Cursor = crArrow;
  memo_->Show();
  Create();
  Pump(100);
  HWND h = window_.Handle();
  HCURSOR hand = LoadCursorA(nullptr, IDC_HAND), arrow = LoadCursorA(nullptr, IDC_ARROW);
  auto shapeAt = [&](HWND target, int x, int y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    SetCursorPos(p.x, p.y);
    SetCursor(nullptr);
    SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  };
  EXPECT_EQ(shapeAt(h, 125, 85), hand) << "over the image";
  EXPECT_EQ(shapeAt(h, 180, 130), arrow) << "over the bare window";
  EXPECT_EQ(shapeAt(MemoWindow(), 40, 40), arrow) << "over the memo, not the text cursor";

  // The tooltip is made when a hint is first due.
  HWND tip = nullptr;
  SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(180, 130));
  EnumThreadWindows(GetCurrentThreadId(), FindTooltip, reinterpret_cast<LPARAM>(&tip));
  EXPECT_EQ(tip, nullptr);
  SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(125, 85));
  EnumThreadWindows(GetCurrentThreadId(), FindTooltip, reinterpret_cast<LPARAM>(&tip));
  ASSERT_NE(tip, nullptr);
  auto hintText = [&]() {
    wchar_t text[256] = L"";
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = h;
    ti.uId = 1;
    ti.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&ti));
    return std::wstring(text);
  };
  SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(125, 85));
  EXPECT_EQ(hintText(), L"Trelvan Mirovex Autorun v2.0 RC2");
  SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(180, 130));
  EXPECT_EQ(hintText(), L"") << "no hint away from it";
  image_->ShowHint = false;
  SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(125, 85));
  EXPECT_EQ(hintText(), L"") << "a hint that is not to be shown";
}

TEST_F(Win32WindowTest, TheWindowIsBorderlessAndFollowsTheFormsPlaceAndCaption) {
  Create();
  HWND h = window_.Handle();
  RECT w, c;
  GetWindowRect(h, &w);
  GetClientRect(h, &c);
  EXPECT_EQ(w.left, 100);
  EXPECT_EQ(w.top, 120);
  EXPECT_EQ(c.right, 200) << "no frame: the client area is the whole window";
  EXPECT_EQ(c.bottom, 150);
  EXPECT_EQ(w.right - w.left, 200);
  EXPECT_TRUE(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_EQ(TextOf(h), L"Trelvan \x0391");
  form_->SetTop(90);
  form_->SetLeft(60);
  form_->SetCaption("Other");
  Pump(100);  // the changes arrive as invalidations and are applied once
  GetWindowRect(h, &w);
  EXPECT_EQ(w.left, 60);
  EXPECT_EQ(w.top, 90);
  EXPECT_EQ(TextOf(h), L"Other");
}

TEST_F(Win32WindowTest, PointerEventsAreRoutedWithCapture) {
  std::vector<std::string> log;
  image_->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int x, int y) {
    log.push_back("down" + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  image_->OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
    log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  };
  image_->OnClick = [&](TObject*) { log.push_back("click"); };
  memo_->OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
    log.push_back("memo " + std::to_string(x) + "," + std::to_string(y));
  };
  memo_->Show();
  Create();
  HWND h = window_.Handle();
  SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(125, 85));
  EXPECT_EQ(GetCapture(), h);
  SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 140));  // outside, still captured
  SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(130, 90));
  EXPECT_NE(GetCapture(), h);
  SendMessageW(h, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(121, 81));
  EXPECT_NE(GetCapture(), h) << "only the left button captures";
  SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(125, 85));
  SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));  // released elsewhere: no click
  SendMessageW(MemoWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 3));
  EXPECT_EQ(log, (std::vector<std::string>{"down0 5,5", "move -100,60", "click", "down1 1,1", "down0 5,5",
                                           "memo 2,3"}));
}

// A move to a monitor of another density: the window takes the place the
// system suggests at the design's size times the new density, and the
// pointer, the memo and later moves of the form follow that density.
TEST_F(Win32WindowTest, ANewDensityLaysTheWindowOutAgainAtTheSuggestedPlace) {
  int clicks = 0;
  image_->OnClick = [&](TObject*) { ++clicks; };
  memo_->Show();
  TLabel* label = form_->Make<TLabel>("Label", form_.get());
  label->SetCaption("Launch Movie");
  label->SetAutoSize(true);
  const int width96 = label->Width();
  int densityChanges = 0;
  form_->OnAfterMonitorDpiChanged = [&](TObject*) { ++densityChanges; };
  Create();
  HWND h = window_.Handle();
  struct Case {
    int dpi;
    RECT suggested;
    int formLeft, formTop;  // design pixels
    RECT memo;              // device pixels in the client area
    POINT onImage, besideImage;
  };
  const Case cases[] = {
      {192, {300, 241, 0, 0}, 150, 120, {20, 20, 220, 140}, {250, 170}, {239, 170}},
      {144, {451, 181, 0, 0}, 300, 120, {15, 15, 165, 105}, {181, 121}, {179, 121}},
      {96, {100, 120, 0, 0}, 100, 120, {10, 10, 110, 70}, {120, 80}, {119, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " dpi");
    SendMessageW(h, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), reinterpret_cast<LPARAM>(&c.suggested));
    Pump(50);
    EXPECT_EQ(window_.PixelsPerInch(), c.dpi);
    EXPECT_EQ(densityChanges, &c - cases + 1) << "the form decodes its pictures again";
    RECT w, m;
    GetWindowRect(h, &w);
    EXPECT_EQ(w.left, c.suggested.left) << "the system's place, not the design pixel's";
    EXPECT_EQ(w.top, c.suggested.top);
    EXPECT_EQ(w.right - w.left, platform::DisplayScale(c.dpi).ToDevice(200));
    EXPECT_EQ(w.bottom - w.top, platform::DisplayScale(c.dpi).ToDevice(150));
    EXPECT_EQ(form_->Left(), c.formLeft);
    EXPECT_EQ(form_->Top(), c.formTop);
    EXPECT_EQ(form_->Width(), 200) << "the design keeps its pixels";
    GetWindowRect(MemoWindow(), &m);
    MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&m), 2);
    EXPECT_EQ(m.left, c.memo.left);
    EXPECT_EQ(m.top, c.memo.top);
    EXPECT_EQ(m.right, c.memo.right);
    EXPECT_EQ(m.bottom, c.memo.bottom);
    // The caption measured again with the font at the new density, in the
    // design's pixels: about as wide as at 96 dpi.
    EXPECT_GE(label->Width() * 10, width96 * 8);
    EXPECT_LE(label->Width() * 10, width96 * 12);
    // The image's first device column takes the click, the one before it not.
    for (POINT p : {c.besideImage, c.onImage}) {
      SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
      SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    EXPECT_EQ(clicks, 1);
    clicks = 0;
  }
  // A later move of the form is mapped at the density in force.
  SendMessageW(h, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&cases[1].suggested));
  form_->SetLeft(301);
  Pump(100);
  RECT w;
  GetWindowRect(h, &w);
  EXPECT_EQ(w.left, 452);  // 301 * 1.5 = 451.5
}

TEST_F(Win32WindowTest, ClosingDestroysTheWindowAndEndsTheLoop) {
  for (bool bySystem : {false, true}) {
    SCOPED_TRACE(bySystem ? "WM_CLOSE" : "CloseMainWindow");
    Create();
    HWND h = window_.Handle();
    if (bySystem) SendMessageW(h, WM_CLOSE, 0, 0);
    else window_.CloseMainWindow();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(window_.Handle(), nullptr);
    window_.Run();  // returns at once
    window_.Invalidate();  // late changes of the components find no window and do no harm
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {}
  }
}

TEST_F(Win32WindowTest, MeasuresTextBeforeTheWindowExists) {
  TFont regular, large;
  large.Height = -30;
  platform::TextSize word = window_.MeasureText(regular.Description(), "WWWW");
  platform::TextSize empty = window_.MeasureText(regular.Description(), "");
  EXPECT_GT(word.cx, 0);
  EXPECT_GT(word.cy, 0);
  EXPECT_EQ(empty.cx, 0);
  EXPECT_EQ(empty.cy, word.cy) << "an empty caption keeps one line's height";
  EXPECT_GE(window_.MeasureText(large.Description(), "WWWW").cy, 30) << "measured with the given font";
  EXPECT_GT(window_.MeasureText(regular.Description(), "WWWWWWWW").cx, word.cx);
}

}  // namespace

TEST_F(Win32WindowTest, TheMemoGetsTheFocusBackWhenTheWindowIsActivatedAgain) {
  Create();
  ShowWindow(window_.Handle(), SW_SHOW);
  HWND memo = MemoWindow();
  ASSERT_NE(memo, nullptr);
  SetActiveWindow(window_.Handle());
  memo_->SetFocus();
  ASSERT_EQ(GetFocus(), memo);
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  SetActiveWindow(other);
  Pump(50);
  EXPECT_NE(GetFocus(), memo);
  SetActiveWindow(window_.Handle());
  Pump(50);
  EXPECT_EQ(GetFocus(), memo);
  DestroyWindow(other);

  // A memo hidden meanwhile does not take the focus back.
  SetActiveWindow(window_.Handle());
  memo_->SetFocus();
  other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  SetActiveWindow(other);
  memo_->Hide();
  window_.Sync();
  SetActiveWindow(window_.Handle());
  Pump(50);
  EXPECT_EQ(GetFocus(), window_.Handle());
  DestroyWindow(other);
}

namespace {

// A keyboard focus that takes Tab, Enter and Space and keeps its cue on the
// form's image.
class FakeKeys : public vcl::TKeyboardAccess {
 public:
  bool KeyDown(uint16_t key, TShiftState, const TControl* keyWindow) override {
    log.push_back("down " + std::to_string(key) + (keyWindow ? " in " + keyWindow->Name : ""));
    return key == kKeyTab || key == kKeyReturn || key == kKeySpace;
  }
  bool KeyUp(uint16_t key, TShiftState) override {
    log.push_back("up " + std::to_string(key));
    return false;
  }
  void Revalidate() override {}
  std::vector<TAccessibleElement> Elements() const override { return elements; }
  int FocusedId() const override { return 1; }
  TRect FocusCue() const override { return cue; }
  bool DoDefaultAction(int id) override {
    log.push_back("action " + std::to_string(id));
    return true;
  }
  bool Focus(int) override { return false; }
  void ControlFocused(const TControl*) override {}
  TRect cue{120, 80, 140, 100};
  std::vector<TAccessibleElement> elements;
  std::vector<std::string> log;
};

}  // namespace

// The window hands each key to the focus after the form's preview; the
// focus rectangle is drawn only once a key has used the focus, so a viewer
// with the mouse alone sees the form as designed.
TEST_F(Win32WindowTest, KeysReachTheFocusAndItsCueShowsFromTheFirstKeyItTakes) {
  FakeKeys keys;
  form_->KeyboardAccess = &keys;
  std::vector<std::string> previewed;
  form_->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { previewed.push_back(std::to_string(key)); };
  Create();
  HWND h = window_.Handle();
  // The cue's top edge, a dotted line: its pixels as one text.
  auto cuePixel = [&] {
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::string edge;
    for (int x = 120; x < 140; ++x) edge += std::to_string(GetPixel(window_.BackBuffer(), x, 80)) + " ";
    return edge;
  };
  const std::string plain = cuePixel();
  SendMessageW(h, WM_KEYDOWN, VK_F3, 0);
  SendMessageW(h, WM_KEYUP, VK_F3, 0);
  EXPECT_EQ(cuePixel(), plain) << "a key the focus leaves alone shows no cue";
  SendMessageW(h, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_NE(cuePixel(), plain) << "the dotted rectangle on the cue's corner";
  // The system hides the cues again, as when a mouse-driven window asks it to.
  SendMessageW(h, WM_UPDATEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
  EXPECT_EQ(cuePixel(), plain);
  EXPECT_EQ(previewed, (std::vector<std::string>{"114", "9"}));
  EXPECT_EQ(keys.log, (std::vector<std::string>{"down 114", "up 114", "down 9"}));
  form_->KeyboardAccess = nullptr;
}

TEST_F(Win32WindowTest, TheMemoKeepsItsKeysButThoseTheFocusTakes) {
  FakeKeys keys;
  form_->KeyboardAccess = &keys;
  memo_->SetText("one\r\ntwo");
  memo_->Show();
  Create();
  window_.SetFocus(memo_);
  ASSERT_EQ(GetFocus(), MemoWindow());
  SendMessageW(MemoWindow(), WM_KEYDOWN, VK_DOWN, 0);
  SendMessageW(MemoWindow(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(keys.log, (std::vector<std::string>{"down 40 in Memo", "down 9 in Memo"}));
  form_->KeyboardAccess = nullptr;
}

namespace {

// The window's own object, as a screen reader in this process gets it.
IAccessible* AccessibleOf(HWND window) {
  // Our own copy: oleacc exports IID_IAccessible as data.
  static const GUID iid = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  CoInitialize(nullptr);
  IAccessible* object = nullptr;
  if (AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), iid, reinterpret_cast<void**>(&object)) !=
      S_OK)
    return nullptr;
  return object;
}

VARIANT Child(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

LONG StateOf(IAccessible* object, LONG id) {
  VARIANT state;
  VariantInit(&state);
  return object->get_accState(Child(id), &state) == S_OK && state.vt == VT_I4 ? state.lVal : -1;
}

}  // namespace

// A message box or the open dialog disables the window, but its own loop
// still dispatches what was posted to it: a screen reader's default action
// asked for meanwhile is refused, and one posted just before the box came is
// dropped when it arrives inside; the element says it is unavailable while
// the box waits.
TEST_F(Win32WindowTest, DefaultActionsAreRefusedWhileABoxOrTheOpenDialogWaits) {
  FakeKeys keys;
  TAccessibleElement button;
  button.Id = 1;
  button.Role = TAccessibleRole::PushButton;
  button.Name = u"Launch Movie";
  button.Box = TRect{120, 80, 140, 100};
  button.State = asFocusable;
  button.DefaultAction = u"Press";
  keys.elements = {button};
  form_->KeyboardAccess = &keys;
  Create();
  IAccessible* object = AccessibleOf(window_.Handle());
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->accDoDefaultAction(Child(1)), S_OK);
  EXPECT_TRUE(keys.log.empty()) << "the click runs after the call";
  Pump(50);
  EXPECT_EQ(keys.log, (std::vector<std::string>{"action 1"})) << "the window free: the click runs";

  struct Case {
    const char* what;
    bool dialog;      // the open dialog, or else a message box
    bool askedInside;  // asked while the box waits, or else posted before it
  };
  for (const Case c : {Case{"asked in a box", false, true}, Case{"posted before a box", false, false},
                       Case{"asked in the open dialog", true, true},
                       Case{"posted before the open dialog", true, false}}) {
    SCOPED_TRACE(c.what);
    keys.log.clear();
    bool seen = false;
    HRESULT asked = S_OK;
    LONG state = 0, windowState = 0;
    onTick_ = [&] {
      HWND box = seen ? nullptr : ModalDialog();
      if (!box || (c.dialog && !GetDlgItem(box, 0x47c))) return;
      seen = true;
      if (c.askedInside) asked = object->accDoDefaultAction(Child(1));
      state = StateOf(object, 1);
      windowState = StateOf(object, CHILDID_SELF);
      // Posted, so that the box's loop first takes what waits before it.
      PostMessageW(box, WM_COMMAND, c.dialog ? IDCANCEL : IDOK, 0);
    };
    timer_->SetInterval(30);
    timer_->SetEnabled(true);
    if (!c.askedInside) ASSERT_EQ(object->accDoDefaultAction(Child(1)), S_OK);
    if (c.dialog) {
      int index = 1;
      std::string file;
      platform::Sys().dialog->Execute("All (*.*)|*.*", index, file);
    } else {
      platform::Sys().boxes->ShowMessageBox("Launch the movie?", "Trelvan", 0x24);
    }
    timer_->SetEnabled(false);
    Pump(100);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(keys.log.empty()) << keys.log.front();
    if (c.askedInside) EXPECT_EQ(asked, DISP_E_MEMBERNOTFOUND);
    EXPECT_TRUE(state & STATE_SYSTEM_UNAVAILABLE) << std::hex << state;
    EXPECT_FALSE(state & STATE_SYSTEM_FOCUSABLE) << std::hex << state;
    EXPECT_TRUE(windowState & STATE_SYSTEM_UNAVAILABLE) << std::hex << windowState;
  }
  const LONG after = StateOf(object, 1);
  EXPECT_FALSE(after & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_TRUE(after & STATE_SYSTEM_FOCUSABLE);
  object->Release();
  form_->KeyboardAccess = nullptr;
}
