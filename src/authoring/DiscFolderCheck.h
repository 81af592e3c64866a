// The check of a disc folder: CheckDisc runs the launcher's own start-up and
// Launch Movie on the folder and reads its files with the launcher's own INI
// reader and picture decoders. The same for both checkers: the folder is the
// root of drive D: with the launcher's rules (platform::DiscFolderFileSystem,
// over the host's own folders), and its names are given as a Greek Windows
// gives them to the launcher, whatever the host's code page: the report says
// what the disc will do, not what the author's own Windows would do.
#pragma once
#include <string>

#include "authoring/DiscCheck.h"
#include "authoring/GreekCodePageFileSystem.h"
#include "platform/DiscFolderFileSystem.h"

namespace authoring {

// fs shows the disc folder with its root as the current directory; the
// launcher lies in launcherDir (ending with "\"). With the system's renderer
// the report holds the window's pictures and tells every text that does not
// fit its place.
// namesCodePage: the code page in which fs reads the disc description's paths
// and gives names (the Windows checker runs on any Windows; the Linux one
// shows the disc as a Greek Windows does).
// contents: the folder's entries as the host names them
// (DiscFolderFileSystem::Contents), for the checks of names and size.
DiscReport CheckDisc(platform::IFileSystem& fs, const std::string& launcherDir, WindowRenderer* renderer = nullptr,
                     unsigned namesCodePage = 1253, const std::vector<platform::DiscEntry>* contents = nullptr);

// The disc folder as both checkers see it. Its files stay at hand after the
// check, for whatever reads the disc next (the report page's file lines).
class DiscFolder {
 public:
  // hostRoot: the disc folder as host reads it.
  DiscFolder(platform::IHostFiles& host, const std::string& hostRoot);
  DiscReport Check(WindowRenderer* renderer = nullptr);
  platform::IFileSystem& Files() { return files_; }

 private:
  platform::DiscFolderFileSystem disc_;
  GreekCodePageFileSystem files_;
};

DiscReport CheckDiscFolder(platform::IHostFiles& host, const std::string& hostRoot,
                           WindowRenderer* renderer = nullptr);

}  // namespace authoring
