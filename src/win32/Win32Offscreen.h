// The main window drawn without showing it, for the disc checker's pictures:
//  [X] the form   painted by the renderer (PaintForm) into a DIB section of
//                 the form's size (CreateDIBSection), with the texts drawn
//                 beyond their place
//  [X] memos      each showing memo as the window makes it: a real EDIT window
//                 (CreateMemoEdit, WM_SETFONT, WM_CTLCOLORSTATIC, SetWindowTextW)
//                 in a parent window that is never shown, printed into the
//                 picture (WM_PRINT) but where the design stacks a component
//                 above it (CoveringRects)
//  [X] text       measured as the window's labels measure it (TextExtent);
//                 single lines into a picture (DrawTextW)
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "vcl/Controls.h"
#include "win32/Renderer.h"
#include "win32/Win32Api.h"

namespace win32 {

class OffscreenWindow {
 public:
  OffscreenWindow();
  ~OffscreenWindow();
  OffscreenWindow(const OffscreenWindow&) = delete;
  OffscreenWindow& operator=(const OffscreenWindow&) = delete;

  platform::TextSize MeasureText(const platform::FontDescription& font, const std::string& text);
  // The form's client area as the window shows it: 0x00RRGGBB, top row
  // first; with overflows, every text that did not fit is added there.
  std::vector<uint32_t> Paint(const vcl::TForm& form, std::vector<TextOverflow>* overflows);
  // One line of text (Windows-1253) in the font and its colour, its top left
  // at x, y of the width × height picture.
  void DrawLine(std::vector<uint32_t>& pixels, int width, int height, int x, int y, const vcl::TFont& font,
                const std::string& text);

 private:
  static LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void PrintMemo(const vcl::TMemo& memo, const Surface& surface);
  void PrintScrollBar(HWND edit, const Surface& print);

  HDC measureDc_ = nullptr;
  // The memos' never-shown parent, made at the first memo.
  HWND host_ = nullptr;
  // The memo being printed and its background brush, for WM_CTLCOLORSTATIC.
  const vcl::TMemo* printing_ = nullptr;
  HBRUSH brush_ = nullptr;
};

}  // namespace win32
