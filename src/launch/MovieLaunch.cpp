// Launch Movie: the player and its checks, then what the user's pick or the
// disc calls for, then the close countdown or the end-of-movie watch.
#include "launch/MovieLaunch.h"

#include "launch/FileRunner.h"
#include "launch/PlayerLookup.h"
#include "launch/VersionWarning.h"
#include "platform/Platform.h"
#include "config/LauncherState.h"

namespace launch {

namespace {

bool Exists(const std::string& path) { return platform::Sys().fs->FileExists(path); }

// A search that matches nothing leaves the name alone, so several searches
// into one name keep the match of the last pattern that matched.
void SearchInto(const char* pattern, std::string& name) {
  std::string found;
  if (platform::Sys().fs->FindFirst(pattern, found)) name = found;
}

}  // namespace

void StartPlayer(const std::string& path) {
  // The working directory is the player's folder: a file there may make the
  // Windows shell refuse the start.
  // One unquoted parameter: the player takes its whole command line as the path.
  platform::Sys().shell->RunShellVerb(true, "open", config::LauncherState().PlayerExe, path, PlayerFolder(),
                                      platform::kShowDefault);
}

bool LaunchMovie(TFileRunner& runner) {
  auto& s = config::LauncherState();
  const bool fromRegistry = LocatePlayer();
  if (fromRegistry && s.Warnings && !CheckPlayerInstall()) return false;
  if (s.Warnings && !CheckCodecs()) return false;

  std::string descriptionPath, playerDescriptionPath;
  if (!s.ChosenFile.empty()) {
    const std::string& chosen = s.ChosenFile;
    const std::string ending = chosen.size() < 3 ? chosen : chosen.substr(chosen.size() - 3);
    // Case counts: "MOVIE.INI" is started like a movie.
    if (ending == "mvi") OpenWithFileRunner(runner, chosen, chosen);
    else StartPlayer(chosen);
  } else {
    // Two names: a ".mvi" match must not replace the ".ini" one.
    std::string iniName, mviName;
    SearchInto("*.ini", iniName);
    SearchInto("*.mvi", mviName);
    descriptionPath = s.LauncherDir + iniName;
    playerDescriptionPath = s.LauncherDir + mviName;
    if (Exists(descriptionPath)) StartPlayer(descriptionPath);
    if (Exists(playerDescriptionPath)) OpenWithFileRunner(runner, playerDescriptionPath, playerDescriptionPath);
  }

  // Tested afresh: the follow-up depends on which files exist, not on
  // whether a start succeeded.
  if (Exists(descriptionPath) || Exists(playerDescriptionPath) || !s.ChosenFile.empty()) return true;

  std::string movieName;
  for (const char* pattern : {"*.avi", "*.mpg", "*.mpeg", "*.wmv", "*.divx", "*.ogm", "*.asf"})
    SearchInto(pattern, movieName);
  // Without any match the player gets the launcher's own folder.
  StartPlayer(s.LauncherDir + movieName);
  return false;
}

}  // namespace launch
