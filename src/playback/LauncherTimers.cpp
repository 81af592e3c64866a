// The three timers as one state machine: auto-play countdown, close
// countdown, the wait before the end-of-movie watch, and the watch itself.
#include "playback/LauncherTimers.h"

#include "platform/Platform.h"
#include "playback/MirovexAPIunit.h"
#include "shell/AutorunUnit1.h"
#include "shell/LauncherState.h"

namespace playback {

void OnTimer1() {
  if (LauncherState.AutoPlay) {
    FrmMain->LblPlayClick(FrmMain);
    LauncherState.AutoPlay = false;
    return;
  }
  FrmMain->Close();
}

void OnTimer2() {
  BeginEndWatch();
  platform::Sys().host->MinimizeApplication();
  // A single wait: the watch, if any, runs on Timer3 from here.
  FrmMain->Timer2->SetEnabled(false);
}

void OnTimer3() {
  const uintptr_t window = FindPlayerWindow();
  if (window == 0) {
    // Timer1 keeps whatever interval it last had; Timer3 polls on until then,
    // so a player window that comes back in time keeps the watch going.
    FrmMain->Timer1->SetEnabled(true);
    return;
  }
  const int32_t position = QueryMoviePosition(window);
  if (LauncherState.EscPressed) FrmMain->Timer1->SetEnabled(true);
  // Esc only schedules the close: the end of the movie still wins until then.
  if (IsEndOfMovie(position, LauncherState.MovieLength)) PowerOffComputer();
}

void StopAutoPlayClock() {
  // The interval stays 5000 ms: a later delayed close counts that.
  FrmMain->Timer1->SetEnabled(false);
  LauncherState.AutoPlay = false;
  FrmMain->ImgClock->Hide();
}

}  // namespace playback
