// The system services against the real (or Wine's) file system, registry,
// version resources and shell.
#include "win32/Win32Services.h"

#include <gtest/gtest.h>

#include "win32/Win32Api.h"

namespace {

// A fresh folder under the temporary directory, made the working directory.
class TempFolder : public ::testing::Test {
 protected:
  // Sets up the folder that the tests' relative names refer to. dir_ keeps its closing backslash,
  // so a name can be appended directly, and the process id in it keeps test programs running at
  // the same time apart.
  void SetUp() override {
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    dir_ = std::string(tmp) + "w32svc" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(dir_.c_str(), nullptr);
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, cwd);
    oldCwd_ = cwd;
    SetCurrentDirectoryA(dir_.c_str());
  }
  void TearDown() override {
    // Windows does not remove a folder that is a process's working directory, so the old one is
    // restored first.
    SetCurrentDirectoryA(oldCwd_.c_str());
    // Newest first, so that what was made inside a folder is gone before the folder itself, which
    // must be empty to be removed.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
      // A read-only file cannot be deleted, so whatever attributes a test has set are cleared
      // first.
      SetFileAttributesA(it->first.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (it->second) RemoveDirectoryA(it->first.c_str());
      else DeleteFileA(it->first.c_str());
    }
    RemoveDirectoryA(dir_.c_str());
  }
  // Makes the file with this content and notes it for TearDown. The attributes are applied after
  // writing and closing; 0 leaves an ordinary file.
  void File(const std::string& name, const std::string& content = "", DWORD attributes = 0) {
    std::string path = dir_ + name;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(h);
    if (attributes) SetFileAttributesA(path.c_str(), attributes);
    made_.push_back({path, false});
  }
  void Folder(const std::string& name) {
    CreateDirectoryA((dir_ + name).c_str(), nullptr);
    made_.push_back({dir_ + name, true});
  }
  std::string dir_, oldCwd_;
  // Full paths in the order they were made; true marks a folder, which needs another call to
  // remove than a file.
  std::vector<std::pair<std::string, bool>> made_;
  win32::Win32FileSystem fs_;
};

using Win32FileSystemTest = TempFolder;

TEST_F(Win32FileSystemTest, FileExistsOnlyForFiles) {
  File("movie.avi");
  File("hidden.avi", "", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  Folder("Skins");
  struct Case { std::string path; bool exists; };
  const Case cases[] = {
      {"movie.avi", true},            // relative to the working directory
      {"MOVIE.AVI", true},            // without letter case
      {dir_ + "movie.avi", true},
      {"hidden.avi", true},
      {"Skins", false},               // a folder never counts
      {dir_ + "Skins", false},
      {"missing.avi", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(fs_.FileExists(c.path), c.exists) << c.path;
}

TEST_F(Win32FileSystemTest, FindFirstMatchesEveryKindOfEntry) {
  File("readme.TXT", "", FILE_ATTRIBUTE_HIDDEN);
  // Has ".txt" only in its middle. The search for *.txt must pass it over and give readme.TXT.
  Folder("notes.txt.d");
  Folder("docs.ini");
  struct Case { std::string pattern; bool found; std::string name; };
  const Case cases[] = {
      {"*.txt", true, "readme.TXT"},          // hidden, other letter case
      {"*.INI", true, "docs.ini"},            // a folder counts too
      {dir_ + "*.ini", true, "docs.ini"},     // bare name, without the folder
      {"*.mvi", false, "unchanged"},
  };
  for (const Case& c : cases) {
    // Preset so that a failed search can be seen to leave the caller's name alone.
    std::string name = "unchanged";
    EXPECT_EQ(fs_.FindFirst(c.pattern, name), c.found) << c.pattern;
    EXPECT_EQ(name, c.name) << c.pattern;
  }
}

TEST_F(Win32FileSystemTest, ReadsWholeFilesAndReportsTheSystemError) {
  // Larger than one read and with NUL bytes inside.
  std::string content(150000, 'x');
  // A NUL near the start exposes content handled as a C string, and the different last byte
  // exposes a lost end.
  content[10] = '\0';
  content.back() = 'E';
  File("big.bin", content);
  std::string data;
  int error = 0;
  ASSERT_TRUE(fs_.ReadWholeFile("big.bin", data, error));
  EXPECT_EQ(data, content);
  EXPECT_FALSE(fs_.ReadWholeFile("missing.bmp", data, error));
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
  // A missing folder must be told apart from a missing file: error 3 here, error 2 above.
  EXPECT_FALSE(fs_.ReadWholeFile(dir_ + "nofolder\\x.bmp", data, error));
  EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
}

TEST_F(Win32FileSystemTest, OpenedFilesReadInPiecesAndReportTheSystemError) {
  std::string content(150000, 'y');
  content[20] = '\0';
  content.back() = 'E';
  File("big.jpg", content);
  int error = 0;
  std::unique_ptr<platform::IFileReader> reader = fs_.OpenFile("big.jpg", error);
  ASSERT_TRUE(reader);
  std::string data;
  // Smaller than the file and no divisor of its size: if every read fills the buffer, 150000 bytes
  // come as three full pieces and one of 30000.
  uint8_t piece[40000];
  size_t got = 0;
  int reads = 0;
  // The end of the file is a read that succeeds with 0 bytes, not a failure. The count ends the
  // loop at 100 reads should a reader never report the end.
  do {
    ASSERT_TRUE(reader->Read(piece, sizeof piece, got, error));
    ASSERT_LE(got, sizeof piece);
    data.append(reinterpret_cast<const char*>(piece), got);
  } while (got > 0 && ++reads < 100);
  EXPECT_EQ(data, content);
  EXPECT_FALSE(fs_.OpenFile("missing.jpg", error));
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(fs_.OpenFile(dir_ + "nofolder\\x.jpg", error));
  EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
}

TEST_F(Win32FileSystemTest, CurrentDirectoryHasNoClosingBackslash) {
  std::string cwd = fs_.GetCurrentDir();
  ASSERT_FALSE(cwd.empty());
  EXPECT_NE(cwd.back(), '\\');
  // dir_ ends in a backslash, so one is added for the comparison. Letter case is ignored, as
  // Windows may spell the path differently.
  EXPECT_EQ(_stricmp((cwd + "\\").c_str(), dir_.c_str()), 0) << cwd;
}

class Win32RegistryTest : public ::testing::Test {
 protected:
  static constexpr const char* kKey = "Software\\TrelvanW32Test\\Player";
  // Writes one value of each sort the test reads: a text, a number and a text without data.
  void SetUp() override {
    HKEY h;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr), ERROR_SUCCESS);
    const char path[] = "C:\\Mirovex\\Mvxrun.exe";
    // sizeof includes the closing NUL, so that is stored too and expected back when read.
    RegSetValueExA(h, "AppPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path);
    DWORD number = 7;
    RegSetValueExA(h, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    // The value exists but holds no bytes, not even a NUL. Reading it must succeed with empty
    // data, unlike a missing value.
    RegSetValueExA(h, "Empty", 0, REG_SZ, nullptr, 0);
    RegCloseKey(h);
  }
  void TearDown() override {
    // The inner key goes first, because RegDeleteKeyA refuses a key that still has subkeys.
    RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\TrelvanW32Test");
  }
  win32::Win32Registry reg_;
};

TEST_F(Win32RegistryTest, ReadsValuesUnderTheCurrentUser) {
  struct Case {
    std::string key, value;
    bool found;
    platform::RegType type;
    std::vector<uint8_t> data;
  };
  const std::string path = "C:\\Mirovex\\Mvxrun.exe";
  std::vector<uint8_t> text(path.begin(), path.end());
  text.push_back(0);
  // Value names are found whatever their letter case ("apppath"), and the number 7 comes back as
  // its four raw bytes, lowest first.
  const Case cases[] = {
      {std::string("\\") + kKey, "AppPath", true, platform::RegType::Sz, text},  // leading "\" as the launcher writes it
      {kKey, "apppath", true, platform::RegType::Sz, text},
      {kKey, "Count", true, platform::RegType::Dword, {7, 0, 0, 0}},
      {kKey, "Empty", true, platform::RegType::Sz, {}},
      {kKey, "Missing", false, platform::RegType::None, {}},
      {"\\Software\\TrelvanW32Test\\Nothing", "AppPath", false, platform::RegType::None, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " " + c.value);
    platform::RegType type = platform::RegType::None;
    std::vector<uint8_t> data;
    ASSERT_EQ(reg_.ReadCurrentUserValue(c.key, c.value, type, data), c.found);
    // For a value that is not found, type and data are left unchecked.
    if (!c.found) continue;
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(data, c.data);
  }
}

// The test program carries the launcher's own version resource.
TEST(Win32VersionInfoTest, ReadsTheExecutablesIdentity) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  win32::Win32VersionInfo info;
  EXPECT_GT(info.VersionInfoSize(exe), 0u);
  struct Case { const char* entry; const char* value; };
  const Case cases[] = {
      {"FileDescription", "Video Launcher for Mirovex"},
      {"FileVersion", "2.0.4.4"},
      {"ProductVersion", "2.0"},
      {"InternalName", "Trelvan_Mirovex_Autorun"},
      {"ProductName", "Trelvan_Mirovex_Autorun"},
      {"CompanyName", ""},
  };
  for (const Case& c : cases) {
    // Starts as "?" so that an entry which is present but empty, as CompanyName is, must really be
    // written as empty and not merely left alone.
    std::string value = "?";
    EXPECT_TRUE(info.QueryStringValue(exe, std::string("\\StringFileInfo\\040904E4\\") + c.entry, value)) << c.entry;
    EXPECT_EQ(value, c.value) << c.entry;
  }
  std::string value;
  EXPECT_FALSE(info.QueryStringValue(exe, "\\StringFileInfo\\040904E4\\NoSuchEntry", value));
  EXPECT_EQ(info.VersionInfoSize("C:\\no\\such.exe"), 0u);
  EXPECT_FALSE(info.QueryStringValue("C:\\no\\such.exe", "\\StringFileInfo\\040904E4\\FileVersion", value));
}

TEST(Win32ShellTest, ReportsFailuresAndTheWindowsFolder) {
  win32::Win32Shell shell;
  // ShellExecute reports success with a value above 32, so anything up to 32 is a failure.
  EXPECT_LE(shell.RunShellVerb(false, "open", "C:\\no\\such\\file.avi", "", "", SW_SHOWNORMAL), 32);
  // The wording depends on the system's language, so the message need only hold something besides
  // blanks, line breaks and dots.
  EXPECT_NE(shell.SystemErrorMessage(2).find_first_not_of(" \r\n."), std::string::npos);
  std::string windows = shell.WindowsFolder();
  ASSERT_FALSE(windows.empty());
  EXPECT_NE(windows.back(), '\\');
  EXPECT_NE(GetFileAttributesA(windows.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

// Whatever the system's language and code page, and however long the message:
// the system's own text, whole, as UTF-8.
TEST(Win32ShellTest, SystemMessagesAreTheSystemsWideTextsWhole) {
  win32::Win32Shell shell;
  int checked = 0;
  for (DWORD code = 0; code < 16000; ++code) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the
    // pointer, hence the cast; LocalFree releases it below. IGNORE_INSERTS leaves placeholders
    // such as %1 as they are, since no arguments are supplied.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                 FORMAT_MESSAGE_ALLOCATE_BUFFER,
                             nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string want;
    if (n) {
      // The length is passed explicitly, so the size returned counts no closing NUL and the string
      // is exactly the message.
      int len = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
      want.resize(static_cast<size_t>(len));
      WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), &want[0], len, nullptr, nullptr);
    }
    if (text) LocalFree(text);
    // Many codes have no message; they are skipped, not compared.
    if (want.empty()) continue;
    ++checked;
    ASSERT_EQ(shell.SystemErrorMessage(static_cast<int>(code)), want) << "code " << code;
  }
  // Guards against a pass in which hardly any code had a message to compare.
  EXPECT_GT(checked, 100);
}

// A stand-in player window: length 123456, any other query -1.
LRESULT CALLBACK PlayerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // The answer depends on w, so the test can tell whether that argument arrives unchanged.
  if (m == 0x402) return w == 0x10100 ? 123456 : -1;
  return DefWindowProcA(h, m, w, l);
}

TEST(Win32PlayerWindowsTest, FindsWindowsByClassAndGetsTheirAnswer) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PlayerProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "W32TestPlayer";
  RegisterClassA(&wc);
  win32::Win32PlayerWindows players;
  // The class is registered but no window of it exists yet, so the search must give 0.
  EXPECT_EQ(players.FindWindowByClass("W32TestPlayer"), 0u);
  // Created without the visible style, so nothing appears on screen; it can still be found and can
  // answer messages.
  HWND w = CreateWindowA("W32TestPlayer", "", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
  uintptr_t found = players.FindWindowByClass("W32TestPlayer");
  EXPECT_EQ(found, reinterpret_cast<uintptr_t>(w));
  // The window belongs to this same thread, so its procedure is called directly and no message
  // loop is needed.
  EXPECT_EQ(players.SendToWindow(found, 0x402, 0x10100, 0), 123456);
  EXPECT_EQ(players.SendToWindow(found, 0x402, 0x10101, 0), -1);
  DestroyWindow(w);
}

}  // namespace
