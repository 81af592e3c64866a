/*
 * Sets the console's output to UTF-8 and reports the system's ANSI code page.
 */
#include "win32/Win32Console.h"

#include "win32/Win32Api.h"

namespace win32 {

void UseUtf8Console() { SetConsoleOutputCP(CP_UTF8); }

unsigned AnsiCodePage() { return GetACP(); }

}  // namespace win32
