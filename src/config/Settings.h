// The disc description, and the player's registry path and the Windows folder.
#pragma once
#include <optional>
#include <string>

namespace config {

// What a disc description says, key by key, with every default applied.
// The window applies it (shell/WindowSettings.h).
struct TDiscSettings {
  std::string File;  // the description read
  // Read at start-up and again after F3.
  std::string SkinDir;  // "SkinsPath" followed by "\"
  bool CloseLauncher = false;
  bool Warnings = false;
  std::string Lang;
  bool HideBanner = false;
  std::string TargetVersion;
  bool ShutDownWindows = false;
  std::string Skin;
  std::string MovieDescription;
  std::string MovieTitle;  // the title rule's result

  // Read at start-up only.
  bool AutoPlay = false;
  bool WithExtras = false;
  bool WithPrograms = false;
  std::string Prog1Name, Prog1Descr, Prog1Path;
  std::string Prog2Name, Prog2Descr, Prog2Path;
  std::string ExtrasDescription;
  std::string Descr[3];
  std::string Path[3];
};

// The description that start-up finds in the working directory and reads
// from launcherDir; nothing when there is none.
std::optional<TDiscSettings> ReadDiscSettings(const std::string& launcherDir);
// The file picked with F3; a missing file reads as empty and every key takes
// its default. Only the keys that both reads share are filled.
TDiscSettings ReloadDiscSettings(const std::string& chosenFile);

// The player's program path from the registry, or empty. Throws
// "Invalid data type for 'AppPath'" for a value that is not a string.
std::string ReadPlayerAppPath();
// GetWindowsDirectoryA's answer, or empty.
std::string GetWindowsDir();

}  // namespace config
