// The front end's process-wide state, in one place:
//  [X] the main window that the window procedure and owned shell calls reach
//  [X] the renderer's GDI fonts, one per face, height, charset and style
//  [X] ResetFrontEndState for tests: DestroyWindow, DeleteObject, the thread's
//      message queue drained (PeekMessageW)
#pragma once
#include <map>
#include <string>
#include <tuple>

#include "platform/win32/Win32Api.h"

namespace win32 {

class MainWindow;

// A font's face, height, charset and style.
using FontKey = std::tuple<std::string, int, int, int>;

struct FrontEndState {
  // Set by MainWindow::Create, cleared when that window object goes.
  MainWindow* window = nullptr;
  // Kept for the run (the window uses a handful).
  std::map<FontKey, HFONT> fonts;
};

FrontEndState& FrontEnd();

// Destroys the main window's system window, frees the fonts and drains the
// thread's message queue, then resets platform::Sys(): a test starts as a
// fresh process would.
void ResetFrontEndState();

}  // namespace win32
