// The start-up and end of the launcher's window; the window as designed is
// AutorunUnit1Design.
#include "shell/AutorunUnit1.h"

#include "config/LauncherState.h"
#include "config/Settings.h"
#include "pictures/PictureLoader.h"
#include "platform/LauncherContext.h"
#include "platform/Platform.h"
#include "shell/BannerLayout.h"
#include "shell/WindowSettings.h"
#include "skin/SkinUnit.h"
#include "vcl/Application.h"

using namespace vcl;
using config::LauncherState;
using config::ReadDiscSettings;

namespace shell {

namespace {

bool NamesExistingFile(const std::string& path) { return platform::Sys().fs->FileExists(path); }

}  // namespace

void TFrmMain::FormCreate(TObject* /*Sender*/) {
  auto& fs = *platform::Sys().fs;
  auto& s = LauncherState();

  std::string exe = platform::Sys().host->ExeFullPath();
  s.LauncherDir = exe.substr(0, exe.rfind('\\') + 1);
  FileRunner = std::make_unique<launch::TFileRunner>();

  s.StartupDescription = ReadDiscSettings(s.LauncherDir);
  if (s.StartupDescription) ApplyDiscSettings(*s.StartupDescription);
  ApplyBannerLayout();
  const skin::TSkinSettings skin = skin::LoadSkin(s.SkinDir);
  s.StartupSkinFile = skin.File;
  ApplySkin(skin);

  std::string readme;
  if (fs.FindFirst("*.txt", readme)) s.ReadmeName = readme;
  else s.ReadmeName.clear();

  if (s.Lang == "Greek") ApplyGreekTexts();
  else ApplyEnglishTexts();

  ShowDescriptionLinks();

  if (s.HideBanner) ApplyLightLayoutAtStart();

  // Extras: the tab shows when any trailer exists; each label also needs a description.
  if (NamesExistingFile(s.Path1) || NamesExistingFile(s.Path2) || NamesExistingFile(s.Path3)) {
    TabSExtras->SetTabVisible(true);
    const std::string* paths[3] = {&s.Path1, &s.Path2, &s.Path3};
    TLabel* labels[3] = {LblTr1, LblTr2, LblTr3};
    for (int n = 0; n < 3; ++n)
      if (labels[n]->Caption() != "???" && NamesExistingFile(*paths[n])) labels[n]->Show();
  } else {
    TabSExtras->SetTabVisible(false);
  }

  bool prog1 = NamesExistingFile(s.Prog1Path);
  bool prog2 = NamesExistingFile(s.Prog2Path);
  if (prog1 || prog2 || !s.ReadmeName.empty()) {
    TabSProgs->SetTabVisible(true);
    if (prog1) {
      LblProg1Descr->Show();
      PanProg1->Show();
    }
    if (prog2) {
      LblProg2Descr->Show();
      PanProg2->Show();
    }
    if (!s.ReadmeName.empty()) PanReadMe->Show();
  } else {
    TabSProgs->SetTabVisible(false);
  }

  if (s.AutoPlay) {
    Timer1->SetInterval(5000);
    Timer1->SetEnabled(true);
    ImgClock->Show();
  }
}

void TFrmMain::FormDestroy(TObject* /*Sender*/) { FileRunner.reset(); }

void TFrmMain::FormAfterMonitorDpiChanged(TObject*) {
  // The pictures were reduced for their boxes at the old density; a larger
  // box would show them enlarged from that, blurred. Those that came from
  // files (the banner, the skin's, and Browse's and Exit's copies of them)
  // are decoded again from those files, never searched for again: F3 may
  // have moved the working folder since.
  for (TControl* c : AllControls()) {
    auto* image = dynamic_cast<TImage*>(c);
    if (!image || image->PictureFile().empty() || (image == ImgBanner && !BannerShows())) continue;
    // Only the picture changes: a file that no longer decodes (a disc taken
    // out meanwhile) leaves the one that shows, and a move between monitors
    // is no cause for a box.
    try {
      pictures::LoadImageFile(*image, image->PictureFile());
    } catch (...) {
    }
  }
}

}  // namespace shell
