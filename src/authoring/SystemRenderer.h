// The launcher's own renderer with the system's fonts, drawing offscreen: what
// the Windows checker's preview and the editor's live picture draw with. The
// Windows programs only.
#pragma once
#include <string>
#include <vector>

#include "authoring/WindowRenderer.h"
#include "win32/Win32Offscreen.h"

namespace authoring {

class SystemRenderer : public WindowRenderer {
 public:
  platform::TextSize MeasureText(const platform::FontDescription& font, const std::string& text) override {
    return window_.MeasureText(font, text);
  }
  WindowPicture Render(const vcl::TForm& form, std::vector<TextCut>& cuts) override {
    std::vector<win32::TextOverflow> overflows;
    WindowPicture picture{form.Width(), form.Height(), window_.Paint(form, &overflows)};
    for (const win32::TextOverflow& o : overflows) cuts.push_back(TextCut{o.control->Name, o.text, o.wider, o.taller});
    return picture;
  }
  void DrawLine(WindowPicture& picture, int x, int y, const vcl::TFont& font, const std::string& text) override {
    window_.DrawLine(picture.pixels, picture.width, picture.height, x, y, font, text);
  }

 private:
  win32::OffscreenWindow window_;
};

}  // namespace authoring
