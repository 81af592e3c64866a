// The file system service on its own, so that a console program (the disc
// checker) can have it without the window.
#include "win32/Win32FileSystem.h"

#include "win32/Win32Api.h"

namespace win32 {

bool Win32FileSystem::FileExists(const std::string& path) {
  if (path.empty()) return false;
  DWORD attr = GetFileAttributesA(path.c_str());
  return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::FindFirst(const std::string& pattern, std::string& name) {
  // FindFirstFileA filters by name only, so hidden and system entries and
  // folders all count, as the launcher's searches expect.
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(pattern.c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return false;
  name = data.cFileName;
  FindClose(h);
  return true;
}

std::vector<std::string> Win32FileSystem::FindAll(const std::string& pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(pattern.c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return names;
  do names.push_back(data.cFileName);
  while (FindNextFileA(h, &data));
  FindClose(h);
  return names;
}

std::string Win32FileSystem::GetCurrentDir() {
  DWORD n = GetCurrentDirectoryA(0, nullptr);
  if (n == 0) return std::string();
  std::string dir(n, '\0');
  n = GetCurrentDirectoryA(n, &dir[0]);
  dir.resize(n);
  return dir;
}

namespace {

HANDLE OpenForReading(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

class HandleReader final : public platform::IFileReader {
 public:
  explicit HandleReader(HANDLE h) : h_(h) {}
  ~HandleReader() override { CloseHandle(h_); }
  HandleReader(const HandleReader&) = delete;
  HandleReader& operator=(const HandleReader&) = delete;
  bool Read(uint8_t* buffer, size_t size, size_t& got, int& errorCode) override {
    DWORD n = 0;
    const DWORD want = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    if (!ReadFile(h_, buffer, want, &n, nullptr)) {
      got = 0;
      errorCode = static_cast<int>(GetLastError());
      return false;
    }
    got = n;
    return true;
  }

 private:
  HANDLE h_;
};

}  // namespace

std::unique_ptr<platform::IFileReader> HandleFileReader(void* handle) {
  return std::make_unique<HandleReader>(static_cast<HANDLE>(handle));
}

std::unique_ptr<platform::IFileReader> Win32FileSystem::OpenFile(const std::string& path, int& errorCode) {
  HANDLE h = OpenForReading(path);
  if (h == INVALID_HANDLE_VALUE) {
    errorCode = static_cast<int>(GetLastError());
    return nullptr;
  }
  return HandleFileReader(h);
}

bool Win32FileSystem::ReadWholeFile(const std::string& path, std::string& data, int& errorCode) {
  HANDLE h = OpenForReading(path);
  if (h == INVALID_HANDLE_VALUE) {
    errorCode = static_cast<int>(GetLastError());
    return false;
  }
  // Read straight into the result, a chunk at a time, so no size read
  // beforehand can go stale and nothing large sits on the stack.
  constexpr DWORD kChunk = 1 << 16;
  data.clear();
  for (;;) {
    const size_t have = data.size();
    data.resize(have + kChunk);
    DWORD got = 0;
    if (!ReadFile(h, &data[have], kChunk, &got, nullptr)) {
      errorCode = static_cast<int>(GetLastError());
      CloseHandle(h);
      data.resize(have);
      return false;
    }
    data.resize(have + got);
    if (got == 0) break;
  }
  CloseHandle(h);
  return true;
}

}  // namespace win32
