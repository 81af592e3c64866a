// IFileSystem on Windows: FindFirstFileA/FindNextFileA (every entry kind),
// GetFileAttributesA, GetCurrentDirectoryA, CreateFileA/ReadFile + GetLastError.
#pragma once
#include "platform/Platform.h"

namespace win32 {

class Win32FileSystem : public platform::IFileSystem {
 public:
  bool FileExists(const std::string& path) override;
  bool FindFirst(const std::string& pattern, std::string& name) override;
  std::vector<std::string> FindAll(const std::string& pattern) override;
  std::string GetCurrentDir() override;
  bool ReadWholeFile(const std::string& path, std::string& data, int& errorCode) override;
  std::unique_ptr<platform::IFileReader> OpenFile(const std::string& path, int& errorCode) override;
};

// A reader of a file the caller opened with CreateFile for reading; it closes
// the handle. (void* is a HANDLE: this header leaves <windows.h> out.)
std::unique_ptr<platform::IFileReader> HandleFileReader(void* handle);

}  // namespace win32
