// The console of a command-line program (the disc checker): its report is
// UTF-8, so that Greek from a disc shows as Greek whatever the console's
// code page was.
#pragma once

namespace win32 {

// SetConsoleOutputCP(CP_UTF8); without a console it changes nothing.
void UseUtf8Console();

}  // namespace win32
