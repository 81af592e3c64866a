// F3 loads another disc description or picks a video; Esc gives up the
// end-of-movie watch. The key is left as it is so the focused control gets it.
#include "playback/KeyCommands.h"

#include "config/Languages.h"
#include "config/Settings.h"
#include "platform/Platform.h"
#include "shell/AutorunUnit1.h"
#include "shell/BannerLayout.h"
#include "shell/LauncherState.h"
#include "skin/SkinUnit.h"
#include "vcl/Application.h"

namespace playback {

namespace {

constexpr int kDescriptionFilter = 1;
constexpr int kVideoFilter = 2;

void LoadAnotherFile() {
  auto& s = LauncherState;
  const int answer = platform::Sys().boxes->ShowMessageBox(
      LanguageTexts.MsgLoadAnother, LanguageTexts.MsgChangePath, vcl::kBoxYesNo | vcl::kBoxIconQuestion);
  if (answer != vcl::kIdYes) return;
  if (!FrmMain->DlgOpen->Execute()) return;

  // The selected filter decides, not the name's ending: a typed ".ini" under
  // the video filter is played as a video.
  if (FrmMain->DlgOpen->FilterIndex == kDescriptionFilter) {
    s.ChosenFile = FrmMain->DlgOpen->FileName;
    const size_t slash = s.ChosenFile.rfind('\\');
    s.BannerDir = slash == std::string::npos ? std::string() : s.ChosenFile.substr(0, slash + 1);
    // The order binds: the layout first, then the settings (whose light
    // layout overrides it), then the skin of the re-read SkinsPath.
    ApplyBannerLayout();
    ReloadDiscSettings();
    LoadSkin();
    if (!FrmMain->MemoDescr->Text().empty()) {
      FrmMain->ImgDescrTop->Show();
      FrmMain->ImgDescrLow->Show();
      FrmMain->LblDes->Show();
    }
  }
  if (FrmMain->DlgOpen->FilterIndex == kVideoFilter) {
    s.ChosenFile = FrmMain->DlgOpen->FileName;
    // A single video has no description to check against or follow up.
    s.CloseLauncher = false;
    s.Warnings = false;
    s.ShutDownWindows = false;
  }
}

}  // namespace

void HandleKeyDown(uint16_t key) {
  // Shift, Ctrl and Alt are not looked at: Shift+F3 acts as F3.
  if (key == kKeyF3) LoadAnotherFile();
  // For good: a later watch gives up at its first poll.
  if (key == kKeyEscape) LauncherState.EscPressed = true;
}

}  // namespace playback
