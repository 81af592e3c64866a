/*
 * Keeps up to 32 named moments of the start-up in a fixed table and writes them to a text file
 * once, when the first frame is painted.
 */
#include "win32/StartupTrace.h"

#include <cstdio>

#include "win32/Win32Api.h"

namespace win32 {

namespace {

struct Step {
  const char* name;
  double ms;
};
Step g_steps[32];
int g_count = 0;
bool g_written = false;

// File times count in units of 100 nanoseconds, so 25,000 units become 2.5 milliseconds.
double SinceProcessCreation() {
  FILETIME created, exited, kernel, user, now;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER a, b;
  a.LowPart = created.dwLowDateTime;
  a.HighPart = created.dwHighDateTime;
  b.LowPart = now.dwLowDateTime;
  b.HighPart = now.dwHighDateTime;
  return static_cast<double>(b.QuadPart - a.QuadPart) / 10000.0;
}

}  // namespace

void StartupStep(const char* step) {
  // Only the pointer is kept, so the name must live until StartupDone, as a literal does. Steps
  // past the 32nd are dropped.
  if (g_count < 32) g_steps[g_count++] = Step{step, SinceProcessCreation()};
}

void StartupDone() {
  if (g_written) return;
  g_written = true;
  StartupStep("first frame painted");
  FILE* f = std::fopen("startup-trace.txt", "w");
  if (!f) return;
  for (int i = 0; i < g_count; ++i) std::fprintf(f, "%8.1f %s\n", g_steps[i].ms, g_steps[i].name);
  std::fclose(f);
}

}  // namespace win32
