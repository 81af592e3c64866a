// <windows.h> for the front end. Include it after every header of the
// portable core: the system's macros (RGB, MB_OK, IDOK, SW_SHOWNORMAL, ...)
// would otherwise rewrite the core's own names. The macros that rename
// functions to their "A" forms are dropped, so that the interface methods
// keep their names; the front end calls the "A" and "W" forms by name.
#pragma once
// The core headers whose names the system's macros would rewrite come first.
#include "platform/Platform.h"
#include "vcl/Application.h"
#include "vcl/Graphics.h"

#include <windows.h>

#undef MessageBox
#undef ShellExecute
#undef SendMessage
#undef GetWindowsDirectory
#undef GetFileVersionInfoSize
#undef ExitWindows
