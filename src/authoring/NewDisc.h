// A new disc from the template: the launcher, autorun.inf that starts it and
// a disc description with the keys an author fills first, in a folder that
// holds none of them yet.
#pragma once
#include <string>
#include <vector>

#include "platform/HostFiles.h"

namespace authoring {

struct NewDiscFile {
  std::string name;   // in the disc's root
  std::string bytes;  // Windows-1253, CR LF
};

// autorun.inf and the description (disc.ini), titled after the folder's name
// where Windows-1253 can write it.
std::vector<NewDiscFile> NewDiscFiles(const std::string& folderName);

// Writes them and a copy of the launcher (launcherPath, as host reads it)
// into folder; refuses a folder that already holds any of them, so that no
// author's file is overwritten. False with the reason.
bool MakeNewDisc(platform::IHostFiles& host, const std::string& folder, const std::string& launcherPath,
                 std::string& error);

}  // namespace authoring
