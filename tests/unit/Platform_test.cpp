#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "testing/FakeFileSystem.h"
#include "testing/Fakes.h"
#include "vcl/Controls.h"

namespace {

class PlatformTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::Sys() = platform::Services{}; }
};

// A program that provides no service still reaches one: the null object,
// which finds nothing and does nothing.
TEST_F(PlatformTest, ServicesNotProvidedAreNullObjects) {
  platform::Services sys;
  EXPECT_FALSE(sys.fs.Provided());
  std::string name = "kept";
  EXPECT_FALSE(sys.fs->FileExists("C:\\DISC\\a.ini"));
  EXPECT_FALSE(sys.fs->FindFirst("*.ini", name));
  EXPECT_EQ(name, "kept");
  std::string data;
  int code = 0;
  EXPECT_FALSE(sys.fs->ReadWholeFile("C:\\a.bmp", data, code));
  EXPECT_NE(code, 0);
  platform::RegType type;
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(sys.registry->ReadCurrentUserValue("\\Software", "AppPath", type, bytes));
  EXPECT_EQ(sys.version->VersionInfoSize("C:\\a.exe"), 0u);
  EXPECT_LE(sys.shell->RunShellVerb(false, "open", "a.exe", "", "", 1), 32);
  EXPECT_EQ(sys.players->FindWindowByClass("Mirovex"), 0u);
  int index = 1;
  EXPECT_FALSE(sys.dialog->Execute("a|b", index, name));
  EXPECT_EQ(sys.host->ExeFullPath(), "");
}

// One object may answer for several services (the window's boxes are its
// open dialog too): it fills every slot it implements and no other.
TEST_F(PlatformTest, MakeServicesFillsTheSlotsOfEachImplementation) {
  class BoxesAndDialog : public platform::IMessageBoxes, public platform::IOpenDialog {
   public:
    int ShowMessageBox(const std::string&, const std::string&, uint32_t, platform::TextSpan) override { return 0; }
    bool Execute(const std::string&, int&, std::string&) override { return false; }
  };
  BoxesAndDialog both;
  fakes::VirtualClock clock;
  fakes::FakeHost host;
  const platform::Services sys = platform::MakeServices(clock, both, host);
  EXPECT_EQ(&*sys.boxes, static_cast<platform::IMessageBoxes*>(&both));
  EXPECT_EQ(&*sys.dialog, static_cast<platform::IOpenDialog*>(&both));
  EXPECT_EQ(&*sys.timers, &clock);
  EXPECT_EQ(&*sys.host, &host);
  EXPECT_FALSE(sys.fs.Provided());
  EXPECT_FALSE(sys.registry.Provided());
  EXPECT_FALSE(sys.version.Provided());
  EXPECT_FALSE(sys.shell.Provided());
  EXPECT_FALSE(sys.players.Provided());
  EXPECT_FALSE(sys.power.Provided());
  EXPECT_FALSE(platform::MakeServices().boxes.Provided());
}

TEST_F(PlatformTest, AssigningNothingPutsTheNullObjectBack) {
  fakes::VirtualClock clock;
  platform::Sys().timers = &clock;
  EXPECT_TRUE(platform::Sys().timers.Provided());
  vcl::TTimer timer("Timer1");
  int ticks = 0;
  timer.OnTimer = [&](vcl::TObject*) { ++ticks; };
  timer.SetInterval(100);
  timer.SetEnabled(true);
  clock.Advance(100);
  EXPECT_EQ(ticks, 1);

  timer.SetEnabled(false);

  // Switched on with no timer service: nothing drives it, and nothing breaks.
  platform::Sys().timers = nullptr;
  EXPECT_FALSE(platform::Sys().timers.Provided());
  timer.SetEnabled(true);
  clock.Advance(1000);
  EXPECT_EQ(ticks, 1);
  timer.SetEnabled(false);
}

// A path kept for later names the same file after the working folder moves;
// only what Windows would take against the current folder is joined to it.
TEST_F(PlatformTest, FullPathJoinsOnlyWhatTheCurrentFolderResolves) {
  struct Case {
    const char* cwd;
    const char* path;
    const char* full;
  };
  const Case cases[] = {
      {"C:\\DISC", "Skin\\b.bmp", "C:\\DISC\\Skin\\b.bmp"},
      {"C:\\DISC", "banner.jpg", "C:\\DISC\\banner.jpg"},
      {"C:\\DISC", "..\\b.bmp", "C:\\DISC\\..\\b.bmp"},
      {"C:\\", "b.bmp", "C:\\b.bmp"},                          // the root ends in its "\"
      {"C:\\DISC", "\\Skin\\b.bmp", "C:\\Skin\\b.bmp"},       // the current drive's root
      {"C:\\DISC", "/Skin/b.bmp", "C:/Skin/b.bmp"},
      {"C:\\DISC", "D:Skin\\b.bmp", "D:Skin\\b.bmp"},         // a drive's own folder, when it is opened
      {"C:\\DISC", "D:\\Skin\\b.bmp", "D:\\Skin\\b.bmp"},
      {"C:\\DISC", "d:/Skin/b.bmp", "d:/Skin/b.bmp"},
      {"C:\\DISC", "\\\\server\\share\\b.bmp", "\\\\server\\share\\b.bmp"},
      {"C:\\DISC", "", ""},                                     // no file stays no file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cwd) + " + " + c.path);
    fakes::FakeFileSystem fs;
    fs.AddFolder(c.cwd);
    fs.SetCurrentDir(c.cwd);
    EXPECT_EQ(platform::FullPath(fs, c.path), c.full);
  }
}

}  // namespace
