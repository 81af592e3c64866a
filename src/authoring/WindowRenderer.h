// What the checker needs of the system's drawing to show a disc's window as
// the launcher draws it: the fonts' measures, the window painted without
// showing it, and lines of text for the pictures' names. The Windows checker
// gives its own renderer; without one the checker measures no text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "vcl/Controls.h"

namespace authoring {

// A picture of 0x00RRGGBB pixels, top row first.
struct WindowPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

// A text drawn beyond what shows of it: its component's box, or the part of
// that box that the parents leave visible.
struct TextCut {
  std::string component;  // the component's name in the design
  std::string text;       // as drawn (Windows-1253)
  int wider = 0;          // pixels cut off along the text
  int taller = 0;         // pixels cut off across it (lines of a wrapped text)
};

class WindowRenderer {
 public:
  virtual ~WindowRenderer() = default;
  // As the window measures a label's caption with the system's fonts.
  virtual platform::TextSize MeasureText(const platform::FontDescription& font, const std::string& text) = 0;
  // The form's client area as the window shows it; every text that does not
  // fit is added to cuts.
  virtual WindowPicture Render(const vcl::TForm& form, std::vector<TextCut>& cuts) = 0;
  // One line of text in the font, its top left at x, y of the picture.
  virtual void DrawLine(WindowPicture& picture, int x, int y, const vcl::TFont& font, const std::string& text) = 0;
};

}  // namespace authoring
