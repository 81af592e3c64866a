// Painting of the component tree with GDI:
//  [X] form, panels (no bevel, caption centred), group box (etched frame, caption)
//  [X] page control: tabs on the right in columns, hidden tabs left out, the active page
//  [X] labels: auto-size, "&" accelerators, word wrap, centring, transparent or opaque
//  [X] images: natural size, stretched with halftoning, transparent by the
//      bottom-left pixel, icons by their mask, metafiles played into the box
//  [X] stacking: later over earlier, windowed over non-windowed of one parent
//  [X] density: the design's 96-dpi boxes mapped to device pixels edge by
//      edge, fonts at their scaled pixel height, pictures resampled smoothly
//      to their scaled box (pictures::ResampleSmooth, kept in FrontEnd())
//  [X] texts drawn beyond their place, noted on request
//  [ ] memos: real edit windows, kept by Win32Memo
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DisplayScale.h"
#include "platform/Platform.h"
#include "vcl/Controls.h"
#include "win32/Win32Api.h"

namespace win32 {

// One GDI font per distinct face, height, charset and style, kept for the run
// in FrontEnd().fonts; its height is the font's at the scale's density.
HFONT FontFor(const platform::FontDescription& font,
              const platform::DisplayScale& scale = platform::DisplayScale());
COLORREF ColorRef(vcl::TColor color);

// A 32-bit top-down drawing surface: dc has a DIB section selected whose
// pixels are bits (0x00RRGGBB, width * height), in device pixels at the
// scale's density (the design's own by default).
struct Surface {
  HDC dc = nullptr;
  uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  platform::DisplayScale scale = platform::DisplayScale();
};

// The header of a 32-bit top-down bitmap of that size, as Surface and the
// decoded pictures lay out their pixels.
BITMAPINFO TopDown32(int width, int height);

// A text drawn beyond what shows of it: its component's box, or the part of
// that box that the parents leave visible. wider and taller are the pixels
// cut off across and down the text (along the text for a turned tab caption).
struct TextOverflow {
  const vcl::TControl* control = nullptr;
  std::string text;
  int wider = 0;
  int taller = 0;
};

// Draws the whole form (its client area at 0, 0) onto the surface; with
// overflows, every text that did not fit is added there.
void PaintForm(const vcl::TForm& form, const Surface& surface, std::vector<TextOverflow>* overflows = nullptr);

// The size of a text in the font at the scale's density, in device pixels, as
// a label measures its caption; an empty text keeps the height of one line.
platform::TextSize TextExtent(HDC dc, const platform::FontDescription& font, const std::string& text,
                              const platform::DisplayScale& scale = platform::DisplayScale());

}  // namespace win32
