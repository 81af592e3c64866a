/*
 * Lists a host folder and opens the files in it, with names and paths in UTF-8. HostPath makes the
 * command line's folder absolute and long once; Join then builds the paths below it, which List
 * and Open hand to the system without making them absolute again. A folder that can't be searched
 * lists as empty, while a file that can't be opened gives an error number.
 */
#include "win32/Win32HostFolders.h"

#include "win32/Win32FileSystem.h"

#include "win32/Win32Api.h"

#include <shellapi.h>

namespace win32 {

namespace {

// The extra element is the terminator, since callers hand data() to the system as a string. An
// empty text gives the terminator alone.
std::vector<wchar_t> Wide(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::vector<wchar_t> wide(static_cast<size_t>(n) + 1, L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Utf8(const wchar_t* wide) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  // The count includes the terminator: "abc" gives 4 and is cut to 3 below, while 1 or less means
  // an empty text or a failed conversion.
  if (n <= 1) return std::string();
  std::string utf8(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, &utf8[0], n, nullptr, nullptr);
  utf8.resize(static_cast<size_t>(n) - 1);
  return utf8;
}

}  // namespace

std::vector<platform::IHostFolders::Entry> Win32HostFolders::List(const std::string& hostFolder) {
  std::vector<Entry> entries;
  WIN32_FIND_DATAW data;
  HANDLE h = FindFirstFileW(Wide(Join(hostFolder, "*")).data(), &data);
  if (h == INVALID_HANDLE_VALUE) return entries;
  do {
    Entry entry;
    entry.name = Utf8(data.cFileName);
    if (entry.name == "." || entry.name == ".." || entry.name.empty()) continue;
    DWORD attributes = data.dwFileAttributes;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      // What the link leads to, as opening it by name would find it.
      HANDLE target = CreateFileW(Wide(Join(hostFolder, entry.name)).data(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
      BY_HANDLE_FILE_INFORMATION info;
      if (target == INVALID_HANDLE_VALUE) {
        // A dead link stays in the list, with the number that tells why. If the target opens but
        // can't be queried, the link's own attributes decide the kind.
        entry.kind = Kind::Missing;
        entry.error = static_cast<int>(GetLastError());
      } else if (GetFileInformationByHandle(target, &info)) {
        attributes = info.dwFileAttributes;
      }
      if (target != INVALID_HANDLE_VALUE) CloseHandle(target);
    }
    if (entry.kind != Kind::Missing)
      entry.kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::File;
    entries.push_back(std::move(entry));
  } while (FindNextFileW(h, &data));
  FindClose(h);
  return entries;
}

std::unique_ptr<platform::IFileReader> Win32HostFolders::Open(const std::string& hostPath, uint64_t& size,
                                                              int& errorCode) {
  HANDLE h = CreateFileW(Wide(hostPath).data(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    errorCode = static_cast<int>(GetLastError());
    return nullptr;
  }
  LARGE_INTEGER bytes;
  // A device or pipe can open without an error, so the refusal sets a number of its own. The size
  // is asked of disk files alone.
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &bytes)) {
    CloseHandle(h);
    errorCode = platform::DiscFolderFileSystem::kAccessDenied;
    return nullptr;
  }
  size = static_cast<uint64_t>(bytes.QuadPart);
  return HandleFileReader(h);
}

std::string Win32HostFolders::Join(const std::string& hostFolder, const std::string& name) {
  return !hostFolder.empty() && hostFolder.back() == '\\' ? hostFolder + name : hostFolder + "\\" + name;
}

std::string Win32HostFolders::HostPath(const std::string& path) {
  const std::vector<wchar_t> wide = Wide(path);
  const DWORD n = GetFullPathNameW(wide.data(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::vector<wchar_t> full(n + 1, L'\0');
  if (GetFullPathNameW(wide.data(), n + 1, full.data(), nullptr) == 0) return path;
  std::string utf8 = Utf8(full.data());
  // These prefixes are tested first because they also begin like a share. A real share
  // "\\server\share\a" becomes "\\?\UNC\server\share\a" in the next step.
  if (utf8.rfind("\\\\?\\", 0) == 0 || utf8.rfind("\\\\.\\", 0) == 0) return utf8;
  if (utf8.rfind("\\\\", 0) == 0) return "\\\\?\\UNC\\" + utf8.substr(2);  // \\server\share
  return "\\\\?\\" + utf8;
}

std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv) return args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8(argv[i]));
  // The array and its strings are one block, so a single LocalFree frees both.
  LocalFree(argv);
  return args;
}

}  // namespace win32
