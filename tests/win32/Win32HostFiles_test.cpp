// The Windows checker's host files against the real (or Wine's) file
// system, through the wide functions: a Greek-named disc folder on a Windows
// of any code page, read as the disc's drive D:.
#include "win32/Win32HostFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/DiscFolderFileSystem.h"
#include "win32/Win32Api.h"

namespace {

using platform::DiscFolderFileSystem;
using platform::HostEntry;

std::wstring W(const char* utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &wide[0], n);
  wide.resize(static_cast<size_t>(n) - 1);
  return wide;
}

// "Ταινία" (the disc folder), "Έξτρα" (a folder on it), "Τρέιλερ.avi".
const char* kDisc = "\xCE\xA4\xCE\xB1\xCE\xB9\xCE\xBD\xCE\xAF\xCE\xB1";
const char* kExtras = "\xCE\x88\xCE\xBE\xCF\x84\xCF\x81\xCE\xB1";
const char* kTrailer = "\xCE\xA4\xCF\x81\xCE\xAD\xCE\xB9\xCE\xBB\xCE\xB5\xCF\x81.avi";

class Win32HostFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    outer_ = std::wstring(tmp) + L"w32host" + std::to_wstring(GetCurrentProcessId());
    disc_ = outer_ + L"\\" + W(kDisc);
    extras_ = disc_ + L"\\" + W(kExtras);
    ASSERT_TRUE(CreateDirectoryW(outer_.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(disc_.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(extras_.c_str(), nullptr));
    Write(outer_ + L"\\outside.avi", "outside");
    Write(extras_ + L"\\" + W(kTrailer), "trailer");
    Write(disc_ + L"\\Movie.ini", "[Movie]");
  }
  void TearDown() override {
    DeleteFileW((extras_ + L"\\" + W(kTrailer)).c_str());
    DeleteFileW((disc_ + L"\\Movie.ini").c_str());
    DeleteFileW((outer_ + L"\\outside.avi").c_str());
    RemoveDirectoryW(extras_.c_str());
    RemoveDirectoryW(disc_.c_str());
    RemoveDirectoryW(outer_.c_str());
  }
  static void Write(const std::wstring& path, const std::string& content) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(h);
  }
  // The disc folder as the command line would name it: UTF-8.
  std::string DiscArgument() const {
    const int n = WideCharToMultiByte(CP_UTF8, 0, disc_.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, disc_.c_str(), -1, &utf8[0], n, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(n) - 1);
    return utf8;
  }

  std::wstring outer_, disc_, extras_;
  win32::Win32HostFiles host_;
};

TEST_F(Win32HostFilesTest, AGreekFolderListsAndReadsOnAnyCodePage) {
  const std::string root = win32::Win32HostFiles::HostPath(DiscArgument());
  EXPECT_EQ(root.rfind("\\\\?\\", 0), 0u) << root;
  std::vector<HostEntry> entries;
  std::string error;
  ASSERT_TRUE(host_.List(root, entries, error)) << error;
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Movie.ini");
  EXPECT_EQ(entries[0].kind, HostEntry::Kind::File);
  EXPECT_EQ(entries[0].size, 7u);
  EXPECT_EQ(entries[1].name, kExtras);
  EXPECT_EQ(entries[1].kind, HostEntry::Kind::Folder);

  uint64_t size = 0;
  platform::HostError err;
  std::unique_ptr<platform::IHostReader> reader =
      host_.OpenRead(host_.Join(host_.Join(root, kExtras), kTrailer), size, err);
  ASSERT_TRUE(reader) << err.text;
  EXPECT_EQ(size, 7u);
  uint8_t bytes[16];
  size_t got = 0;
  ASSERT_TRUE(reader->Read(bytes, sizeof bytes, got, err)) << err.text;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), got), "trailer");
  struct Refusal {
    std::string path;
    int error;
  } refusals[] = {
      {host_.Join(root, kExtras), DiscFolderFileSystem::kAccessDenied},  // a folder
      {host_.Join(root, "missing.avi"), DiscFolderFileSystem::kFileNotFound},
  };
  for (const Refusal& r : refusals) {
    err = platform::HostError{};
    EXPECT_FALSE(host_.OpenRead(r.path, size, err)) << r.path;
    EXPECT_EQ(err.code, r.error) << r.path;
    EXPECT_EQ(err.text.rfind(r.path + ": ", 0), 0u) << err.text;
  }
}

TEST_F(Win32HostFilesTest, ANameWithTrailingDotsIsReachedInTheLongForm) {
  // Windows cuts a name's trailing dots off a plain path; a disc folder may
  // still hold such a name (made on another system), and the checker must
  // reach what it holds, not the name without its dots.
  const std::wstring dots = L"\\\\?\\" + disc_ + L"\\Dots..";
  ASSERT_TRUE(CreateDirectoryW(dots.c_str(), nullptr));
  Write(dots + L"\\inside.txt", "in");
  const std::string root = win32::Win32HostFiles::HostPath(DiscArgument());
  std::vector<HostEntry> entries;
  std::string error;
  EXPECT_TRUE(host_.List(host_.Join(root, "Dots.."), entries, error)) << error;
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "inside.txt");
  uint64_t size = 0;
  platform::HostError err;
  EXPECT_TRUE(host_.OpenRead(host_.Join(host_.Join(root, "Dots.."), "inside.txt"), size, err)) << err.text;
  EXPECT_EQ(size, 2u);
  DeleteFileW((dots + L"\\inside.txt").c_str());
  RemoveDirectoryW(dots.c_str());
}

TEST_F(Win32HostFilesTest, TheFolderIsDriveDWithWindowsRules) {
  DiscFolderFileSystem disc(host_, win32::Win32HostFiles::HostPath(DiscArgument()));
  struct Case {
    std::string path;
    const char* content;  // "" when it names nothing
  } cases[] = {
      {"..\\outside.avi", ""},  // D:\..\ is D:\, not the folder's parent
      {"\\movie.INI", "[Movie]"},
      {std::string("D:\\") + kExtras + "\\" + kTrailer, "trailer"},
      // ΈΞΤΡΑ\τρέιλερ.AVI: Greek in another letter case.
      {"\xCE\x88\xCE\x9E\xCE\xA4\xCE\xA1\xCE\x91\\\xCF\x84\xCF\x81\xCE\xAD\xCE\xB9\xCE\xBB\xCE\xB5\xCF\x81.AVI", "trailer"},
  };
  for (const Case& c : cases) {
    std::string data;
    int err = 0;
    const bool read = disc.ReadWholeFile(c.path, data, err);
    EXPECT_EQ(read, *c.content != 0) << c.path;
    if (read) EXPECT_EQ(data, c.content) << c.path;
  }
  EXPECT_EQ(disc.FindAll("*"), (std::vector<std::string>{"Movie.ini", kExtras}));
}

TEST(Win32CommandLineTest, ArgumentsAreTheProgramsOwnAfterItsName) {
  // Whatever the runner passed (a --gtest option at least): split as the C
  // runtime splits them, and the same text where the code page is no matter.
  const std::vector<std::string> args = win32::CommandLineArguments();
  ASSERT_EQ(args.size(), static_cast<size_t>(__argc > 0 ? __argc - 1 : 0));
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string narrow = __argv[i + 1];
    if (std::all_of(narrow.begin(), narrow.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      EXPECT_EQ(args[i], narrow);
  }
}

}  // namespace
