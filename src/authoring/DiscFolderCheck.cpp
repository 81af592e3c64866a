#include "authoring/DiscFolderCheck.h"

#include "authoring/Simulation.h"
#include "authoring/TrapFinder.h"
#include "authoring/WindowDescription.h"
#include "platform/LauncherContext.h"

namespace authoring {

DiscReport CheckDisc(platform::IFileSystem& fs, const std::string& launcherDir, WindowRenderer* renderer,
                     unsigned namesCodePage, const std::vector<platform::DiscEntry>* contents) {
  DiscReport report;
  report.launcherDir = launcherDir;
  const StartupRun run = SimulateLauncher(fs, launcherDir, renderer);
  if (renderer) report.preview = PreviewWindow(fs, launcherDir, *renderer);
  // A picture that cannot be opened is told with the system's message as
  // the launcher's own run on the disc gave it: the checker's shell, for the
  // checker's steps alone.
  OfflineShell shell;
  platform::TLauncherContext checker = platform::CurrentContext();
  checker.services.shell = &shell;
  const platform::ContextScope scope(checker);
  DescribeWindow(fs, run, launcherDir, report);
  DescribeLaunch(run, launcherDir, report);
  FindTraps(fs, launcherDir, run, namesCodePage, contents, report);
  return report;
}

DiscFolder::DiscFolder(platform::IHostFiles& host, const std::string& hostRoot)
    : disc_(host, hostRoot), files_(disc_) {}

DiscReport DiscFolder::Check(WindowRenderer* renderer) {
  // The launcher lies at the root of the disc and starts there.
  const std::vector<platform::DiscEntry> contents = disc_.Contents();
  return CheckDisc(files_, disc_.DriveRoot(), renderer, 1253, &contents);
}

DiscReport CheckDiscFolder(platform::IHostFiles& host, const std::string& hostRoot, WindowRenderer* renderer) {
  return DiscFolder(host, hostRoot).Check(renderer);
}

}  // namespace authoring
