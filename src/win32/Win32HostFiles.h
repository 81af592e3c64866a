// IHostFiles on Windows (the Windows checker: its disc folder and the image),
// through the wide (Unicode) functions only, so that a folder of any name
// opens on a Windows of any code page:
//  [X] FindFirstFileW/FindNextFileW, GetFileAttributesW, CreateFileW,
//      ReadFile/WriteFile, MoveFileExW, DeleteFileW, CreateDirectoryW; names
//      as UTF-8, failures as GetLastError's numbers and FormatMessageW's words
//  [X] opening refuses anything but a disk file (GetFileType), and tells its
//      size (GetFileSizeEx)
//  [X] paths longer than MAX_PATH through the "\\?\" form; the checker's disc
//      folder always in that form (HostPath), so that no name is cut at its
//      trailing dots
//  [X] symbolic links and junctions followed (GetFileInformationByHandle on
//      what they lead to); where they lead from GetFinalPathNameByHandleW,
//      loaded late (Vista and later): on Windows XP every link counts as
//      leading outside the folder, which --follow-outside allows
//  [X] the command line as UTF-8 (GetCommandLineW, CommandLineToArgvW)
//  [X] a folder watched for changes below it (FindFirstChangeNotificationW,
//      FindNextChangeNotification, polled with WaitForSingleObject)
#pragma once
#include <string>
#include <vector>

#include "platform/HostFiles.h"

namespace win32 {

class Win32HostFiles : public platform::IHostFiles {
 public:
  Kind KindOf(const std::string& path) override;
  bool List(const std::string& folder, std::vector<platform::HostEntry>& entries, std::string& error) override;
  std::unique_ptr<platform::IHostReader> OpenRead(const std::string& path, uint64_t& size,
                                                  platform::HostError& error) override;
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

  // A folder named on the command line (UTF-8, relative to the current
  // directory or absolute) as an absolute path in the "\\?\" form.
  static std::string HostPath(const std::string& path);
};

// Whether anything below a folder changed (a name, a size, a time, a file
// written) since the last look; what the editor keeps of the disc folder's
// listings holds until then. A folder that cannot be watched reads as
// changed at every look.
class FolderWatch {
 public:
  explicit FolderWatch(const std::string& hostFolder);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  // True at the first look, and when anything changed since the last.
  bool Changed();

 private:
  void* handle_;
  bool first_ = true;
};

// The program's arguments after its name, as UTF-8 whatever the code page.
std::vector<std::string> CommandLineArguments();

}  // namespace win32
