#include "authoring/DiscFolderCheck.h"

namespace authoring {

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
