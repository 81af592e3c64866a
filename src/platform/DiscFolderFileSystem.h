// IFileSystem for a folder that will become a disc, the same on every host:
// the folder is the root of the drive (D: unless told otherwise) and the
// launcher's Windows rules hold on it, whatever the host's own rules are.
//  [X] "\" and "/" separators, "." and "..", with ".." above the root staying
//      at the root (D:\..\ is D:\), rooted "\..." and absolute "D:\..." paths,
//      drive-relative "D:name"
//  [X] names compared as Windows compares them: without letter case for the
//      letters of every alphabet a disc name is likely to hold (ASCII,
//      Latin-1, Latin Extended-A, Greek, Cyrillic), the first match in
//      listing order when several differ only in case
//  [X] trailing dots and blanks of a name dropped, as Windows does
//  [X] folders never count as files; an entry the host cannot follow (a
//      dangling or looping link) counts as nothing
//  [X] listing order: names sorted by their bytes (UTF-8, so by code point),
//      the order in which a disc image stores its directories, so the checker
//      sees what the burned disc will list, not the order of the disk it lies on
//  [X] reading refuses folders, devices and pipes (never blocks) and, read
//      whole, files above a size limit, with Windows error numbers
//  [ ] other drives and network paths: they name nothing
// Names are UTF-8 on both sides (a host gives its names as UTF-8); a layer
// above gives them in the code page the launcher sees them in.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/HostFiles.h"
#include "platform/Platform.h"

namespace platform {

// An entry of the disc folder, as the host names it (UTF-8), whatever
// Windows would make of its name.
struct DiscEntry {
  std::string path;  // from the root: "\Extras\a.avi"
  bool folder = false;
  uint64_t size = 0;  // bytes, for a file
};

class DiscFolderFileSystem : public IFileSystem {
 public:
  // rootFolder: the host path of the folder seen as driveLetter:\ (current
  // directory at the start).
  DiscFolderFileSystem(IHostFiles& host, std::string rootFolder, char driveLetter = 'D');

  bool FileExists(const std::string& path) override;
  std::vector<std::string> FindAll(const std::string& pattern) override;
  std::string GetCurrentDir() override;
  bool ReadWholeFile(const std::string& path, std::string& data, int& errorCode) override;
  // The same refusals as ReadWholeFile, but no size limit: nothing is held.
  std::unique_ptr<IFileReader> OpenFile(const std::string& path, int& errorCode) override;
  bool StampOf(const std::string& path, FileStamp& stamp) override;

  // Changes the current directory to a folder of the disc; false when the
  // path names no folder there.
  bool SetCurrentDir(const std::string& path);
  // Every file and folder of the disc, links followed, depth first in
  // listing order; names Windows cannot open included (FindAll leaves them
  // out, as the launcher never meets them).
  std::vector<DiscEntry> Contents();
  // "D:\", the root of the disc's drive.
  std::string DriveRoot() const;
  // A file larger than this does not read whole (ERROR_NOT_ENOUGH_MEMORY).
  void SetMaxFileBytes(size_t bytes) { maxFileBytes_ = bytes; }

  // Windows error numbers this file system answers with.
  static constexpr int kFileNotFound = 2;
  static constexpr int kAccessDenied = 5;
  static constexpr int kNotEnoughMemory = 8;
  static constexpr int kReadFault = 30;
  static constexpr int kCantResolveName = 1921;

 private:
  enum class Kind { File, Folder, Missing };
  struct Resolved {
    Kind kind = Kind::Missing;
    std::string hostPath;
    std::vector<std::string> parts;  // the names below the root, as listed
    int error = kFileNotFound;
    uint64_t size = 0;     // a file's, as listed
    int64_t modified = 0;
  };
  // The entry a Windows path names on the disc.
  Resolved Resolve(const std::string& path);
  // Host path of the folder part of a search pattern, or "" when it is no folder.
  std::string ResolveFolder(const std::string& folder);
  std::unique_ptr<IFileReader> OpenRegular(const std::string& path, uint64_t& size, int& errorCode);
  // The host folder's entries in listing order.
  std::vector<HostEntry> Listing(const std::string& hostFolder);

  IHostFiles& host_;
  std::string root_;
  char drive_;
  std::vector<std::string> cwd_;  // names below the root
  size_t maxFileBytes_ = 512u * 1024 * 1024;
};

// Whether two UTF-8 names are one name to Windows: equal once both are in
// upper case, letter by letter (Windows' own comparison of file names).
bool SameFileName(const std::string& a, const std::string& b);
// The name as SameFileName compares it: two names are one to Windows exactly
// when their keys are equal.
std::u32string FileNameKey(const std::string& name);

}  // namespace platform
