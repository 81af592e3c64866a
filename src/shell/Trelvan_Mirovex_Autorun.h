// The program entry, apart from the system's event loop: the application
// title, the window with its design values and its creation handler, and at
// the end the window's destruction.
#pragma once
#include <memory>

// Steps before the event loop. A failing start-up step ends FormCreate there,
// shows the error box, and the window still opens with what was set.
void CreateMainWindow();
// After the event loop: FormDestroy, then the window goes. The process then
// ends with exit code 0.
void DestroyMainWindow();

// Every process-wide record back to how the process starts: the window gone,
// LauncherState, LanguageTexts, the application title and the services. For
// tests that start the launcher more than once in one process.
void ResetProcessState();

// A launcher of its own inside a process that may have one: the scope starts
// from the process's start values (no window, LauncherState and LanguageTexts
// empty, no services) and at its end destroys what was made in it and puts
// back everything the process had.
class TProcessStateScope {
 public:
  TProcessStateScope();
  ~TProcessStateScope();
  TProcessStateScope(const TProcessStateScope&) = delete;
  TProcessStateScope& operator=(const TProcessStateScope&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};
