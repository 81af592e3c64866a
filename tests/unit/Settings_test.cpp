/*
 * Checks how the disc's description file becomes launcher state and window captions, and how the
 * player's path is read from the registry. Reading and applying are separate steps: the start-up
 * read searches the launcher's folder and may yield nothing, while the reload takes the chosen
 * file and covers fewer keys. The tests drive both through two small helpers and then compare
 * LauncherState() with the controls of FrmMain. The last group needs no description at all:
 * TargetVersion picks a registry key, and the fake registry supplies the value in various types
 * and lengths.
 */
#include "TestWindow.h"

#include "config/Settings.h"
#include "shell/WindowSettings.h"
#include "vcl/Application.h"

using config::LauncherState;
using config::ReadDiscSettings;
using config::ReadPlayerAppPath;
using config::ReloadDiscSettings;
using shell::ApplyDiscSettings;
using shell::ApplyReloadedDiscSettings;
using shell::FrmMain;

namespace {

// The reads as the window makes them: what the file says, applied.
void ReadDisc() {
  // An empty result means that no description was found; nothing is applied then, and captions and
  // state keep what they had.
  if (const auto d = ReadDiscSettings(LauncherState().LauncherDir)) ApplyDiscSettings(*d);
}
// There is no test for an empty result here: a chosen file that is missing still gets applied, as
// defaults.
void ReloadDisc() { ApplyReloadedDiscSettings(ReloadDiscSettings(LauncherState().ChosenFile)); }

class SettingsTest : public TestWindow {
 protected:
  // The window is created without running start-up, so LauncherDir has to be set by hand before
  // ReadDisc() can search it.
  void SetUp() override {
    TestWindow::SetUp();
    CreateWindowOnly();
    LauncherState().LauncherDir = kDiscDir;
  }
};

// A raw literal, so the backslashes stand as they do in a real file. Only two trailers are
// described, which leaves the third to show the defaults.
const char* kWorkedExample = R"([Autorun]
SkinsPath=Skins\Blue
CloseLauncher=0
Warnings=1
HideBanner=0
ShutDownWindows=0
AutoPlay=1
WithExtras=1
WithPrograms=1
MovieDescription=Two friends sail around the world in a small boat.
[Options]
Lang=English
Skin=Ocean
[Main]
version=1.00
NumberCDs=2
CD=1
[Movie]
Title=The Long Voyage
[Programs]
Prog1Name=Install the Mirovex player
Prog1Descr=Installs the player that this disc needs.
Prog1Path=Setup\player_setup.exe
Prog2Name=Install the XviD codec
Prog2Descr=Needed to play the movie.
Prog2Path=Setup\xvid_setup.exe
[Extras]
ExtrasDescription=Trailers
Descr1=Official trailer
Path1=Extras\trailer1.avi
Descr2=Teaser
Path2=Extras\teaser.avi
)";

TEST_F(SettingsTest, WorkedExample) {
  AddDiscFile("movie.ini", kWorkedExample);
  ReadDisc();
  const auto& s = LauncherState();
  // The folder gets a closing backslash, so a file name can be appended directly. The program and
  // trailer paths below stay exactly as written.
  EXPECT_EQ(s.SkinDir, "Skins\\Blue\\");
  EXPECT_TRUE(s.Warnings);
  EXPECT_TRUE(s.AutoPlay);
  EXPECT_FALSE(s.CloseLauncher);
  EXPECT_FALSE(s.HideBanner);
  EXPECT_FALSE(s.ShutDownWindows);
  EXPECT_EQ(s.Lang, "English");
  EXPECT_EQ(s.TargetVersion, "1.00");
  EXPECT_EQ(s.Skin, "Ocean");
  EXPECT_EQ(FrmMain->LblVideoName->Caption(), "The Long Voyage 1/2");
  EXPECT_EQ(FrmMain->MemoDescr->Text(), "Two friends sail around the world in a small boat.");
  EXPECT_EQ(FrmMain->LblProg1Name->Caption(), "Install the Mirovex player");
  EXPECT_EQ(FrmMain->LblProg1Descr->Caption(), "Installs the player that this disc needs.");
  EXPECT_EQ(FrmMain->LblProg2Name->Caption(), "Install the XviD codec");
  EXPECT_EQ(FrmMain->LblProg2Descr->Caption(), "Needed to play the movie.");
  EXPECT_EQ(s.Prog1Path, "Setup\\player_setup.exe");
  EXPECT_EQ(s.Prog2Path, "Setup\\xvid_setup.exe");
  EXPECT_EQ(FrmMain->LblExtras->Caption(), "Trailers");
  EXPECT_EQ(FrmMain->LblTr1->Caption(), "Official trailer");
  EXPECT_EQ(FrmMain->LblTr2->Caption(), "Teaser");
  EXPECT_EQ(FrmMain->LblTr3->Caption(), "???");
  EXPECT_EQ(s.Path1, "Extras\\trailer1.avi");
  EXPECT_EQ(s.Path2, "Extras\\teaser.avi");
  EXPECT_EQ(s.Path3, "");
}

TEST_F(SettingsTest, WhichDescriptionIsRead) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, bool>> entries;  // name, is folder
    std::string readTitle;                              // "" = nothing read
  };
  // An mvi entry wins over an ini entry whatever the listing order. The first match settles the
  // choice even if it is a folder: with folder a.ini before file b.ini, nothing is read.
  const Case cases[] = {
      {"only ini", {{"movie.ini", false}}, "INI"},
      {"ini and mvi", {{"movie.ini", false}, {"movie.mvi", false}}, "MVI"},
      {"mvi listed first", {{"movie.mvi", false}, {"movie.ini", false}}, "MVI"},
      {"capitals match", {{"MOVIE.INI", false}}, "INI"},
      {"folder x.ini only", {{"x.ini", true}}, ""},
      {"folder listed before file", {{"a.ini", true}, {"b.ini", false}}, ""},
      {"mvi folder hides ini", {{"movie.ini", false}, {"x.mvi", true}}, ""},
  };
  for (const Case& c : cases) {
    // Each row needs a fresh file system and window. The framework's own SetUp and final TearDown
    // pair up with these calls, so the order must stay TearDown, then SetUp.
    TearDown();
    SetUp();
    for (const auto& [name, folder] : c.entries) {
      if (folder) {
        fs.AddFolder(kDiscDir + name);
      } else {
        // The title names the kind of file it was written to, so the caption reveals which one was
        // read.
        bool mvi = name.find(".mvi") != std::string::npos || name.find(".MVI") != std::string::npos;
        AddDiscFile(name, std::string("[Movie]\nTitle=") + (mvi ? "MVI" : "INI") + "\n");
      }
    }
    ReadDisc();
    if (c.readTitle.empty()) {
      // This is the caption the window is created with. It ends in V2, unlike the default title
      // that a description without a title gives, so the two outcomes can be told apart.
      EXPECT_EQ(FrmMain->LblVideoName->Caption(), "TRELVAN MIROVEX AUTORUN V2") << c.name;
      EXPECT_EQ(LauncherState().SkinDir, "") << c.name;
      EXPECT_EQ(LauncherState().TargetVersion, "") << c.name;
    } else {
      EXPECT_EQ(FrmMain->LblVideoName->Caption(), c.readTitle) << c.name;
    }
  }
}

TEST_F(SettingsTest, NameFoundInWorkingDirectoryIsReadFromLauncherFolder) {
  // The working directory lists movie.ini, but the launcher's folder has its own copy.
  fs.AddFile("C:\\WORK\\movie.ini", "[Movie]\nTitle=Work\n");
  AddDiscFile("movie.ini", "[Movie]\nTitle=Disc\n");
  fs.SetCurrentDir("C:\\WORK");
  ReadDisc();
  EXPECT_EQ(FrmMain->LblVideoName->Caption(), "Disc");

  // A name that exists only in the working directory reads nothing.
  fs.AddFile("C:\\WORK\\other.mvi", "[Movie]\nTitle=Other\n");
  // The mvi name is found in the working directory and preferred, but the launcher's folder has no
  // such file. There is no falling back to movie.ini, so this marker text survives.
  FrmMain->LblVideoName->SetCaption("unchanged");
  ReadDisc();
  EXPECT_EQ(FrmMain->LblVideoName->Caption(), "unchanged");
}

TEST_F(SettingsTest, TitleRule) {
  struct Case { const char* main; std::string want; };
  // The suffix is left out when NumberCDs is empty or "1" once blanks are trimmed. The comparison
  // is on text, not on numbers, so "01" still gives " 1/01", and a missing CD leaves its place
  // empty, as in " /2".
  const Case cases[] = {
      {"", "The Long Voyage"},
      {"NumberCDs=\n", "The Long Voyage"},
      {"NumberCDs=1\n", "The Long Voyage"},
      {"NumberCDs=2\nCD=1\n", "The Long Voyage 1/2"},
      {"NumberCDs=01\nCD=1\n", "The Long Voyage 1/01"},
      {"NumberCDs=2\n", "The Long Voyage /2"},
      {"NumberCDs= 1 \n", "The Long Voyage"},
  };
  for (const Case& c : cases) {
    fs.Remove("C:\\DISC\\movie.ini");
    AddDiscFile("movie.ini", std::string("[Movie]\nTitle=The Long Voyage\n[Main]\n") + c.main);
    ReadDisc();
    EXPECT_EQ(FrmMain->LblVideoName->Caption(), c.want) << c.main;
  }
  // With neither a title nor a disc count, the default title stands alone.
  fs.Remove("C:\\DISC\\movie.ini");
  AddDiscFile("movie.ini", "[Autorun]\nAutoPlay=0\n");
  ReadDisc();
  EXPECT_EQ(FrmMain->LblVideoName->Caption(), "TRELVAN MIROVEX AUTORUN");
}

TEST_F(SettingsTest, DefaultsOfAnAlmostEmptyDescription) {
  AddDiscFile("movie.ini", "[Extras]\nDescr2=\n");
  ReadDisc();
  const auto& s = LauncherState();
  // An absent SkinsPath is an empty text plus the closing backslash, which denotes the root of the
  // drive and not "no skin".
  EXPECT_EQ(s.SkinDir, "\\");
  EXPECT_EQ(s.Lang, "English");
  EXPECT_EQ(s.TargetVersion, "0.86");
  EXPECT_EQ(FrmMain->LblTr1->Caption(), "???");
  EXPECT_EQ(FrmMain->LblTr2->Caption(), "");  // present but empty
  EXPECT_EQ(FrmMain->LblExtras->Caption(), "Video Extras");
  EXPECT_EQ(FrmMain->LblProg1Name->Caption(), "");
  EXPECT_FALSE(FrmMain->TabSExtras->TabVisible());  // WithExtras off
  EXPECT_FALSE(FrmMain->TabSProgs->TabVisible());
}

TEST_F(SettingsTest, FlagValues) {
  struct Case { const char* value; bool on; };
  // A flag is on for a number other than zero, in decimal or in hexadecimal with $ or 0x. Words do
  // not convert and count as off. The "0" row follows rows that were on, so it also proves that a
  // read switches the flag off.
  const Case cases[] = {{"1", true},  {"2", true},  {"-1", true},   {"$10", true},  {"0x10", true},
                        {"0", false}, {"true", false}, {"yes", false}, {"on", false}, {"", false}};
  for (const Case& c : cases) {
    fs.Remove("C:\\DISC\\movie.ini");
    AddDiscFile("movie.ini", std::string("[Autorun]\nWarnings=") + c.value + "\n");
    ReadDisc();
    EXPECT_EQ(LauncherState().Warnings, c.on) << c.value;
  }
}

TEST_F(SettingsTest, ReloadOfAMissingFileSetsEveryReadKeyToItsDefault) {
  AddDiscFile("movie.ini", kWorkedExample);
  ReadDisc();
  // The worked example leaves these flags off, so they are switched on here; otherwise the
  // reload's resetting them would not show. The three controls below are shown for the same
  // reason.
  LauncherState().CloseLauncher = LauncherState().HideBanner = LauncherState().ShutDownWindows = true;
  FrmMain->ImgDescrTop->Show();
  FrmMain->ImgDescrLow->Show();
  FrmMain->LblDes->Show();

  LauncherState().ChosenFile = "C:\\ELSEWHERE\\missing.ini";
  ReloadDisc();
  const auto& s = LauncherState();
  // The reload's default folder differs from the start-up read's, which gives a lone backslash
  // when SkinsPath is absent.
  EXPECT_EQ(s.SkinDir, "Default\\");
  EXPECT_EQ(s.Lang, "English");
  EXPECT_EQ(s.TargetVersion, "0.86");
  EXPECT_FALSE(s.CloseLauncher);
  EXPECT_FALSE(s.Warnings);
  EXPECT_FALSE(s.HideBanner);
  EXPECT_FALSE(s.ShutDownWindows);
  EXPECT_EQ(s.Skin, "");
  EXPECT_EQ(FrmMain->MemoDescr->Text(), "");
  EXPECT_FALSE(FrmMain->ImgDescrTop->Visible());
  EXPECT_FALSE(FrmMain->ImgDescrLow->Visible());
  EXPECT_FALSE(FrmMain->LblDes->Visible());
  EXPECT_EQ(FrmMain->LblVideoName->Caption(), "TRELVAN MIROVEX AUTORUN");
  // What only start-up reads stays.
  EXPECT_TRUE(s.AutoPlay);
  EXPECT_EQ(s.Path1, "Extras\\trailer1.avi");
  EXPECT_EQ(s.Prog2Path, "Setup\\xvid_setup.exe");
  EXPECT_EQ(FrmMain->LblTr1->Caption(), "Official trailer");
  EXPECT_EQ(FrmMain->LblExtras->Caption(), "Trailers");
}

TEST_F(SettingsTest, ReloadReadsTheChosenFileAndShowsTheDescriptionTab) {
  fs.AddFile("C:\\OTHER\\second.ini",
             "[Autorun]\nSkinsPath=Skins\\Red\nMovieDescription=Another story\nAutoPlay=1\n"
             "[Options]\nLang=Greek\nSkin=Red\n[Movie]\nTitle=Second\n[Extras]\nDescr1=Changed\n");
  LauncherState().ChosenFile = "C:\\OTHER\\second.ini";
  ReloadDisc();
  EXPECT_EQ(LauncherState().SkinDir, "Skins\\Red\\");
  EXPECT_EQ(LauncherState().Lang, "Greek");
  EXPECT_EQ(LauncherState().Skin, "Red");
  EXPECT_FALSE(LauncherState().AutoPlay);  // never re-read
  // The caption is still the one the window was created with, although the chosen file has a
  // Descr1: the reload leaves the trailers alone.
  EXPECT_EQ(FrmMain->LblTr1->Caption(), "LblTr1");
  EXPECT_EQ(FrmMain->LblVideoName->Caption(), "Second");
  EXPECT_EQ(FrmMain->MemoDescr->Text(), "Another story");
  EXPECT_TRUE(FrmMain->ImgDescrTop->Visible());
  EXPECT_TRUE(FrmMain->ImgDescrLow->Visible());
  EXPECT_TRUE(FrmMain->LblDes->Visible());
  EXPECT_FALSE(FrmMain->MemoDescr->Visible());  // the memo itself is not shown here
}

}  // namespace

// ---- The player's registry path and the Windows folder ----

using platform::RegType;

namespace {

// The key for every target version other than exactly "1.00".
constexpr const char* kOldKey = "\\Software\\Mirolabs\\mirovex";
constexpr const char* kNewKey = "\\Software\\Mirolabs\\mirovexv1";

// The bytes of a literal as written, embedded NULs included, without the terminator.
template <size_t N>
std::vector<uint8_t> Bytes(const char (&s)[N]) {
  // N counts the literal's own terminator, hence the minus one: "C:\\a.exe" gives 8 bytes, and
  // with a written \0 at its end 9.
  return std::vector<uint8_t>(s, s + N - 1);
}

}  // namespace

// These reads depend on the registry and TargetVersion alone, so CreateWindowOnly() is never
// called.
class SettingsPlayerPathsTest : public TestWindow {};

TEST_F(SettingsPlayerPathsTest, ReadPlayerAppPathPicksTheKeyByExactTargetVersion) {
  struct Case {
    std::string target;
    std::string key;
  };
  // The version is compared as exact text: "1.0" and "1.00 " mean the same to a reader but lead to
  // the old key.
  const std::vector<Case> cases = {
      {"1.00", kNewKey}, {"1.0", kOldKey}, {"1.00 ", kOldKey}, {"0.86", kOldKey}, {"", kOldKey},
  };
  registry.SetString(kOldKey, "AppPath", "C:\\Old\\Mvxrun.exe");
  registry.SetString(kNewKey, "AppPath", "C:\\New\\Mvxrun.exe");
  for (const Case& c : cases) {
    SCOPED_TRACE("TargetVersion '" + c.target + "'");
    // Cleared for each row, so the check below proves that just one key was opened and the other
    // was not tried as well.
    registry.keysOpened.clear();
    LauncherState().TargetVersion = c.target;
    const std::string path = ReadPlayerAppPath();
    EXPECT_EQ(registry.keysOpened, std::vector<std::string>{c.key});
    EXPECT_EQ(path, c.key == kNewKey ? "C:\\New\\Mvxrun.exe" : "C:\\Old\\Mvxrun.exe");
  }
}

TEST_F(SettingsPlayerPathsTest, ReadPlayerAppPathValueForms) {
  struct Case {
    const char* name;
    RegType type;
    std::vector<uint8_t> data;
    std::string expected;
  };
  // Data of size 0 gives an empty path whatever the type, even for a number, whose type is refused
  // when it has data.
  const std::vector<Case> cases = {
      {"string", RegType::Sz, Bytes("C:\\Program Files\\Mirovex\\Mvxrun.exe\0"),
       "C:\\Program Files\\Mirovex\\Mvxrun.exe"},
      {"expandable string stays unexpanded", RegType::ExpandSz,
       Bytes("%ProgramFiles%\\Mirovex\\Mvxrun.exe\0"), "%ProgramFiles%\\Mirovex\\Mvxrun.exe"},
      {"text ends at the first NUL", RegType::Sz, Bytes("C:\\a.exe\0C:\\b.exe\0"), "C:\\a.exe"},
      {"string stored without NUL", RegType::Sz, Bytes("C:\\a.exe"), "C:\\a.exe"},
      {"just a NUL", RegType::Sz, {0}, ""},
      {"string of size 0", RegType::Sz, {}, ""},
      {"number of size 0", RegType::Dword, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry.SetRaw(kOldKey, "AppPath", c.type, c.data);
    EXPECT_EQ(ReadPlayerAppPath(), c.expected);
  }
}

TEST_F(SettingsPlayerPathsTest, ReadPlayerAppPathIsEmptyWithoutKeyOrValue) {
  EXPECT_EQ(ReadPlayerAppPath(), "");
  // Now the key exists but lacks the AppPath value; the outcome is the same as with no key.
  registry.SetString(kOldKey, "InstallDir", "C:\\Mirovex");
  EXPECT_EQ(ReadPlayerAppPath(), "");
}

TEST_F(SettingsPlayerPathsTest, ReadPlayerAppPathRejectsOtherTypes) {
  for (RegType type : {RegType::Dword, RegType::Binary, RegType::MultiSz, RegType::None}) {
    SCOPED_TRACE(static_cast<int>(type));
    // The data is nine bytes of valid path text, so only the type can be the cause of the error.
    registry.SetRaw(kOldKey, "AppPath", type, Bytes("C:\\a.exe\0"));
    try {
      ReadPlayerAppPath();
      ADD_FAILURE() << "no error";
    } catch (const vcl::Exception& e) {
      EXPECT_STREQ(e.what(), "Invalid data type for 'AppPath'");
    }
  }
}
