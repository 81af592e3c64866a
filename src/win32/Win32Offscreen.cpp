#include "win32/Win32Offscreen.h"

#include <algorithm>

#include "win32/Win32Memo.h"
#include "win32/Win32Text.h"

namespace win32 {

namespace {

constexpr wchar_t kHostClass[] = L"TrelvanMirovexOffscreenHost";
constexpr uint32_t kUndrawn = 0xFF00FF00;

// A 32-bit top-down DIB section selected into a memory DC, freed with the object.
class Scratch {
 public:
  Scratch(int width, int height) {
    dc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO bmi = TopDown32(width, height);
    void* bits = nullptr;
    bmp_ = CreateDIBSection(dc_, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = SelectObject(dc_, bmp_);
    surface_ = Surface{dc_, static_cast<uint32_t*>(bits), width, height};
  }
  ~Scratch() {
    SelectObject(dc_, old_);
    DeleteObject(bmp_);
    DeleteDC(dc_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  bool Ok() const { return surface_.bits != nullptr; }
  const Surface& Get() const { return surface_; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bmp_ = nullptr;
  HGDIOBJ old_ = nullptr;
  Surface surface_;
};

}  // namespace

OffscreenWindow::OffscreenWindow() = default;

OffscreenWindow::~OffscreenWindow() {
  if (host_) DestroyWindow(host_);
  if (measureDc_) DeleteDC(measureDc_);
}

platform::TextSize OffscreenWindow::MeasureText(const platform::FontDescription& font, const std::string& text) {
  if (!measureDc_) measureDc_ = CreateCompatibleDC(nullptr);
  return TextExtent(measureDc_, font, text);
}

std::vector<uint32_t> OffscreenWindow::Paint(const vcl::TForm& form, std::vector<TextOverflow>* overflows) {
  // Borderless: the window's client area is the form's whole box.
  const int w = std::max(form.Width(), 0), h = std::max(form.Height(), 0);
  std::vector<uint32_t> out(size_t(w) * h);
  if (w == 0 || h == 0) return out;
  Scratch scratch(w, h);
  if (!scratch.Ok()) return out;
  PaintForm(form, scratch.Get(), overflows);
  for (const vcl::TControl* c : form.AllControls())
    if (const auto* memo = dynamic_cast<const vcl::TMemo*>(c); memo && memo->Showing())
      PrintMemo(*memo, scratch.Get());
  GdiFlush();
  for (size_t i = 0; i < out.size(); ++i) out[i] = scratch.Get().bits[i] & 0xFFFFFF;
  return out;
}

LRESULT CALLBACK OffscreenWindow::HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<OffscreenWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if ((msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLOREDIT) && self && self->printing_) {
    // The colours the main window gives a memo's edit window.
    HDC dc = reinterpret_cast<HDC>(wp);
    SetTextColor(dc, ColorRef(self->printing_->Font().Color));
    SetBkColor(dc, ColorRef(self->printing_->Color()));
    return reinterpret_cast<LRESULT>(self->brush_);
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

void OffscreenWindow::PrintMemo(const vcl::TMemo& memo, const Surface& surface) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!host_) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = HostProc;
    wc.hInstance = instance;
    wc.lpszClassName = kHostClass;
    RegisterClassExW(&wc);
    host_ = CreateWindowExW(0, kHostClass, L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, surface.width, surface.height,
                            nullptr, nullptr, instance, nullptr);
    if (!host_) return;
    SetWindowLongPtrW(host_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  const int w = memo.Width(), h = memo.Height();
  if (w <= 0 || h <= 0) return;
  HWND edit = CreateMemoEdit(host_, memo);
  if (!edit) return;
  // In the order in which the window brings a memo's edit window in line.
  SetWindowPos(edit, nullptr, memo.FormLeft(), memo.FormTop(), w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(memo.Font().Description())), TRUE);
  printing_ = &memo;
  brush_ = CreateSolidBrush(ColorRef(memo.Color()));
  SetWindowTextW(edit, Widen(ToCrLf(memo.Text())).c_str());
  ShowWindow(edit, SW_SHOWNA);

  Scratch print(w, h);
  if (print.Ok()) {
    // A part that keeps this mark was not drawn.
    std::fill_n(print.Get().bits, size_t(w) * h, kUndrawn);
    SendMessageW(edit, WM_PRINT, reinterpret_cast<WPARAM>(print.Get().dc),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    PrintScrollBar(edit, print.Get());
    // What the design stacks above the memo shows through its edit window.
    const std::vector<RECT> holes = CoveringRects(memo);
    for (int y = 0; y < h; ++y) {
      const int sy = memo.FormTop() + y;
      if (sy < 0 || sy >= surface.height) continue;
      for (int x = 0; x < w; ++x) {
        const int sx = memo.FormLeft() + x;
        if (sx < 0 || sx >= surface.width) continue;
        const POINT p{sx, sy};
        bool covered = false;
        for (const RECT& r : holes) covered = covered || PtInRect(&r, p);
        if (!covered) surface.bits[sy * surface.width + sx] = print.Get().bits[y * w + x];
      }
    }
  }
  DestroyWindow(edit);
  printing_ = nullptr;
  DeleteObject(brush_);
  brush_ = nullptr;
}

void OffscreenWindow::PrintScrollBar(HWND edit, const Surface& print) {
  RECT client;
  GetClientRect(edit, &client);
  const int x = client.right, w = print.width - x, h = print.height;
  if (w <= 0 || h <= 0) return;
  for (int y = 0; y < h; ++y)
    for (int i = x; i < print.width; ++i)
      if (print.bits[y * print.width + i] != kUndrawn) return;
  // Some systems (Wine) print no non-client area: the edit window's scroll
  // bar is drawn by a scroll bar control in the same state instead. A
  // control draws only while it is visible, so it lies far outside the
  // screen, where no one sees it.
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  if (!GetScrollInfo(edit, SB_VERT, &si)) return;
  SCROLLBARINFO sbi{};
  sbi.cbSize = sizeof sbi;
  const bool unavailable = GetScrollBarInfo(edit, OBJID_VSCROLL, &sbi) && (sbi.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
  HWND bar = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"SCROLLBAR", L"", WS_POPUP | SBS_VERT, -32000,
                             -32000, w, h, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!bar) return;
  SetScrollInfo(bar, SB_CTL, &si, FALSE);
  ShowWindow(bar, SW_SHOWNA);
  Scratch normal(w, h), disabled(w, h);
  if (normal.Ok() && disabled.Ok()) {
    // The scroll bar control paints into the DC that WM_PAINT brings.
    SendMessageW(bar, WM_PAINT, reinterpret_cast<WPARAM>(normal.Get().dc), 0);
    EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH);
    SendMessageW(bar, WM_PAINT, reinterpret_cast<WPARAM>(disabled.Get().dc), 0);
    GdiFlush();
    // An edit window whose text fits shows its arrows as usual over a track
    // without thumb: the arrows of the bar at rest, the track of the
    // disabled one.
    const int arrow = std::min(GetSystemMetrics(SM_CYVSCROLL), h / 2);
    for (int y = 0; y < h; ++y) {
      const bool track = unavailable && y >= arrow && y < h - arrow;
      const uint32_t* from = (track ? disabled : normal).Get().bits + size_t(y) * w;
      std::copy_n(from, w, print.bits + size_t(y) * print.width + x);
    }
  }
  DestroyWindow(bar);
}

void OffscreenWindow::DrawLine(std::vector<uint32_t>& pixels, int width, int height, int x, int y,
                               const vcl::TFont& font, const std::string& text) {
  if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * height) return;
  Scratch scratch(width, height);
  if (!scratch.Ok()) return;
  std::copy(pixels.begin(), pixels.begin() + size_t(width) * height, scratch.Get().bits);
  HDC dc = scratch.Get().dc;
  HGDIOBJ old = SelectObject(dc, FontFor(font.Description()));
  SetTextColor(dc, ColorRef(font.Color));
  SetBkMode(dc, TRANSPARENT);
  RECT rc{x, y, width, height};
  WideText w = Widen(text);
  DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &rc, DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  GdiFlush();
  for (size_t i = 0; i < size_t(width) * height; ++i) pixels[i] = scratch.Get().bits[i] & 0xFFFFFF;
}

}  // namespace win32
