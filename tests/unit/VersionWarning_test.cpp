/*
 * Drives the checks a launcher makes before it starts the player, using fake files, registry,
 * version resources, message boxes and shell calls. The tests first exercise the version reader,
 * skin lookup and codec detection directly, then run the whole launch through a click on the play
 * label. LauncherState is the shared input: a test fills it after the launcher has started, then
 * clicks and compares the boxes shown and the shell calls recorded. The fakes live as long as one
 * test, so the table loops reset what an earlier row left behind.
 */
#include <sstream>

#include "TestWindow.h"
#include "launch/VersionWarning.h"
#include "vcl/Application.h"

using config::LauncherState;
using config::TCodec;
using shell::FrmMain;

namespace {

constexpr const char* kMvxrun = "C:\\DISC\\Mirovex\\Mvxrun.exe";
constexpr const char* kMvrun = "C:\\DISC\\Mirovex\\Mvrun.exe";
constexpr const char* kInstalled = "C:\\Program Files\\Mirovex\\Mvxrun.exe";
// The launch picks the key by target version: the table test installs under kNewKey for target
// "1.00" and under kOldKey for other targets, "1.0" included.
constexpr const char* kOldKey = "\\Software\\Mirolabs\\mirovex";
constexpr const char* kNewKey = "\\Software\\Mirolabs\\mirovexv1";
// Language 0409 with code page 04E4. An entry for the same language under 04B0 is expected to be
// ignored.
constexpr const char* kVersionEntry = "\\StringFileInfo\\040904E4\\FileVersion";

// The expected texts follow the format of Describe, caption first, then text, then flags in hex. A
// change to that format must be made in these strings too.
const std::string kNotInstalledBox =
    "Cannot find Mirovex path | Please install Mirovex through programs section | 0x10";
const std::string kOldBox = "Caution! | You have an old version of Mirovex | 0x10";
const std::string kSkinQuestion = "Caution! | You don't have installed the required skin. Continue? | 0x24";
const std::string kDivXBox = "Caution! | DivX codec isn't installed. Install it through programs section | 0x10";
const std::string kXviDBox = "Caution! | XviD codec isn't installed. Install it through programs section | 0x10";

// Joins caption, text and flags into one string, so that a failed comparison prints readable
// boxes. std::hex turns flags of 16 into "10", hence the 0x written by hand.
std::string Describe(const fakes::BoxShown& b) {
  std::ostringstream out;
  out << b.caption << " | " << b.text << " | 0x" << std::hex << b.flags;
  return out.str();
}

}  // namespace

// Starts the launcher on top of the fakes of TestWindow and gives the tests short forms for
// installing, clicking and reading results.
class VersionWarningTest : public TestWindow {
 protected:
  void SetUp() override {
    TestWindow::SetUp();
    StartLauncher();
    // Set after StartLauncher, so this is the value a launch sees whatever start-up put there.
    // With "0.86" the lowest accepted version is 0.86.501.
    LauncherState().TargetVersion = "0.86";
  }

  // Writes the registry value alone. A test that needs the player file or its version resource has
  // to add them itself.
  void InstallInRegistry(const std::string& path, const std::string& key = kOldKey) {
    registry.SetString(key, "AppPath", path);
  }
  // Goes through Dispatch like a real event, so an exception raised in the click handler ends up
  // in the application error box instead of escaping into the test.
  void Launch() { vcl::Application().Dispatch([] { FrmMain->LblPlayClick(FrmMain); }); }

  // Keeps the order in which the boxes appeared, so comparing the result also checks the sequence
  // of the warnings.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& b : boxes.shown) out.push_back(Describe(b));
    return out;
  }
  // Every start of the player is a shell call owned by the main window.
  bool PlayerStarted() const {
    // Both conditions are required: a shell call without an owner, or with another verb, does not
    // count as a start.
    for (const auto& c : shell.calls)
      if (c.owned && c.verb == "open") return true;
    return false;
  }
};

// The reader drops dots and leaves other characters alone, so "1.00.805" gives "100805" while the
// comma form comes back unchanged. Turning the text into a number is a later step of the launch. A
// missing block, entry or resource gives an empty string, which a launch with Warnings reports as
// player not found.
TEST_F(VersionWarningTest, GetPlayerFileVersionReadsOnlyTheUsEnglishBlock) {
  struct Case {
    const char* name;
    std::function<void(fakes::FakeVersionInfo&)> resource;
    std::string expected;
  };
  // The NUL case passes its length, 11, because a std::string built from the bare literal would
  // end at the NUL and the tail ".9" would not reach the reader.
  const std::vector<Case> cases = {
      {"dotted version", [](auto& v) { v.SetEntry(kInstalled, kVersionEntry, "1.00.805"); }, "100805"},
      {"commas and blanks stay",
       [](auto& v) { v.SetEntry(kInstalled, kVersionEntry, "1, 0, 0, 805"); }, "1, 0, 0, 805"},
      {"text ends at its NUL",
       [](auto& v) { v.SetEntry(kInstalled, kVersionEntry, std::string("0.86.501\0.9", 11)); }, "086501"},
      {"only another code page",
       [](auto& v) { v.SetEntry(kInstalled, "\\StringFileInfo\\040904B0\\FileVersion", "1.00.805"); }, ""},
      {"only another entry",
       [](auto& v) { v.SetEntry(kInstalled, "\\StringFileInfo\\040904E4\\ProductVersion", "1.00"); }, ""},
      {"resource without strings", [](auto& v) { v.SetResourceWithoutEntries(kInstalled); }, ""},
      {"no resource at all", [](auto&) {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before c.resource: the last row adds nothing and would otherwise still find an
    // entry from an earlier row.
    version = fakes::FakeVersionInfo{};
    c.resource(version);
    LauncherState().PlayerExe = kInstalled;
    EXPECT_EQ(launch::GetPlayerFileVersion(), c.expected);
  }
  // An empty player path has to give an empty string too, not an error.
  LauncherState().PlayerExe = "";
  EXPECT_EQ(launch::GetPlayerFileVersion(), "");
}

TEST_F(VersionWarningTest, RequiredSkinMissingLooksBesideThePlayer) {
  struct Case {
    const char* name;
    std::string exe, skin;
    std::function<void(fakes::FakeFileSystem&)> disk;
    bool missing;
  };
  // The skin path is the folder part of PlayerExe followed by Skins, the skin name and .mvz. For
  // "D:Mvxrun.exe" the folder part is "D:", and the skin is found in D:\Skins. An empty PlayerExe
  // leaves a relative path, which resolves against the working directory C:\DISC.
  const std::vector<Case> cases = {
      {"skin file present", kInstalled, "Blue",
       [](auto& f) { f.AddFile("C:\\Program Files\\Mirovex\\Skins\\Blue.mvz"); }, false},
      {"letter case differs", kInstalled, "Blue",
       [](auto& f) { f.AddFile("C:\\Program Files\\Mirovex\\SKINS\\blue.MVZ"); }, false},
      {"a folder of that name counts", kInstalled, "Blue",
       [](auto& f) { f.AddFolder("C:\\Program Files\\Mirovex\\Skins\\Blue.mvz"); }, false},
      {"other skins only", kInstalled, "Blue",
       [](auto& f) { f.AddFile("C:\\Program Files\\Mirovex\\Skins\\Red.mvz"); }, true},
      {"skin beside the wrong folder", kInstalled, "Blue",
       [](auto& f) { f.AddFile("C:\\Program Files\\Skins\\Blue.mvz"); }, true},
      {"forward slashes: folder part ends at the last one", "C:/Players/Mirovex/Mvxrun.exe", "Blue",
       [](auto& f) { f.AddFile("C:\\Players\\Mirovex\\Skins\\Blue.mvz"); }, false},
      {"drive-relative player: folder part ends at the colon", "D:Mvxrun.exe", "Blue",
       [](auto& f) { f.AddFile("D:\\Skins\\Blue.mvz"); }, false},
      {"empty player path looks in the working directory", "", "Blue",
       [](auto& f) { f.AddFile("C:\\DISC\\Skins\\Blue.mvz"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the places the rows write to. Without this, Blue.mvz from an earlier row would
    // satisfy "other skins only", which expects it to be missing.
    fs.Remove("C:\\Program Files");
    fs.Remove("C:\\DISC\\Skins");
    fs.Remove("D:\\Skins");
    fs.Remove("C:\\Players");
    c.disk(fs);
    LauncherState().PlayerExe = c.exe;
    LauncherState().Skin = c.skin;
    EXPECT_EQ(launch::RequiredSkinMissing(), c.missing);
  }
}

// The whole stage as a launch runs it: where the player was found, Warnings,
// its version, the skin question and the codec caption.
TEST_F(VersionWarningTest, StageDecisionTable) {
  // InRegistry means that the registry entry and the installed file exist but the disc has no
  // player. Nowhere has none of the three.
  enum Where { OnDiscMvx, OnDiscMv, InRegistry, Nowhere };
  struct Case {
    const char* name;
    Where where;
    bool warnings;
    const char* fileVersion;  // nullptr: no version resource
    std::string target;
    std::string skin;
    bool skinPresent;
    // Used if the skin question appears; 7 is No and 6 is Yes. Several rows that expect no
    // question carry 7, so a question asked by mistake would also stop the launch and fail the
    // row.
    int skinAnswer;
    std::string prog2Name;
    const char* codecFile;  // under C:\WINDOWS, nullptr for none
    // Expected boxes in order of appearance; empty means that the launch runs silently.
    std::vector<std::string> boxes;
    bool started;
  };
  // Versions are compared as numbers after the dots are dropped. For target "1.00" the limit is
  // 100805, so 1.00.804 becomes 100804 and warns; for the others it is 86501, so "2.0" becomes 20
  // and counts as old. The old-version box does not end the launch, whereas a player not found, a
  // missing codec or the answer No does.
  const std::vector<Case> cases = {
      // Disc players: never a version or skin check, codecs only with Warnings.
      {"disc Mvxrun, no warnings", OnDiscMvx, false, nullptr, "0.86", "Blue", false, 7, "DivX 5", nullptr, {}, true},
      {"disc Mvxrun, warnings, no codec offered", OnDiscMvx, true, nullptr, "0.86", "Blue", false, 7, "", nullptr, {},
       true},
      {"disc Mvxrun, warnings, DivX missing", OnDiscMvx, true, nullptr, "0.86", "", false, 6, "DivX 5", nullptr,
       {kDivXBox}, false},
      {"disc Mvrun, no warnings", OnDiscMv, false, nullptr, "0.86", "", false, 6, "XviD", nullptr, {}, true},
      {"disc Mvrun, warnings, XviD missing", OnDiscMv, true, nullptr, "0.86", "", false, 6, "XviD", nullptr,
       {kXviDBox}, false},
      // Registry players.
      {"registry, no warnings, no version", InRegistry, false, nullptr, "0.86", "Blue", false, 7, "DivX", nullptr, {},
       true},
      {"nowhere, no warnings: started with an empty path", Nowhere, false, nullptr, "0.86", "", false, 6, "", nullptr,
       {}, true},
      {"registry, warnings, no version resource", InRegistry, true, nullptr, "0.86", "", false, 6, "DivX", nullptr,
       {kNotInstalledBox}, false},
      {"nowhere, warnings", Nowhere, true, nullptr, "0.86", "", false, 6, "", nullptr, {kNotInstalledBox}, false},
      {"1.00 lowest version passes", InRegistry, true, "1.00.805", "1.00", "", false, 6, "", nullptr, {}, true},
      {"1.00 one below warns and goes on", InRegistry, true, "1.00.804", "1.00", "", false, 6, "", nullptr, {kOldBox},
       true},
      {"0.86 lowest version passes", InRegistry, true, "0.86.501", "0.86", "", false, 6, "", nullptr, {}, true},
      {"0.86 one below warns", InRegistry, true, "0.86.500", "0.86", "", false, 6, "", nullptr, {kOldBox}, true},
      {"1.0 is not 1.00", InRegistry, true, "0.86.501", "1.0", "", false, 6, "", nullptr, {}, true},
      {"dots only removed: 2.0 is old", InRegistry, true, "2.0", "0.86", "", false, 6, "", nullptr, {kOldBox}, true},
      {"skin missing, answer No stops", InRegistry, true, "1.00.805", "0.86", "Blue", false, 7, "", nullptr,
       {kSkinQuestion}, false},
      {"skin question failed (0) goes on", InRegistry, true, "1.00.805", "0.86", "Blue", false, 0, "", nullptr,
       {kSkinQuestion}, true},
      {"skin missing, answer Yes goes on", InRegistry, true, "1.00.805", "0.86", "Blue", false, 6, "", nullptr,
       {kSkinQuestion}, true},
      {"skin present, no question", InRegistry, true, "1.00.805", "0.86", "Blue", true, 7, "", nullptr, {}, true},
      {"no skin named, no question", InRegistry, true, "1.00.805", "0.86", "", false, 7, "", nullptr, {}, true},
      {"old box, then skin No", InRegistry, true, "0.86.500", "0.86", "Blue", false, 7, "DivX", nullptr,
       {kOldBox, kSkinQuestion}, false},
      {"install passes, then DivX missing", InRegistry, true, "1.00.805", "0.86", "", false, 6, "DivX", nullptr,
       {kDivXBox}, false},
      {"old box, skin Yes, XviD missing", InRegistry, true, "0.86.500", "0.86", "Blue", false, 6, "XviD", nullptr,
       {kOldBox, kSkinQuestion, kXviDBox}, false},
      // The codec caption.
      {"lower-case divx: no check", OnDiscMvx, true, nullptr, "0.86", "", false, 6, "divx 5", nullptr, {}, true},
      {"DivX followed by letters", OnDiscMvx, true, nullptr, "0.86", "", false, 6, "DivXPro", nullptr, {kDivXBox},
       false},
      {"caption shorter than the prefix", OnDiscMvx, true, nullptr, "0.86", "", false, 6, "Div", nullptr, {}, true},
      {"DivX in system", OnDiscMvx, true, nullptr, "0.86", "", false, 6, "DivX", "system\\divx.dll", {}, true},
      {"DivX in system32", OnDiscMvx, true, nullptr, "0.86", "", false, 6, "DivX", "system32\\divx.dll", {}, true},
      {"XviD in system32 only", OnDiscMvx, true, nullptr, "0.86", "", false, 6, "XviD", "system32\\xvid.dll", {}, true},
      {"XviD caption, only DivX present", OnDiscMvx, true, nullptr, "0.86", "", false, 6, "XviD", "system32\\divx.dll",
       {kXviDBox}, false},
      {"codec file as a folder", OnDiscMvx, true, nullptr, "0.86", "", false, 6, "DivX", "system32\\divx.dll\\", {kDivXBox},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A player left on the disc by an earlier row would be taken before the registry, so the
    // registry rows depend on this removal. Codec files under C:\WINDOWS are cleared for the same
    // reason.
    fs.Remove("C:\\DISC\\Mirovex");
    fs.Remove("C:\\Program Files");
    fs.Remove("C:\\WINDOWS");
    registry = fakes::FakeRegistry{};
    version = fakes::FakeVersionInfo{};
    // PlayerStarted searches the whole list, so a start recorded for an earlier row would count
    // for this one.
    shell.calls.clear();
    boxes.shown.clear();
    boxes.answers.clear();

    if (c.where == OnDiscMvx) fs.AddFile(kMvxrun);
    if (c.where == OnDiscMv) fs.AddFile(kMvrun);
    // Disc rows also leave an entry in the registry: it must not be looked at.
    if (c.where != Nowhere) {
      // The key must match the target, or the launch would not find the entry and would show
      // kNotInstalledBox instead of the expected result.
      InstallInRegistry(kInstalled, c.target == "1.00" ? kNewKey : kOldKey);
      fs.AddFile(kInstalled);
    }
    if (c.fileVersion) version.SetEntry(kInstalled, kVersionEntry, c.fileVersion);
    if (c.skinPresent) fs.AddFile("C:\\Program Files\\Mirovex\\Skins\\" + c.skin + ".mvz");
    if (c.codecFile) {
      // A trailing backslash in codecFile marks a folder: "system32\divx.dll\" creates a folder
      // named divx.dll, which must not pass as the codec.
      std::string p = std::string("C:\\WINDOWS\\") + c.codecFile;
      if (p.back() == '\\') fs.AddFolder(p.substr(0, p.size() - 1));
      else fs.AddFile(p);
    }
    // Only the skin question is answered from the table; every other box gets OK.
    boxes.whileShown = [&](const fakes::BoxShown& b) {
      // Runs while the box is up, and push_front makes this the next answer taken. The hook refers
      // to the current row, so it is assigned anew on each pass.
      if (b.flags == 0x24) boxes.answers.push_front(c.skinAnswer);
    };
    LauncherState().Warnings = c.warnings;
    LauncherState().TargetVersion = c.target;
    LauncherState().Skin = c.skin;
    // Start-up normally fills this in. The launcher is not restarted for each row, so the value is
    // worked out here with the same function.
    LauncherState().OfferedCodec = launch::CodecOffered(c.prog2Name);

    Launch();

    // An unexpected error box would show up here as well, because the complete list is compared.
    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_EQ(PlayerStarted(), c.started);
  }
}

// The second program's name tells the codec by its first four characters,
// with their letter case; start-up decides it from the disc description.
TEST_F(VersionWarningTest, CodecOfferedByTheSecondProgramsName) {
  struct Case {
    const char* prog2Name;
    TCodec codec;
  };
  // The prefix must stand at the very start, so "Install the XviD codec" gives None, as does
  // "Div", which is shorter than four characters.
  const Case cases[] = {
      {"DivX 5.1 codec", TCodec::DivX}, {"DivX", TCodec::DivX},   {"XviD codec", TCodec::XviD},
      {"divx 5.1", TCodec::None},       {"XVID", TCodec::None},   {"Div", TCodec::None},
      {"", TCodec::None},               {"Install the XviD codec", TCodec::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prog2Name);
    EXPECT_EQ(launch::CodecOffered(c.prog2Name), c.codec);
    // The name is read at start-up, so each row needs a fresh launcher. The last pass leaves one
    // running for the closing TearDown of the test.
    TearDown();
    // Calls the base version on purpose: the SetUp of this fixture would start the launcher before
    // movie.ini exists.
    TestWindow::SetUp();
    AddDiscFile("movie.ini", std::string("[Programs]\nProg2Name=") + c.prog2Name + "\n");
    StartLauncher();
    EXPECT_EQ(LauncherState().OfferedCodec, c.codec);
  }
}

// Errors that end the launch go to the application error box; nothing is
// started and the next launch works again.
TEST_F(VersionWarningTest, ErrorsEndTheLaunchThroughTheErrorBox) {
  struct Case {
    const char* name;
    std::function<void(fakes::FakeRegistry&, fakes::FakeVersionInfo&)> setup;
    std::string errorText;
  };
  const std::vector<Case> cases = {
      {"version with commas",
       [](auto& r, auto& v) {
         r.SetString(kOldKey, "AppPath", kInstalled);
         v.SetEntry(kInstalled, kVersionEntry, "1, 0, 0, 805");
       },
       "'1, 0, 0, 805' is not a valid integer value."},
      {"version beyond 32 bits",
       [](auto& r, auto& v) {
         r.SetString(kOldKey, "AppPath", kInstalled);
         v.SetEntry(kInstalled, kVersionEntry, "21.47.483.648");
       },
       "'2147483648' is not a valid integer value."},
      {"version with letters",
       [](auto& r, auto& v) {
         r.SetString(kOldKey, "AppPath", kInstalled);
         v.SetEntry(kInstalled, kVersionEntry, "1.00.805 beta");
       },
       "'100805 beta' is not a valid integer value."},
      {"AppPath of type DWORD",
       [](auto& r, auto&) { r.SetRaw(kOldKey, "AppPath", platform::RegType::Dword, {1, 0, 0, 0}); },
       "Invalid data type for 'AppPath'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry = fakes::FakeRegistry{};
    version = fakes::FakeVersionInfo{};
    shell.calls.clear();
    boxes.shown.clear();
    c.setup(registry, version);
    LauncherState().Warnings = true;
    // Even with CloseLauncher set, a launch that ends in an error must leave Timer1 disabled, as
    // checked below.
    LauncherState().CloseLauncher = true;

    Launch();

    // ASSERT rather than EXPECT, because the next lines read shown[0], which does not exist if no
    // box appeared.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, c.errorText);
    EXPECT_EQ(boxes.shown[0].caption, "Trelvan Mirovex Autorun");
    EXPECT_EQ(boxes.shown[0].flags, 0x10u);
    // Stricter than PlayerStarted: no shell call of any kind may have been made.
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_FALSE(FrmMain->Timer1->Enabled());
  }

  // With a player on the disc the registry is never read, and the launch goes through.
  fs.AddFile(kMvxrun);
  // The DWORD AppPath of the last row is still in the registry and Warnings is still on, so
  // reading the value would bring the error box back.
  boxes.shown.clear();
  Launch();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(PlayerStarted());
}

// Two clicks in one launcher session show that a refusal is not remembered and that the player is
// searched for again.
TEST_F(VersionWarningTest, EachLaunchLooksAgain) {
  LauncherState().Warnings = true;
  Launch();
  EXPECT_EQ(Boxes(), std::vector<std::string>{kNotInstalledBox});
  EXPECT_FALSE(PlayerStarted());

  // Installed after the refusal: found at the next click.
  InstallInRegistry(kInstalled);
  // Needed along with the registry entry, since with Warnings a player without a version counts as
  // not installed. 1.00.805 becomes 100805, above the 86501 required for target "0.86".
  version.SetEntry(kInstalled, kVersionEntry, "1.00.805");
  boxes.shown.clear();
  Launch();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(PlayerStarted());
  // The lookup stores the path it found in the shared state, where the version and skin checks
  // read it.
  EXPECT_EQ(LauncherState().PlayerExe, kInstalled);
}
