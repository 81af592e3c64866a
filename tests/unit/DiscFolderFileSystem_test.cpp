// The disc's file system (platform/DiscFolderFileSystem) on real folders
// through the POSIX host, which both checkers' rules share.
#include "platform/DiscFolderFileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "DiscFolder.h"
#include "platform/Wildcard.h"
#include "posix/PosixHostFiles.h"

namespace {

using platform::DiscFolderFileSystem;
using platform::PosixDiscFileSystem;

class DiscFolderFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    disc.Add("Movie.INI", "[Movie]");
    disc.Add("Extras/Trailer1.avi", "avi");
    disc.AddFolder("Skins/Blue");
    disc.Add("Skins/Blue/b.ini");
    disc.Add("Skins/Blue/a.ini");
    disc.AddFolder("folder.ini");
    disc.AddLink("link.avi", "Extras/Trailer1.avi");
    disc.AddLink("dangling.avi", "nowhere.avi");
    disc.AddLink("loop.avi", "loop.avi");
    disc.AddLink("Skins/self", ".");
  }
  DiscFolder disc;
  PosixDiscFileSystem fs{disc.Root()};
};

TEST_F(DiscFolderFileSystemTest, FileExistsFollowsWindowsRules) {
  struct Case {
    const char* path;
    bool exists;
  } cases[] = {
      {"movie.ini", true},                   // no letter case
      {"MOVIE.INI", true},
      {"Extras\\trailer1.AVI", true},        // "\" separators
      {"Extras/Trailer1.avi", true},         // "/" too
      {"D:\\Extras\\Trailer1.avi", true},    // the disc's drive
      {"d:Extras\\Trailer1.avi", true},      // drive-relative
      {"\\Extras\\Trailer1.avi", true},      // rooted
      {"E:\\Extras\\Trailer1.avi", false},   // another drive
      {"\\\\server\\share\\Movie.ini", false},
      {"..\\..\\Movie.ini", true},           // ".." stops at the root
      {"Extras\\.\\..\\Movie.ini", true},
      {"Movie.ini.", true},                  // trailing dots and blanks go
      {"Movie.ini  ", true},
      {"Extras", false},                     // folders never count
      {"folder.ini", false},
      {"", false},
      {"Movie.*", false},                    // no wildcards in names
      {"Movie.ini\\x", false},               // a file is no folder
      {"link.avi", true},                    // a link counts as what it points to
      {"dangling.avi", false},
      {"loop.avi", false},
      {"Skins\\self\\self\\self\\Blue\\a.ini", true},
  };
  for (const Case& c : cases) EXPECT_EQ(fs.FileExists(c.path), c.exists) << c.path;
}

TEST_F(DiscFolderFileSystemTest, SearchesListInByteOrderWithFoldersAndAnyCase) {
  EXPECT_EQ(fs.FindAll("*.ini"), (std::vector<std::string>{"Movie.INI", "folder.ini"}));
  EXPECT_EQ(fs.FindAll("Skins\\Blue\\*.INI"), (std::vector<std::string>{"a.ini", "b.ini"}));
  EXPECT_EQ(fs.FindAll("D:\\skins\\BLUE\\*.ini"), (std::vector<std::string>{"a.ini", "b.ini"}));
  EXPECT_TRUE(fs.FindAll("*.mvi").empty());
  EXPECT_TRUE(fs.FindAll("Nowhere\\*.ini").empty());
  EXPECT_TRUE(fs.FindAll("E:\\*.ini").empty());
  std::string name;
  ASSERT_TRUE(fs.FindFirst("*.avi", name));
  EXPECT_EQ(name, "dangling.avi");  // listed, whatever it points to
  EXPECT_FALSE(fs.FindFirst("*.mpg", name));
}

TEST_F(DiscFolderFileSystemTest, NamesThatDifferInCaseTakeTheFirstListed) {
  disc.Add("readme.TXT", "second");
  disc.Add("README.txt", "first");
  std::string data;
  int err = 0;
  ASSERT_TRUE(fs.ReadWholeFile("Readme.txt", data, err));
  EXPECT_EQ(data, "first");
}

TEST_F(DiscFolderFileSystemTest, ReadingGivesWindowsErrorNumbers) {
  std::string data;
  int err = 0;
  ASSERT_TRUE(fs.ReadWholeFile("d:\\extras\\trailer1.avi", data, err));
  EXPECT_EQ(data, "avi");
  EXPECT_EQ(err, 0);
  struct Case {
    const char* path;
    int error;
  } cases[] = {
      {"missing.avi", DiscFolderFileSystem::kFileNotFound},
      {"Extras", DiscFolderFileSystem::kAccessDenied},
      {"loop.avi", DiscFolderFileSystem::kCantResolveName},
      {"", DiscFolderFileSystem::kFileNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(fs.ReadWholeFile(c.path, data, err)) << c.path;
    EXPECT_EQ(err, c.error) << c.path;
    err = 0;
    EXPECT_FALSE(fs.OpenFile(c.path, err)) << c.path;
    EXPECT_EQ(err, c.error) << c.path;
  }
}

TEST_F(DiscFolderFileSystemTest, APipeOrAnOversizedFileDoesNotRead) {
  ASSERT_EQ(mkfifo(disc.Host("pipe.ini").c_str(), 0600), 0);
  std::string data;
  int err = 0;
  EXPECT_TRUE(fs.FileExists("pipe.ini"));  // not a folder
  EXPECT_FALSE(fs.ReadWholeFile("pipe.ini", data, err));  // and no wait for a writer
  EXPECT_EQ(err, DiscFolderFileSystem::kAccessDenied);

  err = 0;
  EXPECT_FALSE(fs.OpenFile("pipe.ini", err));
  EXPECT_EQ(err, DiscFolderFileSystem::kAccessDenied);

  fs.SetMaxFileBytes(2);
  EXPECT_FALSE(fs.ReadWholeFile("Movie.ini", data, err));
  EXPECT_EQ(err, DiscFolderFileSystem::kNotEnoughMemory);
  // A file read a piece at a time is never held whole: no limit.
  std::unique_ptr<platform::IFileReader> reader = fs.OpenFile("movie.ini", err);
  ASSERT_TRUE(reader);
  std::string read;
  uint8_t piece[3];
  size_t got = 0;
  do {
    ASSERT_TRUE(reader->Read(piece, sizeof piece, got, err));
    read.append(reinterpret_cast<const char*>(piece), got);
  } while (got > 0 && read.size() < 1000);
  fs.SetMaxFileBytes(1000);
  ASSERT_TRUE(fs.ReadWholeFile("Movie.ini", data, err));
  EXPECT_EQ(read, data);
}

TEST_F(DiscFolderFileSystemTest, CurrentDirectoryIsAFolderOfTheDisc) {
  EXPECT_EQ(fs.GetCurrentDir(), "D:\\");
  EXPECT_EQ(fs.DriveRoot(), "D:\\");
  ASSERT_TRUE(fs.SetCurrentDir("skins\\blue"));
  EXPECT_EQ(fs.GetCurrentDir(), "D:\\Skins\\Blue");
  EXPECT_TRUE(fs.FileExists("a.ini"));
  EXPECT_TRUE(fs.FileExists("..\\..\\Movie.ini"));
  EXPECT_EQ(fs.FindAll("*.ini"), (std::vector<std::string>{"a.ini", "b.ini"}));
  EXPECT_FALSE(fs.SetCurrentDir("Movie.ini"));
  EXPECT_EQ(fs.GetCurrentDir(), "D:\\Skins\\Blue");
}

TEST(DiscFolderRootTest, TheFolderIsTheRootOfTheDrive) {
  // The disc is a folder inside the test's folder, with a file beside it
  // that the burned disc will not hold.
  DiscFolder outer;
  outer.Add("outside.avi", "no");
  outer.Add("disc/Extras/t.avi", "t");
  outer.Add("disc/Movie.ini", "[Movie]");
  outer.Add("disc/Extras/Sub/s.avi", "s");
  PosixDiscFileSystem fs(outer.Host("disc"));
  struct Case {
    const char* cwd;  // the current directory on the disc
    const char* path;
    bool exists;
  } cases[] = {
      {"", "..\\outside.avi", false},             // D:\..\ is D:\, not the folder's parent
      {"", "..\\..\\..\\outside.avi", false},
      {"", "D:\\..\\outside.avi", false},
      {"", "..\\Movie.ini", true},
      {"", "\\Extras\\t.avi", true},           // a leading "\" is the root of the disc
      {"Extras\\Sub", "\\Extras\\t.avi", true},
      {"Extras\\Sub", "\\Movie.ini", true},
      {"Extras\\Sub", "/Movie.ini", true},
      {"Extras\\Sub", "..\\t.avi", true},
      {"Extras\\Sub", "..\\..\\..\\Movie.ini", true},
      {"Extras\\Sub", "t.avi", false},
      {"Extras\\Sub", "D:t.avi", false},         // the drive's current folder
      {"Extras\\Sub", "D:s.avi", true},
      {"Extras\\Sub", "D:\\Extras\\t.avi", true},
      {"Extras\\Sub", "D:\\s.avi", false},
      {"Extras\\Sub", "d:/extras/SUB/S.AVI", true},
      {"Extras\\Sub", "C:\\Movie.ini", false},  // another drive
      {"Extras\\Sub", "\\\\.\\D:\\Movie.ini", false},
      {"", "Extras.\\t.avi ", true},             // trailing dots and blanks of every part
      {"", "Extras \\t.avi..", true},
      {"", " Extras\\t.avi", false},             // a leading blank stays
      {"", "Extras\\t .avi", false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(fs.SetCurrentDir(std::string("D:\\") + c.cwd)) << c.cwd;
    EXPECT_EQ(fs.FileExists(c.path), c.exists) << c.cwd << " | " << c.path;
    std::string data;
    int err = 0;
    EXPECT_EQ(fs.ReadWholeFile(c.path, data, err), c.exists) << c.cwd << " | " << c.path;
    EXPECT_NE(data, "no") << c.path;
  }
  // Searches stay on the disc too.
  ASSERT_TRUE(fs.SetCurrentDir("\\"));
  EXPECT_EQ(fs.FindAll("..\\*.avi"), std::vector<std::string>{});
  EXPECT_EQ(fs.FindAll("..\\..\\*.ini"), std::vector<std::string>{"Movie.ini"});
  EXPECT_EQ(fs.FindAll("\\Extras\\*"), (std::vector<std::string>{"Sub", "t.avi"}));
  ASSERT_TRUE(fs.SetCurrentDir("Extras\\..\\..\\.."));
  EXPECT_EQ(fs.GetCurrentDir(), "D:\\");
}

TEST(DiscFolderRootTest, NamesCompareAsWindowsComparesThem) {
  DiscFolder disc;
  // UTF-8 names, as both hosts give them.
  disc.Add("\xCE\xA4\xCF\x81\xCE\xAD\xCE\xB9\xCE\xBB\xCE\xB5\xCF\x81.avi", "greek");  // Τρέιλερ.avi
  disc.Add("\xCE\x9F\xCE\xB4\xCF\x8C\xCF\x82/f.txt", "odos");                             // Οδός/
  disc.Add("\xD0\xA4\xD0\xB8\xD0\xBB\xD1\x8C\xD0\xBC.avi", "film");                      // Фильм.avi
  disc.Add("Caf\xC3\xA9.avi", "cafe");                                                           // Café.avi
  PosixDiscFileSystem fs(disc.Root());
  struct Case {
    const char* path;
    const char* content;  // "" when it names nothing
  } cases[] = {
      {"\xCE\xA4\xCE\xA1\xCE\x88\xCE\x99\xCE\x9B\xCE\x95\xCE\xA1.AVI", "greek"},  // ΤΡΈΙΛΕΡ.AVI
      {"\xCF\x84\xCF\x81\xCE\xAD\xCE\xB9\xCE\xBB\xCE\xB5\xCF\x81.avi", "greek"},  // τρέιλερ.avi
      {"\xCE\xA4\xCF\x81\xCE\xB5\xCE\xB9\xCE\xBB\xCE\xB5\xCF\x81.avi", ""},       // Τρειλερ: the accent counts
      {"\xCE\x9F\xCE\x94\xCE\x8C\xCE\xA3\\F.TXT", "odos"},                           // ΟΔΌΣ: the final sigma's capital
      {"\xCE\xBF\xCE\xB4\xCF\x8C\xCF\x83\\f.txt", "odos"},                           // οδόσ
      {"\xD1\x84\xD0\x98\xD0\x9B\xD0\xAC\xD0\x9C.avi", "film"},                      // фИЛЬМ.avi
      {"CAF\xC3\x89.AVI", "cafe"},                                                           // CAFÉ.AVI
      {"Cafe.avi", ""},
  };
  for (const Case& c : cases) {
    std::string data;
    int err = 0;
    const bool read = fs.ReadWholeFile(c.path, data, err);
    EXPECT_EQ(read, *c.content != 0) << c.path;
    if (read) EXPECT_EQ(data, c.content) << c.path;
  }
  EXPECT_TRUE(platform::SameFileName("\xC3\xBF", "\xC5\xB8"));   // ÿ and Ÿ
  EXPECT_TRUE(platform::SameFileName("\xC5\x81", "\xC5\x82"));   // Ł and ł
  EXPECT_FALSE(platform::SameFileName("\xC3\xB7", "\xC3\x97"));  // ÷ and × are no letters
  EXPECT_FALSE(platform::SameFileName("a\xFF", "a\xDF"));          // bytes that are no UTF-8 stay bytes
  EXPECT_TRUE(platform::SameFileName("a\xFF", "A\xFF"));
  EXPECT_FALSE(platform::SameFileName("ab", "abc"));
}

TEST(DiscFolderRootTest, TheListingIsInTheOrderOfADiscImage) {
  DiscFolder disc;
  for (const char* name : {"b.avi", "B.avi", "\xCE\xB1.avi", "a.avi", "_.avi", "Z.avi", "\xD0\xB0.avi", "\xC3\xA9.avi"})
    disc.Add(name);
  PosixDiscFileSystem fs(disc.Root());
  // By code point, as Joliet sorts its names; the first of two names that
  // differ only in case is the one the launcher opens.
  EXPECT_EQ(fs.FindAll("*.avi"), (std::vector<std::string>{"B.avi", "Z.avi", "_.avi", "a.avi", "b.avi",
                                                           "\xC3\xA9.avi", "\xCE\xB1.avi", "\xD0\xB0.avi"}));
}

TEST(WildcardTest, MatchesLikeTheSystemSearch) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.ini", "movie.INI", true}, {"*.ini", "movie.ini2", false}, {"*.ini", ".ini", true},
      {"*.*", "noextension", true}, {"?.txt", "a.txt", true},       {"?.txt", "ab.txt", false},
      {"*.jpg", "a.jpeg", false},   {"**.avi", "x.avi", true},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  // Many stars against a long name stay quick.
  EXPECT_FALSE(platform::WildcardMatch("*a*a*a*a*a*a*a*a*a*b", std::string(200, 'a')));
}

}  // namespace
