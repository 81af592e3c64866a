// The launcher's system services on Windows, one class per interface of
// platform/Platform.h:
//  [X] IFileSystem    FindFirstFileA (every entry kind), GetFileAttributesA,
//                     GetCurrentDirectoryA, CreateFileA/ReadFile + GetLastError
//                     (Win32FileSystem.h, usable without the window)
//  [X] IRegistry      RegOpenKeyExA(HKEY_CURRENT_USER, KEY_READ) + RegQueryValueExA
//  [X] IVersionInfo   GetFileVersionInfoSizeA, GetFileVersionInfoA, VerQueryValueA
//  [X] IShell         ShellExecuteA, FormatMessageW (as UTF-8), GetWindowsDirectoryA
//  [X] IPlayerWindows FindWindowA, SendMessageA
//  [X] IPower         GetVersionExA, token privilege, ExitWindowsEx
// The window services are the main window's (Win32Window.h): the host, the
// boxes and the dialog (Win32Boxes.h), the timers (Win32Timers.h).
#pragma once
#include "platform/Platform.h"
#include "win32/Win32FileSystem.h"

namespace win32 {

class Win32Registry : public platform::IRegistry {
 public:
  bool ReadCurrentUserValue(const std::string& keyPath, const std::string& valueName,
                            platform::RegType& type, std::vector<uint8_t>& data) override;
};

class Win32VersionInfo : public platform::IVersionInfo {
 public:
  uint32_t VersionInfoSize(const std::string& path) override;
  bool QueryStringValue(const std::string& path, const std::string& subBlock,
                        std::string& value) override;
};

class Win32Shell : public platform::IShell {
 public:
  intptr_t RunShellVerb(bool ownedByMainWindow, const std::string& verb, const std::string& file,
                        const std::string& params, const std::string& dir, int showCmd) override;
  std::string SystemErrorMessage(int code) override;
  std::string WindowsFolder() override;
};

class Win32PlayerWindows : public platform::IPlayerWindows {
 public:
  uintptr_t FindWindowByClass(const std::string& className) override;
  int32_t SendToWindow(uintptr_t window, uint32_t msg, uint32_t wParam, int32_t lParam) override;
};

class Win32Power : public platform::IPower {
 public:
  int PlatformId() override;
  void EnableShutdownPrivilege() override;
  void ShutDown(uint32_t flags) override;
};

}  // namespace win32
