#include "authoring/DiscFolderCheck.h"

#include "authoring/Simulation.h"
#include "authoring/TrapFinder.h"
#include "authoring/WindowDescription.h"

namespace authoring {

DiscReport CheckDisc(platform::IFileSystem& fs, const std::string& launcherDir, WindowRenderer* renderer,
                     unsigned namesCodePage) {
  DiscReport report;
  report.launcherDir = launcherDir;
  const StartupRun run = SimulateLauncher(fs, launcherDir, renderer);
  if (renderer) report.preview = PreviewWindow(fs, launcherDir, *renderer);
  // The INI reader and the picture loader reach the disc through the
  // services, as in the launcher; the process's own come back at the end.
  const platform::ServicesScope services;
  OfflineShell shell;
  platform::Sys().fs = &fs;
  platform::Sys().shell = &shell;
  DescribeWindow(run, launcherDir, report);
  DescribeLaunch(run, launcherDir, report);
  FindTraps(fs, launcherDir, run, namesCodePage, report);
  return report;
}

DiscFolder::DiscFolder(platform::IHostFiles& host, const std::string& hostRoot)
    : disc_(host, hostRoot), files_(disc_) {}

DiscReport DiscFolder::Check(WindowRenderer* renderer) {
  // The launcher lies at the root of the disc and starts there.
  return CheckDisc(files_, disc_.DriveRoot(), renderer, 1253);
}

DiscReport CheckDiscFolder(platform::IHostFiles& host, const std::string& hostRoot, WindowRenderer* renderer) {
  return DiscFolder(host, hostRoot).Check(renderer);
}

}  // namespace authoring
