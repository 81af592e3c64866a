// TFrmMain's keys: F3 loads another disc description or picks a video; Esc
// gives up the end-of-movie watch. The key is left as it is so the focused
// control gets it.
#include "config/LauncherState.h"
#include "config/Settings.h"
#include "playback/KeyCommands.h"
#include "shell/AutorunUnit1.h"
#include "shell/BannerLayout.h"
#include "shell/WindowSettings.h"
#include "skin/SkinUnit.h"

namespace shell {

void TFrmMain::FormKeyDown(TObject*, uint16_t& Key, vcl::TShiftState) {
  // Shift, Ctrl and Alt are not looked at: Shift+F3 acts as F3.
  if (Key == playback::kKeyF3) LoadAnotherFile();
  // For good: a later watch gives up at its first poll.
  if (Key == playback::kKeyEscape) config::LauncherState().EscPressed = true;
}

void TFrmMain::LoadAnotherFile() {
  auto& s = config::LauncherState();
  const playback::TPickedFile picked = playback::PickAnotherFile(*DlgOpen);
  if (picked.kind == playback::TPickedFile::Description) {
    s.ChosenFile = picked.path;
    s.BannerDir = playback::FolderOf(s.ChosenFile);
    // The order binds: the layout first, then the settings (whose light
    // layout overrides it), then the skin of the re-read SkinsPath.
    ApplyBannerLayout();
    ApplyReloadedDiscSettings(config::ReloadDiscSettings(s.ChosenFile));
    ApplySkin(skin::LoadSkin(s.SkinDir));
    ShowDescriptionLinks();
  }
  if (picked.kind == playback::TPickedFile::Video) {
    s.ChosenFile = picked.path;
    // A single video has no description to check against or follow up.
    s.CloseLauncher = false;
    s.Warnings = false;
    s.ShutDownWindows = false;
  }
}

}  // namespace shell
