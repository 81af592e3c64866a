/*
 * Turns UTF-8 paths into the system's wide calls and gives names, sizes, times and errors back to
 * the caller. Paths pass through SystemPath before they reach the disk, and a link is opened at
 * its target by OpenFollowing and named by FinalPath. An image is written in a fixed order:
 * CreateBeside opens a temporary file, the writer fills it and is closed, then Rename puts it in
 * place or Remove drops it. Meanwhile the global pendingImage holds its name for the console
 * handler. FolderWatch stands apart, with a notification handle of its own.
 */
#include "win32/Win32HostFiles.h"

#include "win32/Win32Api.h"
#include "win32/Win32FileSystem.h"

#include <shellapi.h>

#include <cstring>

namespace win32 {

namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring out(size_t(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), &out[0], n);
  return out;
}

std::string Utf8(const wchar_t* text, int length = -1) {
  if (length < 0) length = int(wcslen(text));
  if (length == 0) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, &out[0], n, nullptr, nullptr);
  return out;
}

// The default argument is evaluated at the call, before the body runs, so a plain SystemError()
// must follow the failed call directly. Where other work comes between, the code is saved first
// and passed in.
std::string SystemError(DWORD code = GetLastError()) {
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = text ? Utf8(text) : "error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
    message.pop_back();
  return message;
}

// Given no room, the first call answers with the size including the terminator; the second answers
// with the length without it, to which the string is cut. A path the system can't make absolute
// comes back as given.
std::wstring FullPath(const std::wstring& path) {
  const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring out(n, L'\0');
  const DWORD got = GetFullPathNameW(path.c_str(), n, &out[0], nullptr);
  out.resize(got);
  return out;
}

// An absolute path in the "\\?\" form, which the system takes as it is: no
// length limit, no trailing dots or blanks cut off a name.
std::wstring LongForm(const std::wstring& full) {
  if (full.compare(0, 4, L"\\\\?\\") == 0 || full.compare(0, 4, L"\\\\.\\") == 0) return full;
  // A share's two backslashes give way to the UNC prefix: "\\server\share\a" becomes
  // "\\?\UNC\server\share\a".
  if (full.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// The path for the system's calls: absolute, and in the "\\?\" form where it
// is too long for the plain one. One already in that form stays as it is
// (made absolute again it would lose a name's trailing dots).
std::wstring SystemPath(const std::string& path) {
  if (path.compare(0, 4, "\\\\?\\") == 0) return Wide(path);
  const std::wstring full = FullPath(Wide(path));
  // MAX_PATH is 260, so 247 characters stay plain and 248 take the long form. The 12 held back are
  // the room CreateDirectoryW wants for a short file name inside a new folder.
  return full.size() < MAX_PATH - 12 ? full : LongForm(full);
}

// A path as given back by the system, without its "\\?\" form.
std::wstring PlainPath(std::wstring path) {
  // Tested first, since the shorter prefix matches this form too and would leave
  // "UNC\server\share".
  if (path.compare(0, 8, L"\\\\?\\UNC\\") == 0) return L"\\\\" + path.substr(8);
  if (path.compare(0, 4, L"\\\\?\\") == 0) return path.substr(4);
  return path;
}

// FILETIME counts 100-nanosecond ticks from 1601, Unix time seconds from 1970, 11644473600 seconds
// later: 116444736010000000 ticks are 11644473601 seconds and give 1. Parts of a second are
// dropped.
int64_t UnixTime(const FILETIME& t) {
  const uint64_t ticks = (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  return int64_t(ticks / 10000000) - 11644473600LL;
}

// Access 0 is enough to query the file without reading it. The backup flag is what lets a folder
// be opened, and as no flag asks for the link itself, the system goes to its target.
HANDLE OpenFollowing(const std::wstring& path) {
  return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Where an open file or folder lies, every link resolved; "" before Vista.
std::string FinalPath(HANDLE h) {
  using Fn = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD, DWORD);
  static const Fn finalPath = LateFunction<Fn>("kernel32.dll", "GetFinalPathNameByHandleW");
  if (!finalPath) return "";
  std::wstring out(MAX_PATH, L'\0');
  DWORD n = finalPath(h, &out[0], DWORD(out.size()), 0);
  // With too little room the call answers with the size it needs, otherwise with the length
  // written, so a number below the buffer's size means the path is complete.
  if (n >= out.size()) {
    out.resize(n + 1);
    n = finalPath(h, &out[0], DWORD(out.size()), 0);
  }
  if (n == 0 || n >= out.size()) return "";
  out.resize(n);
  return Utf8(PlainPath(out).c_str());
}

class Win32Reader : public platform::IHostReader {
 public:
  explicit Win32Reader(HANDLE h) : file_(HandleFileReader(h)) {}
  bool Read(uint8_t* buffer, size_t size, size_t& got, platform::HostError& error) override {
    int code = 0;
    if (file_->Read(buffer, size, got, code)) return true;
    error = platform::HostError{code, SystemError(DWORD(code))};
    return false;
  }

 private:
  std::unique_ptr<platform::IFileReader> file_;
};

class Win32Writer : public platform::IHostWriter {
 public:
  explicit Win32Writer(HANDLE h) : h_(h) {}
  ~Win32Writer() override {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  bool Write(const uint8_t* data, size_t size, std::string& error) override {
    // WriteFile counts in 32 bits, so a piece is at most 1 GiB (0x40000000), and the loop moves on
    // by what was really written: 2.5 GiB take at least three passes.
    while (size > 0) {
      DWORD n = 0;
      if (!WriteFile(h_, data, DWORD(size > 0x40000000 ? 0x40000000 : size), &n, nullptr)) {
        error = SystemError();
        return false;
      }
      data += n;
      size -= n;
    }
    return true;
  }
  bool Close(std::string& error) override {
    const bool ok = CloseHandle(h_) != 0;
    if (!ok) error = SystemError();
    // Set even when closing failed, so that the destructor doesn't close the same handle value a
    // second time.
    h_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE h_;
};

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The half-written image, removed when the console is interrupted (Ctrl+C,
// its window closed), so that no run leaves one behind. The image is open
// for deleting too: the deletion takes effect when the ending process closes
// it. The handler runs on a thread of its own and can reach only a global.
wchar_t pendingImage[32768];

BOOL WINAPI RemovePendingImage(DWORD) {
  if (pendingImage[0] != L'\0') DeleteFileW(pendingImage);
  return FALSE;  // and the program ends as it would have
}

// There is room for one name, so a later image takes the place of an earlier one. A path that
// would not fit with its terminator goes unguarded.
void GuardPendingImage(const std::wstring& path) {
  if (path.size() >= sizeof pendingImage / sizeof pendingImage[0]) return;
  std::memcpy(pendingImage, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
  static const bool installed = SetConsoleCtrlHandler(RemovePendingImage, TRUE) != 0;
  (void)installed;
}

// Compares the text as it stands, so the path must come from SystemPath like the stored one.
// Another file's path leaves the guard in place.
void ReleasePendingImage(const std::wstring& path) {
  if (path == pendingImage) pendingImage[0] = L'\0';
}

// The length of a path's root: "C:\", "\\server\share\", "\"; 0 for a relative path.
size_t RootLength(const std::string& p) {
  if (p.size() >= 2 && p[1] == ':') return p.size() >= 3 && IsSeparator(p[2]) ? 3 : 2;
  // The root takes in two parts after the leading separators: in "\\server\share\x" they end at 8
  // and 14, which gives 15, and "\\?\C:\x" gives 7.
  if (p.size() >= 2 && IsSeparator(p[0]) && IsSeparator(p[1])) {
    size_t at = p.find_first_of("\\/", 2);
    if (at == std::string::npos) return p.size();
    at = p.find_first_of("\\/", at + 1);
    return at == std::string::npos ? p.size() : at + 1;
  }
  return !p.empty() && IsSeparator(p[0]) ? 1 : 0;
}

}  // namespace

platform::IHostFiles::Kind Win32HostFiles::KindOf(const std::string& path) {
  const DWORD attr = GetFileAttributesW(SystemPath(path).c_str());
  if (attr == INVALID_FILE_ATTRIBUTES) return Kind::Missing;
  // The attributes read so far describe the link itself, so its target is opened and asked. If
  // that fails, the link counts as Missing.
  if (attr & FILE_ATTRIBUTE_REPARSE_POINT) {
    // A link counts as what it leads to.
    HANDLE h = OpenFollowing(SystemPath(path));
    if (h == INVALID_HANDLE_VALUE) return Kind::Missing;
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = GetFileInformationByHandle(h, &info) != 0;
    CloseHandle(h);
    if (!ok) return Kind::Missing;
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::File;
  }
  return (attr & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::File;
}

bool Win32HostFiles::List(const std::string& folder, std::vector<platform::HostEntry>& entries, std::string& error) {
  const std::wstring base = SystemPath(folder);
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((base + (base.back() == L'\\' ? L"*" : L"\\*")).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    // The root of a drive has no "." or ".." entry, so an empty one finds no file at all. That is
    // an empty listing, not a failure.
    if (code == ERROR_FILE_NOT_FOUND) return true;
    error = folder + ": " + SystemError(code);
    return false;
  }
  do {
    const std::wstring name = data.cFileName;
    if (name.empty() || name == L"." || name == L"..") continue;
    platform::HostEntry e;
    e.name = Utf8(name.c_str());
    DWORD attr = data.dwFileAttributes;
    uint64_t size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    FILETIME modified = data.ftLastWriteTime;
    // For a reparse point dwReserved0 holds the tag. Other kinds than symbolic links and junctions
    // are listed with the data the search gave.
    if ((attr & FILE_ATTRIBUTE_REPARSE_POINT) &&
        (data.dwReserved0 == IO_REPARSE_TAG_SYMLINK || data.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT)) {
      e.link = true;
      HANDLE h = OpenFollowing(base + L"\\" + name);
      BY_HANDLE_FILE_INFORMATION info;
      if (h == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(h, &info)) {
        // Read before CloseHandle can change it. The broken link stays in the list, with this
        // number.
        e.error = int(GetLastError());
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        e.kind = platform::HostEntry::Kind::Broken;
        entries.push_back(std::move(e));
        continue;
      }
      e.realPath = FinalPath(h);
      e.linkText = e.realPath.empty() ? "?" : e.realPath;
      CloseHandle(h);
      attr = info.dwFileAttributes;
      size = (uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
      modified = info.ftLastWriteTime;
    }
    e.kind = (attr & FILE_ATTRIBUTE_DIRECTORY) ? platform::HostEntry::Kind::Folder : platform::HostEntry::Kind::File;
    e.size = (attr & FILE_ATTRIBUTE_DIRECTORY) ? 0 : size;
    e.modified = UnixTime(modified);
    e.mode = (attr & FILE_ATTRIBUTE_DIRECTORY) ? 0555 : 0444;
    entries.push_back(std::move(e));
  } while (FindNextFileW(find, &data));
  // FindNextFileW returns false at the end and on failure alike; this number tells them apart and
  // must be read before FindClose can change it.
  const DWORD code = GetLastError();
  FindClose(find);
  if (code != ERROR_NO_MORE_FILES) {
    error = folder + ": " + SystemError(code);
    return false;
  }
  return true;
}

std::unique_ptr<platform::IHostReader> Win32HostFiles::OpenRead(const std::string& path, uint64_t& size,
                                                                platform::HostError& error) {
  HANDLE h = CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  DWORD code = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
  LARGE_INTEGER bytes;
  // A pipe or device can open without an error, hence the number set by hand. GetFileSizeEx has
  // filled bytes whenever h is still valid after this test.
  if (h != INVALID_HANDLE_VALUE && (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &bytes))) {
    CloseHandle(h);
    h = INVALID_HANDLE_VALUE;
    code = ERROR_ACCESS_DENIED;
  }
  if (h == INVALID_HANDLE_VALUE) {
    error = platform::HostError{int(code), path + ": " + SystemError(code)};
    return nullptr;
  }
  size = uint64_t(bytes.QuadPart);
  return std::make_unique<Win32Reader>(h);
}

// The temporary file lies in the same folder so that Rename stays on one volume; its flags allow
// no copy to another. For "C:\out\disc.iso" in process 1234 the first name tried is
// "C:\out\.disc.iso.1234.0".
std::unique_ptr<platform::IHostWriter> Win32HostFiles::CreateBeside(const std::string& finalPath,
                                                                    std::string& tempPath, std::string& error) {
  const std::string stem = Join(Parent(finalPath), "." + LastPart(finalPath) + "." +
                                                       std::to_string(GetCurrentProcessId()) + ".");
  for (unsigned n = 0; n < 1000; ++n) {
    const std::string candidate = stem + std::to_string(n);
    HANDLE h = CreateFileW(SystemPath(candidate).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      tempPath = candidate;
      GuardPendingImage(SystemPath(candidate));
      return std::make_unique<Win32Writer>(h);
    }
    // A name already taken is worth another number; a missing folder or denied access would fail
    // the same way at the next.
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  error = SystemError();
  return nullptr;
}

bool Win32HostFiles::Rename(const std::string& from, const std::string& to, std::string& error) {
  if (MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(), MOVEFILE_REPLACE_EXISTING)) {
    // Released after the move, so that an interrupt before it, or after a failed one, still
    // deletes the temporary file.
    ReleasePendingImage(SystemPath(from));
    return true;
  }
  error = SystemError();
  return false;
}

void Win32HostFiles::Remove(const std::string& path) {
  DeleteFileW(SystemPath(path).c_str());
  ReleasePendingImage(SystemPath(path));
}

// Goes up to the nearest existing folder and creates on the way back: with "C:\a" there,
// "C:\a\b\c" makes b, then c. Parent gives a root or "." back unchanged, which ends the recursion.
bool Win32HostFiles::MakeFolders(const std::string& path) {
  if (KindOf(path) == Kind::Folder) return true;
  const std::string parent = Parent(path);
  if (parent != path && !MakeFolders(parent)) return false;
  // The second look accepts a folder that someone else made in the meantime; a file of that name
  // gives false.
  return CreateDirectoryW(SystemPath(path).c_str(), nullptr) || KindOf(path) == Kind::Folder;
}

std::string Win32HostFiles::RealPath(const std::string& path) {
  const std::wstring system = SystemPath(path);
  HANDLE h = OpenFollowing(system);
  if (h == INVALID_HANDLE_VALUE) return "";
  std::string real = FinalPath(h);
  CloseHandle(h);
  if (real.empty()) real = Utf8(PlainPath(system).c_str());
  while (real.size() > 3 && IsSeparator(real.back())) real.pop_back();
  return real;
}

// Compares the text and doesn't look at the disk, so links are seen through just where both paths
// were resolved before, as RealPath does.
bool Win32HostFiles::IsWithin(const std::string& inner, const std::string& outer) {
  std::wstring a = Wide(inner), b = Wide(outer);
  for (std::wstring* s : {&a, &b}) {
    for (wchar_t& c : *s)
      if (c == L'/') c = L'\\';
    if (!s->empty()) CharUpperBuffW(&(*s)[0], DWORD(s->size()));
  }
  if (a == b) return true;
  // The added backslash makes the match end at a whole name: "C:\DISC2" begins with "C:\DISC" but
  // not with "C:\DISC\".
  if (!b.empty() && b.back() != L'\\') b += L'\\';
  return a.compare(0, b.size(), b) == 0;
}

std::string Win32HostFiles::Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // A bare drive gets no backslash: "C:" and "a" make "C:a", relative to the drive's current
  // folder, while "C:\a" is another place.
  return IsSeparator(folder.back()) || (folder.size() == 2 && folder[1] == ':') ? folder + name
                                                                                : folder + "\\" + name;
}

// "C:\a\b\" gives "C:\a", "C:\a" gives "C:\" with its backslash, "C:a" gives "C:" and "a" gives
// "."; a root is its own parent.
std::string Win32HostFiles::Parent(const std::string& path) {
  const size_t root = RootLength(path);
  std::string p = path;
  while (p.size() > root && IsSeparator(p.back())) p.pop_back();
  const size_t sep = p.find_last_of("\\/");
  if (sep == std::string::npos || sep + 1 < root) return root > 0 ? path.substr(0, root) : ".";
  if (sep + 1 <= root) return p.substr(0, root);
  return p.substr(0, sep);
}

std::string Win32HostFiles::LastPart(const std::string& path) {
  std::string p = path;
  while (p.size() > RootLength(path) && IsSeparator(p.back())) p.pop_back();
  const size_t sep = p.find_last_of("\\/:");
  return sep == std::string::npos ? p : p.substr(sep + 1);
}

std::string Win32HostFiles::HostPath(const std::string& path) {
  return Utf8(LongForm(FullPath(Wide(path))).c_str());
}

std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv) return args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8(argv[i]));
  LocalFree(argv);
  return args;
}

FolderWatch::FolderWatch(const std::string& hostFolder)
    : handle_(FindFirstChangeNotificationW(SystemPath(hostFolder).c_str(), TRUE,
                                           FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                               FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                                               FILE_NOTIFY_CHANGE_LAST_WRITE)) {}

FolderWatch::~FolderWatch() {
  if (handle_ != INVALID_HANDLE_VALUE) FindCloseChangeNotification(handle_);
}

bool FolderWatch::Changed() {
  if (handle_ == INVALID_HANDLE_VALUE) return true;
  bool changed = first_;
  first_ = false;
  // Every notice that came meanwhile: one look takes them all.
  while (WaitForSingleObject(handle_, 0) == WAIT_OBJECT_0) {
    changed = true;
    // The handle stays signalled until it is armed again here, so without this call the loop would
    // not end. If arming fails, the handle is closed and marked invalid, and later looks report a
    // change.
    if (!FindNextChangeNotification(handle_)) {
      FindCloseChangeNotification(handle_);
      handle_ = INVALID_HANDLE_VALUE;
      return true;
    }
  }
  return changed;
}

}  // namespace win32
