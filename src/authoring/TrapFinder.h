// Every trap of a disc folder: what works differently from how the disc's
// files read, found with the launcher's own INI reader and picture decoders.
// Along with the traps it records what the checks read (the texts'
// encodings, the links, the skin's colours and pictures, the error boxes).
#pragma once
#include <string>

#include "authoring/DiscCheck.h"
#include "authoring/Simulation.h"
#include "platform/DiscFolderFileSystem.h"
#include "platform/Platform.h"

namespace authoring {

// fs shows the disc folder with its root as the current directory, and the
// services reach the disc through it; report holds the window's description
// (DescribeWindow, DescribeLaunch) and gets the traps, in the order found.
// contents: every entry of the folder as the host names it (the names and
// the size of the disc are checked only with it).
void FindTraps(platform::IFileSystem& fs, const std::string& launcherDir, const StartupRun& run,
               unsigned namesCodePage, const std::vector<platform::DiscEntry>* contents, DiscReport& report);

}  // namespace authoring
