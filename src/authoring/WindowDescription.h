// What the launcher will show and what Launch Movie will do on a disc, as
// facts read off the launcher's own start-up and Launch Movie (StartupRun).
// The banner's header is read through the disc's file system.
#pragma once
#include <string>

#include "authoring/DiscCheck.h"
#include "authoring/Simulation.h"

namespace authoring {

// The name of a path on the disc as the author writes it: relative to the root.
std::string ShownOnDisc(const std::string& path, const std::string& launcherDir);

// The window: the description read, layout, size, title, language, tabs,
// auto-play, skin folder, and the banner's file, kind and size.
void DescribeWindow(platform::IFileSystem& fs, const StartupRun& run, const std::string& launcherDir,
                    DiscReport& report);

// Launch Movie: the player, what it starts, the checks before the launch and
// what the launcher does afterwards.
void DescribeLaunch(const StartupRun& run, const std::string& launcherDir, DiscReport& report);

}  // namespace authoring
