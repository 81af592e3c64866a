#include "win32/Win32Memo.h"

#include "win32/Renderer.h"
#include "win32/Win32Text.h"
#include "win32/Win32Window.h"

#include <commctrl.h>
#include <windowsx.h>

namespace win32 {

namespace {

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

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!EqualRect(&a[i], &b[i])) return false;
  return true;
}

// A component's box in the main window's device pixels.
RECT DeviceBox(const vcl::TControl& c, const platform::DisplayScale& s) {
  return RECT{s.ToDevice(c.FormLeft()), s.ToDevice(c.FormTop()), s.ToDevice(c.FormLeft() + c.Width()),
              s.ToDevice(c.FormTop() + c.Height())};
}

}  // namespace

std::vector<RECT> CoveringRects(const vcl::TControl& c, const platform::DisplayScale& s) {
  const RECT box = DeviceBox(c, s);
  std::vector<RECT> out;
  for (const vcl::TControl* level = &c; level->Parent(); level = level->Parent()) {
    bool above = false;
    for (const vcl::TControl* sibling : level->Parent()->Controls()) {
      if (sibling == level) { above = true; continue; }
      if (!above || !sibling->IsWindowed() || !sibling->Showing()) continue;
      const RECT r = DeviceBox(*sibling, s);
      RECT overlap;
      if (IntersectRect(&overlap, &r, &box)) out.push_back(overlap);
    }
  }
  return out;
}

HWND CreateMemoEdit(HWND parent, const vcl::TMemo& memo) {
  DWORD style = WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
  if (memo.ReadOnly) style |= ES_READONLY;
  if (!memo.WordWrap) style |= ES_AUTOHSCROLL;
  return CreateWindowExW(0, L"EDIT", L"", style, 0, 0, 0, 0, parent, nullptr,
                         reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
}

void MemoWindows::Collect(vcl::TForm& form) {
  for (vcl::TControl* c : form.AllControls())
    if (auto* memo = dynamic_cast<vcl::TMemo*>(c)) {
      Record m;
      m.owner = this;
      m.memo = memo;
      memos_.push_back(m);
    }
}

bool MemoWindows::MakeWindow(Record& m) {
  m.hwnd = CreateMemoEdit(window_.Handle(), *m.memo);
  if (!m.hwnd) return false;
  // Without the subclassing the edit still shows the text, only without key
  // preview and pointer feedback.
  const Subclassing& subclassing = Comctl32Subclassing();
  if (subclassing.set) subclassing.set(m.hwnd, MemoProc, 0, reinterpret_cast<DWORD_PTR>(&m));
  return true;
}

void MemoWindows::Sync() {
  for (Record& m : memos_) SyncOne(m);
}

void MemoWindows::SyncOne(Record& m) {
  vcl::TMemo* memo = m.memo;
  if (!m.hwnd && (!memo->Showing() || !MakeWindow(m))) return;
  const platform::DisplayScale& scale = window_.Scale();
  RECT r = DeviceBox(*memo, scale);
  if (!m.placed || !EqualRect(&r, &m.rect)) {
    m.placed = true;
    m.rect = r;
    SetWindowPos(m.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  HFONT font = FontFor(memo->Font().Description(), scale);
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
  std::vector<RECT> holes = memo->Showing() ? CoveringRects(*memo, scale) : std::vector<RECT>();
  if (!SameRects(holes, m.holes) || m.holesStale) {
    m.holesStale = false;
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
    InvalidateRect(window_.Handle(), &r, FALSE);
  }
  bool show = memo->Showing();
  if (show != m.shown) {
    m.shown = show;
    if (!show && GetFocus() == m.hwnd) ::SetFocus(window_.Handle());
    ShowWindow(m.hwnd, show ? SW_SHOWNA : SW_HIDE);
  }
}

bool MemoWindows::Focus(const platform::IFocusTarget* target) {
  for (const Record& m : memos_)
    if (m.memo == target) {
      if (IsWindowVisible(m.hwnd)) ::SetFocus(m.hwnd);
      return true;
    }
  return false;
}

void MemoWindows::RememberFocus() {
  focusBeforeDeactivation_ = nullptr;
  for (const Record& m : memos_)
    if (GetFocus() == m.hwnd) focusBeforeDeactivation_ = m.hwnd;
}

bool MemoWindows::RestoreFocus() {
  if (!focusBeforeDeactivation_ || !IsWindowVisible(focusBeforeDeactivation_)) return false;
  ::SetFocus(focusBeforeDeactivation_);
  return true;
}

HBRUSH MemoWindows::Colors(HWND edit, HDC dc) {
  for (Record& m : memos_)
    if (edit == m.hwnd && m.brush) {
      SetTextColor(dc, ColorRef(m.memo->Font().Color));
      SetBkColor(dc, ColorRef(m.color));
      return m.brush;
    }
  return nullptr;
}

void MemoWindows::Rescaled() {
  for (Record& m : memos_) {
    m.placed = false;
    m.font = nullptr;
    m.holesStale = true;
  }
}

void MemoWindows::WindowGone() {
  for (Record& m : memos_)
    if (m.brush) DeleteObject(m.brush);
  memos_.clear();
}

void MemoWindows::PaintHoles(const Record& m) {
  HWND hwnd = window_.Handle();
  HDC frame = window_.BackBuffer();
  if (m.holes.empty() || !frame || !hwnd) return;
  HDC dc = GetDC(hwnd);
  for (const RECT& r : m.holes)
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, frame, r.left, r.top, SRCCOPY);
  ReleaseDC(hwnd, dc);
}

LRESULT CALLBACK MemoWindows::MemoProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data) {
  const Subclassing& subclassing = Comctl32Subclassing();
  const auto* entry = reinterpret_cast<const Record*>(data);
  MemoWindows* self = entry->owner;
  vcl::TMemo* memo = entry->memo;
  MainWindow& window = self->window_;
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
      wp = window.Input().PreviewKey(wp);
      if (wp == 0 || !IsWindow(hwnd)) return 0;
      // Tab and the page keys leave the memo; it keeps every other key.
      if (msg == WM_KEYDOWN && window.FocusKey(wp, true, memo)) {
        window.Sync();
        return 0;
      }
      break;
    case WM_CHAR:
      // The Tab that moved the focus away must not reach the edit as well.
      if (wp == '\t') return 0;
      break;
    case WM_MOUSEMOVE: {
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      MapWindowPoints(hwnd, window.Handle(), &p, 1);
      window.Input().MouseMove(wp, p.x, p.y);
      window.Sync();
      if (!IsWindow(hwnd)) return 0;
      break;
    }
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT) {
        window.Input().SetPointerCursor(memo);
        return TRUE;
      }
      break;
  }
  return subclassing.def(hwnd, msg, wp, lp);
}

}  // namespace win32
