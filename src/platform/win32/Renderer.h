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
//  [ ] memos: real edit windows, kept by Win32Memo
#pragma once
#include <cstdint>

#include "platform/DisplayScale.h"
#include "vcl/Controls.h"
#include "platform/win32/Win32Api.h"

namespace win32 {

// One GDI font per distinct face, height, charset and style, kept for the run
// in FrontEnd().fonts; its height is the font's at the scale's density.
HFONT FontFor(const vcl::TFont& font, const platform::DisplayScale& scale = platform::DisplayScale());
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

// Draws the whole form (its client area at 0, 0) onto the surface.
void PaintForm(const vcl::TForm& form, const Surface& surface);

}  // namespace win32
