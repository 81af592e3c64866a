// The host side of a disc folder on Windows (the Windows checker), through
// the wide functions only, so that a folder of any name opens on a Windows
// of any code page:
//  [X] IHostFolders::List: FindFirstFileW/FindNextFileW, names as UTF-8; a
//      link (reparse point) counts as what it points to (CreateFileW with
//      FILE_FLAG_BACKUP_SEMANTICS, GetFileInformationByHandle), one that
//      leads nowhere as nothing
//  [X] IHostFolders::Open: CreateFileW, GetFileType (a disk file only),
//      GetFileSizeEx, ReadFile; GetLastError's numbers
//  [X] host paths in the "\\?\" form (GetFullPathNameW), so no length limit
//      of 260 characters and no name cut at its trailing dots
//  [X] the command line as UTF-8 (GetCommandLineW, CommandLineToArgvW)
#pragma once
#include <string>
#include <vector>

#include "platform/DiscFolderFileSystem.h"

namespace win32 {

class Win32HostFolders : public platform::IHostFolders {
 public:
  std::vector<Entry> List(const std::string& hostFolder) override;
  std::unique_ptr<platform::IFileReader> Open(const std::string& hostPath, uint64_t& size, int& errorCode) override;
  std::string Join(const std::string& hostFolder, const std::string& name) override;

  // The host path of a folder named on the command line (UTF-8, relative to
  // the current directory or absolute), in the form List and Open take.
  static std::string HostPath(const std::string& path);
};

// The program's arguments after its name, as UTF-8 whatever the code page.
std::vector<std::string> CommandLineArguments();

}  // namespace win32
