// IFileSystem on a POSIX system for a folder that will become a disc: the
// folder is the root of the drive (D: unless told otherwise) and the
// launcher's Windows rules hold on it:
//  [X] "\" and "/" separators, ".." and ".", drive-relative and rooted paths
//  [X] names compared without letter case (ASCII letters), the first match
//      in listing order when several differ only in case
//  [X] trailing dots and blanks of a name dropped, as Windows does
//  [X] folders never count as files; a symbolic link counts as what it points
//      to, a dangling or looping one as nothing
//  [X] listing order: names sorted by their bytes, the order in which a disc
//      image stores its directories (so the checker sees what the burned disc
//      will list, not the order of the hard disk it lies on)
//  [X] reading refuses folders, devices and pipes (never blocks) and files
//      above a size limit, with Windows error numbers
//  [ ] other drives: paths on them name nothing
#pragma once
#include <string>
#include <vector>

#include "platform/Platform.h"

struct stat;

namespace platform {

class PosixDiscFileSystem : public IFileSystem {
 public:
  // rootFolder: the host path of the folder seen as driveLetter:\ (current
  // directory at the start).
  explicit PosixDiscFileSystem(std::string rootFolder, char driveLetter = 'D');

  bool FileExists(const std::string& path) override;
  std::vector<std::string> FindAll(const std::string& pattern) override;
  std::string GetCurrentDir() override;
  bool ReadWholeFile(const std::string& path, std::string& data, int& errorCode) override;
  // The same refusals as ReadWholeFile, but no size limit: nothing is held.
  std::unique_ptr<IFileReader> OpenFile(const std::string& path, int& errorCode) override;

  // Changes the current directory to a folder of the disc; false when the
  // path names no folder there.
  bool SetCurrentDir(const std::string& path);
  // "D:\", the root of the disc's drive.
  std::string DriveRoot() const;
  // A file larger than this does not read (ERROR_NOT_ENOUGH_MEMORY).
  void SetMaxFileBytes(size_t bytes) { maxFileBytes_ = bytes; }

  // Windows error numbers this file system answers with.
  static constexpr int kFileNotFound = 2;
  static constexpr int kAccessDenied = 5;
  static constexpr int kNotEnoughMemory = 8;
  static constexpr int kReadFault = 30;
  static constexpr int kCantResolveName = 1921;

 private:
  enum class Kind { Missing, File, Folder };
  struct Resolved {
    Kind kind = Kind::Missing;
    std::string hostPath;
    int error = kFileNotFound;
  };
  // The entry a Windows path names on the disc.
  Resolved Resolve(const std::string& path) const;
  // A descriptor of the regular file a path names (st its status), or -1
  // with a Windows error number.
  int OpenRegular(const std::string& path, struct stat& st, int& errorCode) const;
  // Host path of the folder part of a search pattern, or "" when it is no folder.
  std::string ResolveFolder(const std::string& folder) const;

  std::string root_;
  char drive_;
  std::vector<std::string> cwd_;  // host names below the root
  size_t maxFileBytes_ = 512u * 1024 * 1024;
};

// The names of a host folder in listing order (sorted by bytes), without
// "." and "..".
std::vector<std::string> ListFolder(const std::string& hostFolder);

}  // namespace platform
