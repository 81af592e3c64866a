// Start-up timing, for a bench build only (cmake -DLAUNCHER_STARTUP_TRACE=ON,
// bench/startup.sh --trace): the time of each step of the start-up since the
// process was created, on Windows' own clock, written to startup-trace.txt in
// the working directory once the first frame is painted. In the shipped
// program every step compiles to nothing.
#pragma once

#ifdef LAUNCHER_STARTUP_TRACE
namespace win32 {
void StartupStep(const char* step);
// Writes the steps (once) after the first painted frame.
void StartupDone();
}  // namespace win32
#define STARTUP_STEP(step) ::win32::StartupStep(step)
#define STARTUP_DONE() ::win32::StartupDone()
#else
#define STARTUP_STEP(step) ((void)0)
#define STARTUP_DONE() ((void)0)
#endif
