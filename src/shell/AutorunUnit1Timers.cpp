// TFrmMain's three timers as one state machine: auto-play countdown, close
// countdown, the wait before the end-of-movie watch, and the watch itself.
#include "config/Languages.h"
#include "config/LauncherState.h"
#include "platform/Platform.h"
#include "playback/MirovexAPIunit.h"
#include "shell/AutorunUnit1.h"

using config::LanguageTexts;
using config::LauncherState;

namespace shell {

void TFrmMain::Timer1Timer(TObject*) {
  if (LauncherState().AutoPlay) {
    LblPlayClick(this);
    LauncherState().AutoPlay = false;
    return;
  }
  Close();
}

void TFrmMain::Timer2Timer(TObject*) {
  BeginEndWatch();
  platform::Sys().host->MinimizeApplication();
  // A single wait: the watch, if any, runs on Timer3 from here.
  Timer2->SetEnabled(false);
}

void TFrmMain::Timer3Timer(TObject*) {
  const uintptr_t window = playback::FindPlayerWindow();
  if (window == 0) {
    // Timer1 keeps whatever interval it last had; Timer3 polls on until then,
    // so a player window that comes back in time keeps the watch going.
    Timer1->SetEnabled(true);
    return;
  }
  const int32_t position = playback::QueryMoviePosition(window);
  if (LauncherState().EscPressed) Timer1->SetEnabled(true);
  // Esc only schedules the close: the end of the movie still wins until then.
  if (playback::IsEndOfMovie(position, LauncherState().MovieLength)) PowerOffComputer();
}

void TFrmMain::ImgClockClick(TObject*) {
  // The interval stays 5000 ms: a later delayed close counts that.
  Timer1->SetEnabled(false);
  LauncherState().AutoPlay = false;
  ImgClock->Hide();
}

void TFrmMain::BeginEndWatch() {
  LauncherState().MovieLength = playback::QueryMovieLength(playback::FindPlayerWindow());
  if (LauncherState().MovieLength != 0) Timer3->SetEnabled(true);
  else Timer1->SetEnabled(true);
}

void TFrmMain::PowerOffComputer() {
  Timer3->SetEnabled(false);
  LblName->SetCaption(LanguageTexts().MsgTermination);
  playback::PowerOffComputer();
}

}  // namespace shell
