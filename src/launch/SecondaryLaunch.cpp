// Browse, the two programs, the readme and the three trailers: each hands
// one path to the shell. Programs and the readme are tested at click time;
// trailers are not, so a vanished trailer gets the system's own message.
#include "launch/SecondaryLaunch.h"

#include "config/Settings.h"
#include "launch/FileRunner.h"
#include "platform/Platform.h"
#include "config/LauncherState.h"

using config::GetWindowsDir;
using config::LauncherState;

namespace launch {

namespace {

// The same text in every interface language.
void FileNotFound() { platform::Sys().boxes->ShowMessageBox("File not found", "No Path", 0); }

}  // namespace

void BrowseDisc() {
  const std::string& dir = LauncherState().LauncherDir;
  platform::Sys().shell->RunShellVerb(true, "explore", dir, "", dir, platform::kShowDefault);
}

void OpenProgram(TFileRunner& runner, int n) {
  const std::string& path = n == 1 ? LauncherState().Prog1Path : LauncherState().Prog2Path;
  if (!platform::Sys().fs->FileExists(path)) return FileNotFound();
  OpenWithFileRunner(runner, path, path);
}

void OpenReadme(TFileRunner& runner) {
  const std::string& readme = LauncherState().ReadmeName;
  if (!platform::Sys().fs->FileExists(readme)) return FileNotFound();
  // Always the Windows editor, whatever is associated with text files; the
  // bare name resolves in the working directory the readme was found in.
  OpenWithFileRunner(runner, GetWindowsDir() + "\\notepad.exe", readme);
}

void OpenTrailer(TFileRunner& runner, int n) {
  const auto& s = LauncherState();
  const std::string& path = n == 1 ? s.Path1 : n == 2 ? s.Path2 : s.Path3;
  OpenWithFileRunner(runner, path, path);
}

}  // namespace launch
