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

namespace win32 {

// A function of a DLL that only a click (or the first hint) needs, loaded at
// its first use: a DLL imported by the program is loaded with all of its own
// imports before the program starts, which costs a measurable part of the
// start-up (the open dialog's DLL alone pulls in the printing system). Null
// when the DLL or the function is missing.
template <class Fn>
Fn LateFunction(const char* dll, const char* name) {
  HMODULE module = LoadLibraryA(dll);
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace win32
