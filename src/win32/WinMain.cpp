// Program entry of the Windows launcher: the services, the launcher built
// from them with its window and creation handler, the event loop, and the end.
#include "platform/Platform.h"
#include "shell/AutorunUnit1.h"
#include "shell/Trelvan_Mirovex_Autorun.h"
#include "win32/StartupTrace.h"
#include "win32/Win32Dpi.h"
#include "win32/Win32Services.h"
#include "win32/Win32Window.h"

#include <cstdlib>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  STARTUP_STEP("entry");
  // Before anything measures a text or makes a window.
  win32::DeclarePerMonitorDpiAwareness();

  static win32::Win32FileSystem fs;
  static win32::Win32Registry registry;
  static win32::Win32VersionInfo version;
  static win32::Win32Shell shell;
  static win32::Win32PlayerWindows players;
  static win32::Win32Power power;
  static win32::MainWindow window;

  platform::Services sys = platform::MakeServices(fs, registry, version, shell, players, power);
  window.ProvideServices(sys);
  shell::TLauncher launcher(sys);

  launcher.CreateMainWindow();
  STARTUP_STEP("form created (components, design pictures, FormCreate)");
  const bool made = window.Create(instance, launcher.Form());
  if (made) window.Run();
  // The system window goes first so that no message reaches a form that is gone.
  window.Destroy();
  launcher.DestroyMainWindow();
  // A window the system could not make (no display) is a failed start, not
  // an ended program: whoever started it must be able to tell.
  return made ? 0 : 1;
}

// The library's default reaction to an uncaught exception prints a demangled
// type name to a console this program does not have; it alone would add a
// tenth to the executable. Every handler runs inside Application().Dispatch,
// so this only ends a program that has already failed.
namespace __gnu_cxx {
void __verbose_terminate_handler() { abort(); }
}  // namespace __gnu_cxx
