// IHostFiles on a POSIX system (the Linux checker, the unit tests): names are
// the bytes the system gives (UTF-8 on any system set up in this century).
//  [X] links followed with stat() and realpath(); a dangling link Broken with
//      ERROR_FILE_NOT_FOUND, a looping one with ERROR_CANT_RESOLVE_FILENAME
//  [X] opening refuses anything but a regular file and never blocks
//  [X] files read with read() in the caller's pieces, the kernel told they
//      are read once from front to back
//  [X] the image made with mkstemp() beside its name, renamed over it
//  [ ] names that are not UTF-8: compared and shown byte for byte
#pragma once
#include <string>

#include "platform/DiscFolderFileSystem.h"
#include "platform/HostFiles.h"

namespace platform {

class PosixHostFiles : public IHostFiles {
 public:
  Kind KindOf(const std::string& path) override;
  bool List(const std::string& folder, std::vector<HostEntry>& entries, std::string& error) override;
  std::unique_ptr<IHostReader> OpenRead(const std::string& path, uint64_t& size, HostError& error) override;
  std::unique_ptr<IHostWriter> CreateBeside(const std::string& finalPath, std::string& tempPath,
                                            std::string& error) override;
  bool Rename(const std::string& from, const std::string& to, std::string& error) override;
  void Remove(const std::string& path) override;
  bool MakeFolders(const std::string& path) override;
  std::string RealPath(const std::string& path) override;
  bool IsWithin(const std::string& inner, const std::string& outer) override;
  std::string Join(const std::string& folder, const std::string& name) override;
  std::string Parent(const std::string& path) override;
  std::string LastPart(const std::string& path) override;
};

// The disc's file system over the POSIX host: rootFolder is seen as driveLetter:\.
class PosixDiscFileSystem : private PosixHostFiles, public DiscFolderFileSystem {
 public:
  explicit PosixDiscFileSystem(std::string rootFolder, char driveLetter = 'D')
      : DiscFolderFileSystem(static_cast<PosixHostFiles&>(*this), std::move(rootFolder), driveLetter) {}
};

}  // namespace platform
