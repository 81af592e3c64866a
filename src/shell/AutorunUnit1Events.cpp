// The window's launch, timer and key handlers, calling into the subsystems
// that carry them out.
#include "launch/MovieLaunch.h"
#include "launch/SecondaryLaunch.h"
#include "playback/KeyCommands.h"
#include "playback/LauncherTimers.h"
#include "shell/AutorunUnit1.h"

// Passes each click, timer tick and key press on as a single call into launch or playback, keeping
// no state of its own and ignoring the sender.
void TFrmMain::LblPlayClick(TObject*) { launch::LaunchMovie(); }
void TFrmMain::LblBrowseClick(TObject*) { launch::BrowseDisc(); }
void TFrmMain::LblProg1NameClick(TObject*) { launch::OpenProgram(1); }
void TFrmMain::LblProg2NameClick(TObject*) { launch::OpenProgram(2); }
void TFrmMain::LblReadmeClick(TObject*) { launch::OpenReadme(); }
// With the sender ignored, the literal alone picks the trailer, so these three labels cannot share
// one handler.
void TFrmMain::LblTr1Click(TObject*) { launch::OpenTrailer(1); }
void TFrmMain::LblTr2Click(TObject*) { launch::OpenTrailer(2); }
void TFrmMain::LblTr3Click(TObject*) { launch::OpenTrailer(3); }

void TFrmMain::Timer1Timer(TObject*) { playback::OnTimer1(); }
void TFrmMain::Timer2Timer(TObject*) { playback::OnTimer2(); }
void TFrmMain::Timer3Timer(TObject*) { playback::OnTimer3(); }
void TFrmMain::ImgClockClick(TObject*) { playback::StopAutoPlayClock(); }

// The shift state is dropped here, so Tab and Ctrl+Tab reach HandleKeyDown as the same key code.
void TFrmMain::FormKeyDown(TObject*, uint16_t& Key, vcl::TShiftState) { playback::HandleKeyDown(Key); }
