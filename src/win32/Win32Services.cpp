/*
 * Carries out the launcher's requests to the system: registry values, version resources, shell
 * verbs, messages to another program's window, and shutdown. The calls hold no state between them
 * except the late-bound functions of version.dll and shell32.dll, each looked up at its first use
 * and kept. Failures come back as false, zero, an empty string or an error code, never as an
 * exception thrown here. One order matters: on NT systems EnableShutdownPrivilege has to run
 * before ShutDown.
 */
#include "win32/Win32Services.h"

#include "win32/Win32Text.h"
#include "win32/Win32Window.h"

namespace win32 {

// ---- Registry ----------------------------------------------------------------

bool Win32Registry::ReadCurrentUserValue(const std::string& keyPath, const std::string& valueName,
                                         platform::RegType& type, std::vector<uint8_t>& data) {
  // The launcher writes its key paths with a leading "\", which the system does not accept.
  std::string key = keyPath;
  if (!key.empty() && key[0] == '\\') key.erase(0, 1);
  HKEY h = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  DWORD t = 0, size = 0;
  // Asked without a buffer first, the system only reports the size; the second call then fetches
  // the bytes.
  LONG rc = RegQueryValueExA(h, valueName.c_str(), nullptr, &t, nullptr, &size);
  if (rc == ERROR_SUCCESS) {
    data.assign(size, 0);
    rc = RegQueryValueExA(h, valueName.c_str(), nullptr, &t, size ? data.data() : nullptr, &size);
    // The second call sets size again, so data ends at what was really read. A string stored with
    // its terminating zero keeps it here. On failure data may already have changed, while type is
    // set only on success.
    data.resize(size);
  }
  RegCloseKey(h);
  if (rc != ERROR_SUCCESS) return false;
  type = static_cast<platform::RegType>(t);
  return true;
}

// ---- Version resources -----------------------------------------------------------

namespace {

using GetSizeFn = DWORD(WINAPI*)(LPCSTR, LPDWORD);
using GetInfoFn = BOOL(WINAPI*)(LPCSTR, DWORD, DWORD, LPVOID);
using QueryFn = BOOL(WINAPI*)(LPCVOID, LPCSTR, LPVOID*, PUINT);
using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

DWORD FileVersionInfoSize(const std::string& path) {
  // A null result is kept as well, so a failed lookup is not tried again.
  static const auto getSize = LateFunction<GetSizeFn>("version.dll", "GetFileVersionInfoSizeA");
  DWORD handle = 0;
  return getSize ? getSize(path.c_str(), &handle) : 0;
}

}  // namespace

uint32_t Win32VersionInfo::VersionInfoSize(const std::string& path) { return FileVersionInfoSize(path); }

bool Win32VersionInfo::QueryStringValue(const std::string& path, const std::string& subBlock,
                                        std::string& value) {
  static const auto getInfo = LateFunction<GetInfoFn>("version.dll", "GetFileVersionInfoA");
  static const auto query = LateFunction<QueryFn>("version.dll", "VerQueryValueA");
  DWORD size = FileVersionInfoSize(path);
  // Zero also stands for a file without version information.
  if (size == 0 || !getInfo || !query) return false;
  std::vector<char> block(size);
  if (!getInfo(path.c_str(), 0, size, block.data())) return false;
  char* text = nullptr;
  UINT len = 0;
  if (!query(block.data(), subBlock.c_str(), reinterpret_cast<void**>(&text), &len)) return false;
  // text points into block, so it is copied before block goes. A value that is present but empty
  // gives true and an empty string.
  value.assign(text && len ? text : "");
  return true;
}

// ---- Shell ---------------------------------------------------------------------

intptr_t Win32Shell::RunShellVerb(bool ownedByMainWindow, const std::string& verb,
                                  const std::string& file, const std::string& params,
                                  const std::string& dir, int showCmd) {
  static const auto shellExecute = LateFunction<ShellExecuteFn>("shell32.dll", "ShellExecuteA");
  // ShellExecute reports success with values above 32; this code is 32, so one test covers both
  // failures.
  if (!shellExecute) return SE_ERR_DLLNOTFOUND;
  HWND owner = ownedByMainWindow ? MainWindowHandle() : nullptr;
  // An empty verb goes as null, which selects the file type's default verb.
  HINSTANCE h = shellExecute(owner, verb.empty() ? nullptr : verb.c_str(), file.c_str(),
                              params.empty() ? nullptr : params.c_str(),
                              dir.empty() ? nullptr : dir.c_str(), showCmd);
  return reinterpret_cast<intptr_t>(h);
}

std::string Win32Shell::SystemErrorMessage(int code) {
  // Wide, because the "A" form gives the text in the system's code page, not
  // the launcher's; allocated by the system, because a fixed buffer that is
  // too small gives no text at all.
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system stores its buffer's address in text, hence the cast of &text.
  // Inserts such as %1 stay as they are, since no arguments are passed.
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                               FORMAT_MESSAGE_ALLOCATE_BUFFER,
                           nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0,
                           nullptr);
  std::string message = text && n ? Utf8(text, n) : std::string();
  if (text) LocalFree(text);
  return message;
}

std::string Win32Shell::WindowsFolder() {
  char buffer[256];
  // On success n leaves out the terminating zero: 10 for C:\Windows. On failure it is 0, giving an
  // empty string.
  UINT n = GetWindowsDirectoryA(buffer, 255);
  if (n > 255) n = 0;  // did not fit: the system wrote nothing
  return std::string(buffer, n);
}

// ---- Player windows --------------------------------------------------------------

uintptr_t Win32PlayerWindows::FindWindowByClass(const std::string& className) {
  return reinterpret_cast<uintptr_t>(FindWindowA(className.c_str(), nullptr));
}

// Waits until the window has handled the message. lParam is signed, so -1 stays -1 when widened to
// 64 bits.
int32_t Win32PlayerWindows::SendToWindow(uintptr_t window, uint32_t msg, uint32_t wParam, int32_t lParam) {
  // The player answers in a 32-bit result; wider bits are never set by it.
  LRESULT r = SendMessageA(reinterpret_cast<HWND>(window), msg, wParam, lParam);
  return static_cast<int32_t>(r);
}

// ---- Power ---------------------------------------------------------------------

int Win32Power::PlatformId() {
  OSVERSIONINFOA info{};
  // The call fails unless the structure's size is filled in.
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExA(&info)) return 0;
  return static_cast<int>(info.dwPlatformId);
}

void Win32Power::EnableShutdownPrivilege() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return;
  TOKEN_PRIVILEGES tp{};
  tp.PrivilegeCount = 1;
  tp.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  // The privilege's LUID may differ after each restart, so it is looked up by name.
  if (LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &tp.Privileges[0].Luid))
    AdjustTokenPrivileges(token, FALSE, &tp, 0, nullptr, nullptr);
  // The privilege stays enabled for the process after this handle closes.
  CloseHandle(token);
}

void Win32Power::ShutDown(uint32_t flags) { ExitWindowsEx(flags, 0); }

}  // namespace win32
