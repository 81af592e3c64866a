// IHostFiles on a POSIX system: names are the bytes the system gives (UTF-8
// on any system set up in this century).
//  [X] links followed with realpath(), dangling and looping ones Broken
//  [X] the image made with mkstemp() beside its name, renamed over it
//  [X] files read with read() in the caller's pieces, the kernel told they
//      are read once from front to back
#pragma once
#include "platform/HostFiles.h"

namespace platform {

class PosixHostFiles : public IHostFiles {
 public:
  Kind KindOf(const std::string& path) override;
  bool List(const std::string& folder, std::vector<HostEntry>& entries, std::string& error) override;
  std::unique_ptr<IHostReader> OpenRead(const std::string& path, std::string& error) override;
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

}  // namespace platform
