#include "win32/Win32Dpi.h"

namespace win32 {

namespace {

// The system's DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 (Windows 10, 1703):
// windows get the density of the monitor they lie on, WM_DPICHANGED when they
// move to another, and the system's dialogs scale themselves.
const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));

// user32 is loaded with the program: looking up a function costs nothing
// worth measuring, and Windows XP simply lacks them.
template <class Fn>
Fn User32(const char* name) {
  return LateFunction<Fn>("user32.dll", name);
}

}  // namespace

void DeclarePerMonitorDpiAwareness() {
  // The manifest already made the process system-aware, and a process's
  // awareness is set once; the thread's own context is what makes its
  // windows follow each monitor then.
  if (auto setProcess = User32<BOOL(WINAPI*)(HANDLE)>("SetProcessDpiAwarenessContext"))
    if (setProcess(kPerMonitorAwareV2)) return;
  if (auto setThread = User32<HANDLE(WINAPI*)(HANDLE)>("SetThreadDpiAwarenessContext"))
    setThread(kPerMonitorAwareV2);
}

int SystemDpi() {
  static const auto forSystem = User32<UINT(WINAPI*)()>("GetDpiForSystem");
  if (forSystem) return static_cast<int>(forSystem());
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi;
}

int WindowDpi(HWND hwnd) {
  static const auto forWindow = User32<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  if (forWindow && hwnd) {
    if (UINT dpi = forWindow(hwnd)) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

}  // namespace win32
