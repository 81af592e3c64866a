// The front end's process-wide state, in one place:
//  [X] the main window that the window procedure and owned shell calls reach
//  [X] the renderer's GDI fonts, one per face, height, charset and style
//  [X] the renderer's pictures resampled for another density, one per image
//  [X] ResetFrontEndState for tests: DestroyWindow, DeleteObject, the thread's
//      message queue drained (PeekMessageW)
#pragma once
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "vcl/Graphics.h"
#include "win32/Win32Api.h"

namespace vcl { class TImage; }

namespace win32 {

class MainWindow;

// A font's face, height, charset and style.
using FontKey = std::tuple<std::string, int, int, int>;

// An image's picture resampled to the box it is drawn in at another density
// than the design's; alpha 0 marks what is see-through when seeThrough is set.
struct ScaledPicture {
  vcl::PicturePtr source;
  int width = 0;
  int height = 0;
  bool seeThrough = false;
  std::vector<uint32_t> pixels;
};

struct FrontEndState {
  // Set by MainWindow::Create, cleared when that window object goes.
  MainWindow* window = nullptr;
  // Kept for the run (the window uses a handful).
  std::map<FontKey, HFONT> fonts;
  // Resampled once, kept until the image shows another picture or size.
  std::map<const vcl::TImage*, ScaledPicture> scaledPictures;
};

// The current launcher context's (platform/LauncherContext.h); without one
// there, the process's own.
FrontEndState& FrontEnd();

// Destroys the main window's system window, frees the fonts and the
// resampled pictures, drains the thread's message queue, then resets
// platform::Sys(): a test starts as a fresh process would.
void ResetFrontEndState();

}  // namespace win32
