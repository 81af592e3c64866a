// A new disc from the template: the three files in an empty folder, titled
// after the folder, and never an author's file overwritten.
#include "authoring/NewDisc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DiscFolder.h"
#include "authoring/DiscFolderCheck.h"
#include "authoring/Simulation.h"
#include "authoring/Traps.h"
#include "posix/PosixHostFiles.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(NewDiscFiles, TitledAfterTheFolderWhereWindows1253WritesIt) {
  const struct {
    const char* folder;
    const char* title;  // Windows-1253
  } cases[] = {
      {"Summer Disc", "Summer Disc"},
      // Greek: one byte a letter.
      {"\xCE\x94\xCE\xAF\xCF\x83\xCE\xBA\xCE\xBF\xCF\x82", "\xC4\xDF\xF3\xEA\xEF\xF2"},
      // Cyrillic has no place in the code page: no question marks in the title.
      {"\xD0\x94\xD0\xB8\xD1\x81\xD0\xBA", "The title of the disc"},
      {"", "The title of the disc"},
  };
  for (const auto& c : cases) {
    const std::vector<authoring::NewDiscFile> files = authoring::NewDiscFiles(c.folder);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "autorun.inf");
    EXPECT_EQ(files[1].name, "disc.ini");
    const std::string title(c.title);
    EXPECT_NE(files[1].bytes.find("\r\nTitle=" + title + "\r\n"), std::string::npos) << files[1].bytes;
    EXPECT_NE(files[0].bytes.find("\r\nlabel=" + title + "\r\n"), std::string::npos) << files[0].bytes;
    EXPECT_NE(files[0].bytes.find("\r\nopen=" + std::string(authoring::kLauncherExe) + "\r\n"), std::string::npos);
    for (const authoring::NewDiscFile& f : files) {
      // CR LF throughout, as Notepad and the launcher's reader expect.
      for (size_t i = 0; i < f.bytes.size(); ++i)
        if (f.bytes[i] == '\n') EXPECT_TRUE(i > 0 && f.bytes[i - 1] == '\r') << f.name << " at " << i;
    }
  }
}

TEST(MakeNewDisc, TheLauncherAndTheTemplateAndNoErrorInTheChecker) {
  DiscFolder work;
  work.Add("launcher/Trelvan_Mirovex_Autorun.exe", std::string(100000, 'L'));
  work.AddFolder("Summer Disc");
  platform::PosixHostFiles host;
  std::string error;
  ASSERT_TRUE(authoring::MakeNewDisc(host, work.Host("Summer Disc"),
                                     work.Host("launcher/Trelvan_Mirovex_Autorun.exe"), error))
      << error;
  EXPECT_EQ(Read(work.Host("Summer Disc/Trelvan_Mirovex_Autorun.exe")), std::string(100000, 'L'));
  EXPECT_EQ(Read(work.Host("Summer Disc/disc.ini")), authoring::NewDiscFiles("Summer Disc")[1].bytes);
  EXPECT_EQ(Read(work.Host("Summer Disc/autorun.inf")), authoring::NewDiscFiles("Summer Disc")[0].bytes);
  // Nothing but the three: no temporary file left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(work.Host("Summer Disc")), fs::directory_iterator()), 3);
  // The checker finds the template a disc without errors.
  const authoring::DiscReport report = authoring::CheckDiscFolder(host, work.Host("Summer Disc"));
  for (const authoring::Finding& f : report.findings)
    EXPECT_NE(authoring::Trap(f.id).severity, authoring::Severity::Error) << authoring::RenderFinding(f);
}

TEST(MakeNewDisc, RefusesAFolderThatHoldsAnyOfItsFiles) {
  for (const char* held : {"Trelvan_Mirovex_Autorun.exe", "autorun.inf", "disc.ini", "DISC.INI"}) {
    DiscFolder work;
    work.Add("launcher.exe", "L");
    work.Add(std::string("Disc/") + held, "the author's own");
    platform::PosixHostFiles host;
    std::string error;
    EXPECT_FALSE(authoring::MakeNewDisc(host, work.Host("Disc"), work.Host("launcher.exe"), error)) << held;
    EXPECT_NE(error.find("already holds"), std::string::npos) << error;
    EXPECT_EQ(Read(work.Host(std::string("Disc/") + held)), "the author's own");
    EXPECT_EQ(std::distance(fs::directory_iterator(work.Host("Disc")), fs::directory_iterator()), 1) << held;
  }
  // A launcher that cannot be read: nothing is written.
  DiscFolder work;
  work.AddFolder("Disc");
  platform::PosixHostFiles host;
  std::string error;
  EXPECT_FALSE(authoring::MakeNewDisc(host, work.Host("Disc"), work.Host("no-launcher.exe"), error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_empty(work.Host("Disc")));
}

}  // namespace
