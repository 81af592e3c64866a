// The disc description: finding it at start-up, reading it, the movie title,
// and the re-read of a file picked with F3, each giving what the file says;
// the player's program path as its installer stored it, and the Windows
// folder. The registry is read only for the duration of one call.
#include "config/Settings.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "config/IniFile.h"
#include "config/LauncherState.h"
#include "platform/Platform.h"
#include "vcl/Application.h"

namespace config {

namespace {

std::string MovieTitle(const TIniFile& ini) {
  std::string n = ini.IniReadText("Main", "NumberCDs", "");
  std::string title = ini.IniReadText("Movie", "Title", "TRELVAN MIROVEX AUTORUN");
  if (n.empty() || n == "1") return title;
  return title + " " + ini.IniReadText("Main", "CD", "") + "/" + n;
}

// The keys that the start-up read and the re-read after F3 share; only the
// default of "SkinsPath" differs between them.
void ReadCommonSettings(const TIniFile& ini, const std::string& skinsPathDefault, TDiscSettings& d) {
  d.SkinDir = ini.IniReadText("Autorun", "SkinsPath", skinsPathDefault) + "\\";
  d.CloseLauncher = ini.IniReadFlag("Autorun", "CloseLauncher", false);
  d.Warnings = ini.IniReadFlag("Autorun", "Warnings", false);
  d.Lang = ini.IniReadText("Options", "Lang", "English");
  d.HideBanner = ini.IniReadFlag("Autorun", "HideBanner", false);
  d.TargetVersion = ini.IniReadText("main", "version", "0.86");
  d.ShutDownWindows = ini.IniReadFlag("Autorun", "ShutDownWindows", false);
  d.Skin = ini.IniReadText("Options", "Skin", "");
  d.MovieDescription = ini.IniReadText("Autorun", "MovieDescription", "");
  d.MovieTitle = MovieTitle(ini);
}

}  // namespace

std::optional<TDiscSettings> ReadDiscSettings(const std::string& launcherDir) {
  auto& fs = *platform::Sys().fs;
  std::string name, found;
  if (fs.FindFirst("*.ini", found)) name = found;
  // A ".mvi" description wins over an ".ini" one.
  if (fs.FindFirst("*.mvi", found)) name = found;
  const std::string path = launcherDir + name;
  if (!fs.FileExists(path)) return std::nullopt;

  TIniFile ini(fs, path);
  TDiscSettings d;
  d.File = path;
  ReadCommonSettings(ini, "", d);
  d.AutoPlay = ini.IniReadFlag("Autorun", "AutoPlay", false);
  d.WithExtras = ini.IniReadFlag("Autorun", "WithExtras", false);
  d.WithPrograms = ini.IniReadFlag("Autorun", "WithPrograms", false);
  d.Prog1Name = ini.IniReadText("Programs", "Prog1Name", "");
  d.Prog1Descr = ini.IniReadText("Programs", "Prog1Descr", "");
  d.Prog1Path = ini.IniReadText("Programs", "Prog1Path", "");
  d.Prog2Name = ini.IniReadText("Programs", "Prog2Name", "");
  d.Prog2Descr = ini.IniReadText("Programs", "Prog2Descr", "");
  d.Prog2Path = ini.IniReadText("Programs", "Prog2Path", "");
  d.ExtrasDescription = ini.IniReadText("Extras", "ExtrasDescription", "Video Extras");
  d.Descr[0] = ini.IniReadText("Extras", "Descr1", "???");
  d.Descr[1] = ini.IniReadText("Extras", "Descr2", "???");
  d.Descr[2] = ini.IniReadText("Extras", "Descr3", "???");
  d.Path[0] = ini.IniReadText("Extras", "Path1", "");
  d.Path[1] = ini.IniReadText("Extras", "Path2", "");
  d.Path[2] = ini.IniReadText("Extras", "Path3", "");
  return d;
}

TDiscSettings ReloadDiscSettings(const std::string& chosenFile) {
  // No existence test: a missing file reads as empty and every key takes its default.
  TIniFile ini(*platform::Sys().fs, chosenFile);
  TDiscSettings d;
  d.File = chosenFile;
  ReadCommonSettings(ini, "Default", d);
  return d;
}

std::string ReadPlayerAppPath() {
  // Only the exact generation text selects the newer player's key: "1.0" does not.
  const char* key = LauncherState().TargetVersion == "1.00" ? "\\Software\\Mirolabs\\mirovexv1"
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

}  // namespace config
