#include "authoring/DiscFolderCheck.h"

#include "authoring/GreekCodePageFileSystem.h"

namespace authoring {

DiscReport CheckDiscFolder(platform::IHostFolders& host, const std::string& hostRoot, WindowRenderer* renderer) {
  platform::DiscFolderFileSystem disc(host, hostRoot);
  GreekCodePageFileSystem fs(disc);
  // The launcher lies at the root of the disc and starts there.
  return CheckDisc(fs, disc.DriveRoot(), renderer, 1253);
}

}  // namespace authoring
