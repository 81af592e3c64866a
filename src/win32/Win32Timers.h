// The component timers on the main window:
//  [X] ITimers  SetTimer/KillTimer on the main window, one id per timer; an
//               interval of 0 never fires; timers switched on before the
//               window exists count from its showing; ticks (WM_TIMER) also
//               run inside the modal loops of message boxes and the open dialog
#pragma once
#include <map>

#include "platform/Platform.h"
#include "win32/Win32Api.h"

namespace win32 {

class MainWindow;

class WindowTimers : public platform::ITimers {
 public:
  explicit WindowTimers(const MainWindow& window) : window_(window) {}

  void Start(platform::ITimerTarget* timer, uint32_t intervalMs) override;
  void Stop(platform::ITimerTarget* timer) override;

  // The window has just been made: the timers switched on so far start now.
  void ArmRunning();
  // WM_TIMER: ticks the timer of that id if it runs. False once ticks have
  // stopped for good.
  bool Tick(UINT_PTR id);
  // Nothing may tick between here and the end of the program.
  void StopTicks();
  // WM_DESTROY: the window's timers go with it.
  void KillAll(HWND hwnd);

 private:
  struct Entry {
    UINT_PTR id = 0;
    uint32_t interval = 0;
    bool running = false;
  };
  void Arm(UINT_PTR id, uint32_t interval);

  const MainWindow& window_;
  std::map<platform::ITimerTarget*, Entry> timers_;
  UINT_PTR nextId_ = 1;
  bool ticksStopped_ = false;
};

}  // namespace win32
