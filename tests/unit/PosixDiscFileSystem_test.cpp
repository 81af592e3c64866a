/*
 * Checks that PosixDiscFileSystem lets a folder on a POSIX host behave like a Windows disc drive:
 * names without regard to case, both separators, drive letters, a current directory and Windows
 * error numbers. The fixture fills a DiscFolder with files, folders and links, and each test asks
 * the file system about it through Windows-style paths. The last test covers the wildcard matcher
 * on its own.
 */
#include "platform/posix/PosixDiscFileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "DiscFolder.h"
#include "platform/Wildcard.h"

namespace {

using platform::PosixDiscFileSystem;

class PosixDiscFileSystemTest : public ::testing::Test {
 protected:
  // The entries are added after fs was built, so the file system has to see later changes to the
  // disc. The odd ones are traps: folder.ini fits "*.ini" but is no file, loop.avi points to
  // itself, and Skins/self leads back to Skins.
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
  // Must stay above fs, because members are initialised in this order and fs takes disc.Root().
  DiscFolder disc;
  PosixDiscFileSystem fs{disc.Root()};
};

TEST_F(PosixDiscFileSystemTest, FileExistsFollowsWindowsRules) {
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

TEST_F(PosixDiscFileSystemTest, SearchesListInByteOrderWithFoldersAndAnyCase) {
  // Byte order puts capitals first: 'M' is 0x4D and 'f' is 0x66, so Movie.INI precedes folder.ini.
  // The pattern's case does not matter, but names come back as stored.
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

TEST_F(PosixDiscFileSystemTest, NamesThatDifferInCaseTakeTheFirstListed) {
  disc.Add("readme.TXT", "second");
  // Added second but listed first, since 'R' (0x52) sorts before 'r' (0x72). The winner therefore
  // depends on the names and not on the order of creation.
  disc.Add("README.txt", "first");
  std::string data;
  int err = 0;
  ASSERT_TRUE(fs.ReadWholeFile("Readme.txt", data, err));
  EXPECT_EQ(data, "first");
}

TEST_F(PosixDiscFileSystemTest, ReadingGivesWindowsErrorNumbers) {
  std::string data;
  int err = 0;
  ASSERT_TRUE(fs.ReadWholeFile("d:\\extras\\trailer1.avi", data, err));
  EXPECT_EQ(data, "avi");
  EXPECT_EQ(err, 0);
  struct Case {
    const char* path;
    int error;
  } cases[] = {
      {"missing.avi", PosixDiscFileSystem::kFileNotFound},
      {"Extras", PosixDiscFileSystem::kAccessDenied},
      {"loop.avi", PosixDiscFileSystem::kCantResolveName},
      {"", PosixDiscFileSystem::kFileNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(fs.ReadWholeFile(c.path, data, err)) << c.path;
    EXPECT_EQ(err, c.error) << c.path;
    // Cleared so that OpenFile has to set the number itself and cannot pass on the one left by
    // ReadWholeFile.
    err = 0;
    EXPECT_FALSE(fs.OpenFile(c.path, err)) << c.path;
    EXPECT_EQ(err, c.error) << c.path;
  }
}

TEST_F(PosixDiscFileSystemTest, APipeOrAnOversizedFileDoesNotRead) {
  // A pipe that nobody writes to. An ordinary blocking open for reading would hang the test here.
  ASSERT_EQ(mkfifo(disc.Host("pipe.ini").c_str(), 0600), 0);
  std::string data;
  int err = 0;
  EXPECT_TRUE(fs.FileExists("pipe.ini"));  // not a folder
  EXPECT_FALSE(fs.ReadWholeFile("pipe.ini", data, err));  // and no wait for a writer
  EXPECT_EQ(err, PosixDiscFileSystem::kAccessDenied);

  err = 0;
  EXPECT_FALSE(fs.OpenFile("pipe.ini", err));
  EXPECT_EQ(err, PosixDiscFileSystem::kAccessDenied);

  // The file's text, "[Movie]", is 7 bytes long and so exceeds this limit.
  fs.SetMaxFileBytes(2);
  EXPECT_FALSE(fs.ReadWholeFile("Movie.ini", data, err));
  EXPECT_EQ(err, PosixDiscFileSystem::kNotEnoughMemory);
  // A file read a piece at a time is never held whole: no limit.
  std::unique_ptr<platform::IFileReader> reader = fs.OpenFile("movie.ini", err);
  ASSERT_TRUE(reader);
  std::string read;
  // Smaller than the file, so that several reads are needed: with full pieces the 7 bytes arrive
  // as 3, 3 and 1, and a read that succeeds with 0 bytes marks the end.
  uint8_t piece[3];
  size_t got = 0;
  // The size condition stops the loop if a faulty reader never reports the end.
  do {
    ASSERT_TRUE(reader->Read(piece, sizeof piece, got, err));
    read.append(reinterpret_cast<const char*>(piece), got);
  } while (got > 0 && read.size() < 1000);
  // Raised so that the whole file can be read as the reference for the pieces.
  fs.SetMaxFileBytes(1000);
  ASSERT_TRUE(fs.ReadWholeFile("Movie.ini", data, err));
  EXPECT_EQ(read, data);
}

TEST_F(PosixDiscFileSystemTest, CurrentDirectoryIsAFolderOfTheDisc) {
  EXPECT_EQ(fs.GetCurrentDir(), "D:\\");
  EXPECT_EQ(fs.DriveRoot(), "D:\\");
  // The path is given in lower case, but the current directory is then reported with the names as
  // they are on the disc.
  ASSERT_TRUE(fs.SetCurrentDir("skins\\blue"));
  EXPECT_EQ(fs.GetCurrentDir(), "D:\\Skins\\Blue");
  EXPECT_TRUE(fs.FileExists("a.ini"));
  EXPECT_TRUE(fs.FileExists("..\\..\\Movie.ini"));
  EXPECT_EQ(fs.FindAll("*.ini"), (std::vector<std::string>{"a.ini", "b.ini"}));
  // A file cannot become the current directory, and the failed call leaves the earlier one in
  // place.
  EXPECT_FALSE(fs.SetCurrentDir("Movie.ini"));
  EXPECT_EQ(fs.GetCurrentDir(), "D:\\Skins\\Blue");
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
