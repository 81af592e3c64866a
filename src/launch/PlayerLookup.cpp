// Where the player is looked for: the disc first, then the player's own
// registry entry. Nothing is remembered between launches, so a player
// installed after a refusal is found at the next click.
#include "launch/PlayerLookup.h"

#include "config/Settings.h"
#include "platform/Platform.h"
#include "config/LauncherState.h"

namespace launch {

bool LocatePlayer() {
  auto& s = config::LauncherState();
  auto& fs = *platform::Sys().fs;
  for (const char* name : {"Mirovex\\Mvxrun.exe", "Mirovex\\Mvrun.exe"}) {
    const std::string path = s.LauncherDir + name;
    if (fs.FileExists(path)) {
      s.PlayerExe = path;
      return false;
    }
  }
  // Not tested for existence: with warnings on, the version check reports a
  // wrong path; without them the start is attempted and fails silently.
  s.PlayerExe = config::ReadPlayerAppPath();
  return true;
}

}  // namespace launch
