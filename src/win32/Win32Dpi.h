// The screen's density as the window sees it:
//  [X] awareness  per monitor, version 2, where the system has it
//                 (SetProcessDpiAwarenessContext, else
//                 SetThreadDpiAwarenessContext, both looked up at run time);
//                 older systems take the system-wide awareness of the manifest
//  [X] density    of a window (GetDpiForWindow, looked up at run time) or of
//                 the system (GetDpiForSystem, else GetDeviceCaps LOGPIXELSY)
#pragma once
#include "win32/Win32Api.h"

namespace win32 {

// Asks to draw at each monitor's own density. Call before the first window.
void DeclarePerMonitorDpiAwareness();

// The density windows of this thread are made at, before one exists.
int SystemDpi();

// The density of the monitor the window lies on, as the window sees it.
int WindowDpi(HWND hwnd);

}  // namespace win32
