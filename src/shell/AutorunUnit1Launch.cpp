// TFrmMain's launch handlers: Launch Movie with the auto-play it ends and
// the follow-up it arms, Browse, the programs, the readme and the trailers.
#include "config/Languages.h"
#include "config/LauncherState.h"
#include "launch/MovieLaunch.h"
#include "launch/SecondaryLaunch.h"
#include "shell/AutorunUnit1.h"

namespace shell {

void TFrmMain::LblPlayClick(TObject*) {
  auto& s = config::LauncherState();
  if (s.AutoPlay) {
    Timer1->SetEnabled(false);
    ImgClock->Hide();
    s.AutoPlay = false;
  }
  if (!launch::LaunchMovie(*FileRunner)) return;
  // Setting a timer to what it already has changes nothing, so a second run
  // during a running countdown does not restart it.
  if (s.CloseLauncher && !s.ShutDownWindows) {
    LblName->SetCaption(config::LanguageTexts().MsgClosing);
    Timer1->SetInterval(60000);
    Timer1->SetEnabled(true);
  }
  if (s.ShutDownWindows) {
    Timer2->SetInterval(1500);
    Timer2->SetEnabled(true);
  }
}

void TFrmMain::LblBrowseClick(TObject*) { launch::BrowseDisc(); }
void TFrmMain::LblProg1NameClick(TObject*) { launch::OpenProgram(*FileRunner, 1); }
void TFrmMain::LblProg2NameClick(TObject*) { launch::OpenProgram(*FileRunner, 2); }
void TFrmMain::LblReadmeClick(TObject*) { launch::OpenReadme(*FileRunner); }
void TFrmMain::LblTr1Click(TObject*) { launch::OpenTrailer(*FileRunner, 1); }
void TFrmMain::LblTr2Click(TObject*) { launch::OpenTrailer(*FileRunner, 2); }
void TFrmMain::LblTr3Click(TObject*) { launch::OpenTrailer(*FileRunner, 3); }

}  // namespace shell
