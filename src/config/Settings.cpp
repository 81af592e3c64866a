// The disc description: finding it at start-up, reading it, the movie title,
// and the re-read of a file picked with F3; the player's program path as its
// installer stored it, and the Windows folder. The registry is read only for
// the duration of one call.
#include "config/Settings.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "config/IniFile.h"
#include "platform/Platform.h"
#include "shell/AutorunUnit1.h"
#include "shell/BannerLayout.h"
#include "shell/LauncherState.h"
#include "vcl/Application.h"

namespace {

std::string MovieTitle(const TIniFile& ini) {
  std::string n = ini.IniReadText("Main", "NumberCDs", "");
  std::string title = ini.IniReadText("Movie", "Title", "TRELVAN MIROVEX AUTORUN");
  if (n.empty() || n == "1") return title;
  return title + " " + ini.IniReadText("Main", "CD", "") + "/" + n;
}

// The keys that the start-up read and the re-read after F3 share; only the
// default of "SkinsPath" differs between them.
void ReadCommonSettings(const TIniFile& ini, const std::string& skinsPathDefault) {
  auto& s = LauncherState;
  s.SkinDir = ini.IniReadText("Autorun", "SkinsPath", skinsPathDefault) + "\\";
  s.CloseLauncher = ini.IniReadFlag("Autorun", "CloseLauncher", false);
  s.Warnings = ini.IniReadFlag("Autorun", "Warnings", false);
  s.Lang = ini.IniReadText("Options", "Lang", "English");
  s.HideBanner = ini.IniReadFlag("Autorun", "HideBanner", false);
  s.TargetVersion = ini.IniReadText("main", "version", "0.86");
  s.ShutDownWindows = ini.IniReadFlag("Autorun", "ShutDownWindows", false);
  s.Skin = ini.IniReadText("Options", "Skin", "");
  FrmMain->MemoDescr->SetText(ini.IniReadText("Autorun", "MovieDescription", ""));
  FrmMain->LblVideoName->SetCaption(MovieTitle(ini));
}

}  // namespace

void ReadDiscSettings() {
  auto& fs = *platform::Sys().fs;
  auto& s = LauncherState;
  std::string name, found;
  if (fs.FindFirst("*.ini", found)) name = found;
  // A ".mvi" description wins over an ".ini" one.
  if (fs.FindFirst("*.mvi", found)) name = found;
  const std::string path = s.LauncherDir + name;
  if (!fs.FileExists(path)) return;

  TIniFile ini(path);
  ReadCommonSettings(ini, "");
  s.AutoPlay = ini.IniReadFlag("Autorun", "AutoPlay", false);
  // The tab rule of start-up decides both tabs afterwards; the flags only
  // show when an error cuts that rule short.
  FrmMain->TabSExtras->SetTabVisible(ini.IniReadFlag("Autorun", "WithExtras", false));
  FrmMain->TabSProgs->SetTabVisible(ini.IniReadFlag("Autorun", "WithPrograms", false));
  FrmMain->LblProg1Name->SetCaption(ini.IniReadText("Programs", "Prog1Name", ""));
  FrmMain->LblProg1Descr->SetCaption(ini.IniReadText("Programs", "Prog1Descr", ""));
  s.Prog1Path = ini.IniReadText("Programs", "Prog1Path", "");
  FrmMain->LblProg2Name->SetCaption(ini.IniReadText("Programs", "Prog2Name", ""));
  FrmMain->LblProg2Descr->SetCaption(ini.IniReadText("Programs", "Prog2Descr", ""));
  s.Prog2Path = ini.IniReadText("Programs", "Prog2Path", "");
  FrmMain->LblExtras->SetCaption(ini.IniReadText("Extras", "ExtrasDescription", "Video Extras"));
  FrmMain->LblTr1->SetCaption(ini.IniReadText("Extras", "Descr1", "???"));
  FrmMain->LblTr2->SetCaption(ini.IniReadText("Extras", "Descr2", "???"));
  FrmMain->LblTr3->SetCaption(ini.IniReadText("Extras", "Descr3", "???"));
  s.Path1 = ini.IniReadText("Extras", "Path1", "");
  s.Path2 = ini.IniReadText("Extras", "Path2", "");
  s.Path3 = ini.IniReadText("Extras", "Path3", "");
}

void ReloadDiscSettings() {
  auto& s = LauncherState;
  // No existence test: a missing file reads as empty and every key takes its default.
  TIniFile ini(s.ChosenFile);
  ReadCommonSettings(ini, "Default");

  const bool described = !FrmMain->MemoDescr->Text().empty();
  FrmMain->ImgDescrTop->SetVisible(described);
  FrmMain->ImgDescrLow->SetVisible(described);
  FrmMain->LblDes->SetVisible(described);

  if (s.HideBanner) ApplyLightLayoutAfterF3();
}

std::string ReadPlayerAppPath() {
  // Only the exact generation text selects the newer player's key: "1.0" does not.
  const char* key = LauncherState.TargetVersion == "1.00" ? "\\Software\\Mirolabs\\mirovexv1"
                                                          : "\\Software\\Mirolabs\\mirovex";
  platform::RegType type = platform::RegType::None;
  std::vector<uint8_t> data;
  if (!platform::Sys().registry->ReadCurrentUserValue(key, "AppPath", type, data)) return "";
  if (data.empty()) return "";
  if (type != platform::RegType::Sz && type != platform::RegType::ExpandSz)
    throw vcl::Exception("Invalid data type for 'AppPath'");
  // Taken as stored: an expandable text keeps its %VARIABLES%.
  auto nul = std::find(data.begin(), data.end(), uint8_t{0});
  return std::string(data.begin(), nul);
}

std::string GetWindowsDir() { return platform::Sys().shell->WindowsFolder(); }
