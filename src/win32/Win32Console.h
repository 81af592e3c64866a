// The console of a command-line program (the disc checker): its report is
// UTF-8, so that Greek from a disc shows as Greek whatever the console's
// code page was.
#pragma once

namespace win32 {

// SetConsoleOutputCP(CP_UTF8); without a console it changes nothing.
void UseUtf8Console();

// GetACP(): the code page in which the 8-bit file functions read and give
// file names on this Windows (1253 on a Greek one).
unsigned AnsiCodePage();

}  // namespace win32
