// Colours, fonts and pictures of the component model.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace vcl {

// 0x00BBGGRR, or a Windows system colour: top bit set, index in the low byte.
using TColor = int32_t;
constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor SystemColor(int index) { return clSystemColor | (index & 0xFF); }
constexpr int COLOR_ACTIVEBORDER_INDEX = 10;
constexpr int COLOR_WINDOWTEXT_INDEX = 8;
constexpr int COLOR_BTNFACE_INDEX = 15;
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT_INDEX);
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE_INDEX);
constexpr TColor clActiveBorder = SystemColor(COLOR_ACTIVEBORDER_INDEX);
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clBlack = 0x000000;
constexpr TColor clDesign = 14999520;  // 0xE4DFE0, the window colour of the design

inline bool IsSystemColor(TColor c) { return c < 0; }
inline int SystemColorIndex(TColor c) { return c & 0xFF; }
inline uint8_t RedOf(TColor c) { return c & 0xFF; }
inline uint8_t GreenOf(TColor c) { return (c >> 8) & 0xFF; }
inline uint8_t BlueOf(TColor c) { return (c >> 16) & 0xFF; }
constexpr TColor RgbColor(int r, int g, int b) { return r | (g << 8) | (b << 16); }

enum FontStyle : uint8_t {
  fsBold = platform::kFontBold,
  fsItalic = platform::kFontItalic,
  fsUnderline = platform::kFontUnderline,
  fsStrikeOut = platform::kFontStrikeOut
};
constexpr int kDefaultCharset = 1;
constexpr int kGreekCharset = 161;

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;  // negative: character height in pixels
  int Charset = kDefaultCharset;
  TColor Color = clWindowText;
  uint8_t Style = 0;  // FontStyle bits
  bool operator==(const TFont& o) const {
    return Name == o.Name && Height == o.Height && Charset == o.Charset && Color == o.Color &&
           Style == o.Style;
  }
  bool operator!=(const TFont& o) const { return !(*this == o); }
  // What the window host makes of it to measure text: all but the colour.
  platform::FontDescription Description() const { return {Name, Height, Charset, Style}; }
};

enum class PictureKind { None, Bitmap, Jpeg, Icon, Metafile, EnhMetafile };

// A decoded picture. Raster kinds hold top-down 32-bit pixels 0xAARRGGBB
// (alpha 0 = see-through, used by icon masks). Metafiles keep their bytes
// for the platform to play and carry their nominal size.
struct TPicture {
  PictureKind Kind = PictureKind::None;
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
  bool HasAlphaMask = false;     // icons: pixels outside the mask have alpha 0
  std::vector<uint8_t> Metafile; // WMF (without placeable header) or EMF bytes
  bool Empty() const { return Kind == PictureKind::None; }
  uint32_t PixelAt(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

using PicturePtr = std::shared_ptr<const TPicture>;

}  // namespace vcl
