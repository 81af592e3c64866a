// The host side of a disc folder on a POSIX system (the Linux checker, the
// unit tests): IHostFolders through opendir/readdir, stat and open, and the
// disc's file system over it.
//  [X] a symbolic link counts as what it points to, a dangling one as
//      nothing (ERROR_FILE_NOT_FOUND), a looping one as nothing
//      (ERROR_CANT_RESOLVE_FILENAME)
//  [X] opening refuses anything but a regular file and never blocks (a pipe
//      named like a picture cannot hold the reader)
//  [ ] names that are not UTF-8: compared and shown byte for byte
#pragma once
#include <string>

#include "platform/DiscFolderFileSystem.h"

namespace platform {

class PosixHostFolders : public IHostFolders {
 public:
  std::vector<Entry> List(const std::string& hostFolder) override;
  std::unique_ptr<IFileReader> Open(const std::string& hostPath, uint64_t& size, int& errorCode) override;
  std::string Join(const std::string& hostFolder, const std::string& name) override;
};

// The disc's file system over the POSIX host: rootFolder is seen as driveLetter:\.
class PosixDiscFileSystem : private PosixHostFolders, public DiscFolderFileSystem {
 public:
  explicit PosixDiscFileSystem(std::string rootFolder, char driveLetter = 'D')
      : DiscFolderFileSystem(static_cast<PosixHostFolders&>(*this), std::move(rootFolder), driveLetter) {}
};

}  // namespace platform
