// IHostFiles on Windows, through the wide (Unicode) functions, so that any
// folder name on any code page reaches the image:
//  [X] FindFirstFileW/FindNextFileW, GetFileAttributesW, CreateFileW,
//      ReadFile/WriteFile, MoveFileExW, DeleteFileW, CreateDirectoryW
//  [X] paths longer than MAX_PATH through the "\\?\" form
//  [X] symbolic links and junctions followed (GetFileInformationByHandle on
//      what they lead to); where they lead from GetFinalPathNameByHandleW,
//      loaded late (Vista and later): on Windows XP every link counts as
//      leading outside the folder, which --follow-outside allows
//  [X] the command line as UTF-8 (CommandLineToArgvW)
#pragma once
#include <string>
#include <vector>

#include "platform/HostFiles.h"

namespace win32 {

class Win32HostFiles : public platform::IHostFiles {
 public:
  Kind KindOf(const std::string& path) override;
  bool List(const std::string& folder, std::vector<platform::HostEntry>& entries, std::string& error) override;
  std::unique_ptr<platform::IHostReader> OpenRead(const std::string& path, std::string& error) override;
  std::unique_ptr<platform::IHostWriter> CreateBeside(const std::string& finalPath, std::string& tempPath,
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

}  // namespace win32
