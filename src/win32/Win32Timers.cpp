/*
 * Runs the component timers as system timers on the main window, one id per target. Start and Stop
 * record the wanted state in timers_ even while no window exists, and ArmRunning sets the running
 * ones going once it does. Tick leads a WM_TIMER id back to its target.
 */
#include "win32/Win32Timers.h"

#include "win32/Win32Window.h"

namespace win32 {

void WindowTimers::Arm(UINT_PTR id, uint32_t interval) {
  HWND hwnd = window_.Handle();
  if (!hwnd || ticksStopped_) return;
  // SetTimer on an id that runs restarts its countdown. An interval of 0
  // never fires, as the component library's timers do.
  if (interval == 0) KillTimer(hwnd, id);
  else SetTimer(hwnd, id, interval, nullptr);
}

void WindowTimers::Start(platform::ITimerTarget* timer, uint32_t intervalMs) {
  Entry& e = timers_[timer];
  // Ids count from 1, so 0 marks a new entry; a restarted timer keeps its id.
  if (e.id == 0) e.id = nextId_++;
  e.interval = intervalMs;
  e.running = true;
  Arm(e.id, intervalMs);
}

void WindowTimers::Stop(platform::ITimerTarget* timer) {
  auto it = timers_.find(timer);
  if (it == timers_.end()) return;
  it->second.running = false;
  if (HWND hwnd = window_.Handle()) KillTimer(hwnd, it->second.id);
}

void WindowTimers::ArmRunning() {
  for (auto& entry : timers_)
    if (entry.second.running) Arm(entry.second.id, entry.second.interval);
}

bool WindowTimers::Tick(UINT_PTR id) {
  if (ticksStopped_) return false;
  for (auto& entry : timers_)
    if (entry.second.id == id) {
      // KillTimer leaves a WM_TIMER already queued, so one may still arrive after Stop.
      if (entry.second.running) entry.first->Tick();
      break;
    }
  return true;
}

void WindowTimers::StopTicks() {
  ticksStopped_ = true;
  if (HWND hwnd = window_.Handle()) KillAll(hwnd);
}

void WindowTimers::KillAll(HWND hwnd) {
  for (auto& entry : timers_) KillTimer(hwnd, entry.second.id);
}

}  // namespace win32
