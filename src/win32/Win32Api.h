// <windows.h> for the front end. The portable core names nothing that the
// system defines as a macro, so the two may be included in any order.
#pragma once
#include <windows.h>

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
