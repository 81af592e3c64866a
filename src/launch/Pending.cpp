// PENDING: replaced by the launch subsystem.
#include "launch/FileRunner.h"
#include "launch/MovieLaunch.h"
#include "launch/SecondaryLaunch.h"
#include "launch/VersionWarning.h"
#include "config/Settings.h"
namespace launch {
// Launch entry points with fixed answers: the actions do nothing, both checks let a launch go on,
// and the text lookups return empty strings.
void TFileRunner::Execute() {}
// False says the path did not come from the registry; PlayerExe keeps whatever it held.
bool LocatePlayer() { return false; }
bool CheckPlayerInstall() { return true; }
bool CheckCodecs() { return true; }
std::string GetPlayerFileVersion() { return ""; }
bool RequiredSkinMissing() { return false; }
void LaunchMovie() {}
void StartPlayer(const std::string&) {}
void BrowseDisc() {}
void OpenProgram(int) {}
void OpenReadme() {}
void OpenTrailer(int) {}
}
std::string ReadPlayerAppPath() { return ""; }
std::string GetWindowsDir() { return ""; }
