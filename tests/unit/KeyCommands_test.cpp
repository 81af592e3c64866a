/*
 * Presses keys in the launcher window and checks what F3 and Esc do to the shared launcher state,
 * the captions and layout, and the next launch. A test fills a fake disc, starts the launcher and
 * queues answers for the message box and the file dialog, since the key press asks both and acts
 * on them before it returns. The filter entry picked in the dialog then decides the path: a
 * description is re-read from its own folder, while a video is only recorded for the next launch.
 * The fakes keep what was shown, opened, read and launched, and the tests read it back from them.
 */
#include "TestWindow.h"
#include "playback/KeyCommands.h"
#include "vcl/Application.h"

using config::LanguageTexts;
using config::LauncherState;
using config::TLanguageTexts;
using shell::FrmMain;

namespace {

constexpr const char* kQuestion = "Do you want to load another ini/video file;";
constexpr const char* kQuestionCaption = "Changing ini/video path";
// The dialog counts filter entries from 1, in the order of the filter string pinned below: the
// ini/mvi pair is 1, the video pair 2.
constexpr int kDescriptionFilter = 1;
constexpr int kVideoFilter = 2;

}  // namespace

class KeyCommandsTest : public TestWindow {
 protected:
  // The follow-ups start switched on, so a false after a choice shows that the choice cleared
  // them.
  static constexpr const char* kAllFollowUps = "CloseLauncher=1\nWarnings=1\nShutDownWindows=1\n";
  // A disc with the given [Autorun] lines, a readme and no banner (compact
  // layout at start).
  void StartWithDisc(const std::string& autorun = kAllFollowUps) {
    // The text is pasted straight in front of the [Movie] header, so its last line must end in a
    // newline or the header would be glued to it.
    AddDiscFile("movie.ini", "[Autorun]\n" + autorun + "[Movie]\nTitle=Old Film\n");
    AddDiscFile("readme.txt", "read me");
    AddDiscFile("Mirovex\\Mvxrun.exe");
    // Start-up reads the disc, so a file it should see has to be added before this call.
    StartLauncher();
  }
  // F3 answered Yes, then the dialog confirmed with that filter entry and name.
  void ChooseWithF3(int filterIndex, const std::string& fileName, vcl::TShiftState shift = 0) {
    // The question and the dialog both run inside PressKey, so their answers must be queued first.
    boxes.answers.push_back(vcl::kIdYes);
    dialog.answers.push_back({true, filterIndex, fileName});
    PressKey(playback::kKeyF3, shift);
  }
  // Another disc description in its own folder, with a skin of its own.
  void AddOtherDescription(const std::string& content) {
    fs.AddFile("C:\\OTHER\\new.ini", content);
    fs.AddFile("C:\\OTHER\\Skin2\\look.ini", "[MainForm]\n");
  }
  // CloseLauncher and Warnings are left out while ShutDownWindows is 1, so a re-read shows as
  // false, false, true. SkinsPath is relative and leads to Skin2 beside the description.
  static constexpr const char* kOtherDescription =
      "[Autorun]\nHideBanner=1\nShutDownWindows=1\nSkinsPath=Skin2\nMovieDescription=Fresh text\n"
      "[Options]\nLang=Greek\n[Movie]\nTitle=New Film\n";
};

TEST_F(KeyCommandsTest, RefusedOrCancelledChoiceChangesNothing) {
  struct Case { const char* name; int answer; bool confirm; size_t dialogsOpened; };
  // In the first case the queued dialog would confirm, so ignoring the No would change the state
  // and fail the checks below.
  const Case cases[] = {
      {"No to the question", vcl::kIdNo, true, 0},
      {"Yes, then Cancel in the dialog", vcl::kIdYes, false, 1},
  };
  StartWithDisc();
  fs.AddFile("C:\\OTHER\\new.ini", "[Autorun]\nHideBanner=1\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.shown.clear();
    dialog.opened.clear();
    // Assignment replaces the whole queue. After No the dialog answer is never taken, and it would
    // otherwise still be waiting for the next case.
    boxes.answers = {c.answer};
    dialog.answers = {{c.confirm, kDescriptionFilter, "C:\\OTHER\\new.ini"}};

    PressKey(playback::kKeyF3);

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, kQuestion);
    EXPECT_EQ(boxes.shown[0].caption, kQuestionCaption);
    EXPECT_EQ(boxes.shown[0].flags, 0x24u);
    EXPECT_EQ(dialog.opened.size(), c.dialogsOpened);
    EXPECT_TRUE(LauncherState().ChosenFile.empty());
    EXPECT_TRUE(LauncherState().BannerDir.empty());
    EXPECT_TRUE(LauncherState().CloseLauncher);
    EXPECT_TRUE(LauncherState().ShutDownWindows);
    EXPECT_EQ(FrmMain->LblVideoName->Caption(), "Old Film");
    EXPECT_EQ(fs.ReadCount("C:\\OTHER\\new.ini"), 0);
  }
}

TEST_F(KeyCommandsTest, DialogOpensOnTheLastConfirmedChoice) {
  StartWithDisc();
  // No box answer is queued here: the fake's default answer to the question is enough to open the
  // dialog.
  dialog.answers = {{false, kDescriptionFilter, ""}};
  PressKey(playback::kKeyF3);  // cancelled: remembers nothing
  ChooseWithF3(kVideoFilter, "C:\\MOVIES\\clip.avi");
  dialog.answers = {{false, kDescriptionFilter, ""}};
  PressKey(playback::kKeyF3);

  ASSERT_EQ(dialog.opened.size(), 3u);
  // Pinned byte for byte: the window's own constant would hide a wrong text.
  EXPECT_EQ(dialog.opened[0].filter,
            "Mirovex Ini/Mvi Files (*.ini/*.mvi)|*.ini;*.mvi|Video Files|*.divx;*.avi;*.asf;*.asx;*.dat;*.m2v;"
            "*.mpg;*.mpeg;*.ogm;*.wma;*.wmv;*.vob;*.rm;*.ram;*.rmvb;*.rpx;*.smi;*.smil;*.mov;*.qt");
  EXPECT_EQ(dialog.opened[0].filterIndex, kDescriptionFilter);
  EXPECT_EQ(dialog.opened[0].fileName, "");
  // The second dialog opens like the first because a cancel stores nothing. It confirms entry 2
  // with clip.avi, and the third dialog starts from exactly that.
  EXPECT_EQ(dialog.opened[1].filterIndex, kDescriptionFilter);
  EXPECT_EQ(dialog.opened[1].fileName, "");
  EXPECT_EQ(dialog.opened[2].filterIndex, kVideoFilter);
  EXPECT_EQ(dialog.opened[2].fileName, "C:\\MOVIES\\clip.avi");
}

TEST_F(KeyCommandsTest, DescriptionChoiceFollowsTheNewFile) {
  StartWithDisc();
  // The compact layout's height, checked first so that the 285 further down shows that the layout
  // was done again.
  ASSERT_EQ(FrmMain->PageControl1->Height(), 270);
  AddOtherDescription(kOtherDescription);

  ChooseWithF3(kDescriptionFilter, "C:\\OTHER\\new.ini");

  EXPECT_EQ(LauncherState().ChosenFile, "C:\\OTHER\\new.ini");
  EXPECT_EQ(LauncherState().BannerDir, "C:\\OTHER\\");
  EXPECT_EQ(fs.GetCurrentDir(), "C:\\OTHER");
  // Settings and texts of the new file.
  EXPECT_EQ(FrmMain->LblVideoName->Caption(), "New Film");
  EXPECT_EQ(FrmMain->MemoDescr->Text(), "Fresh text");
  EXPECT_TRUE(FrmMain->ImgDescrTop->Visible());
  EXPECT_TRUE(FrmMain->ImgDescrLow->Visible());
  EXPECT_TRUE(FrmMain->LblDes->Visible());
  // A key missing from the new file counts as off, although start-up had read a 1 for it.
  EXPECT_FALSE(LauncherState().CloseLauncher);
  EXPECT_FALSE(LauncherState().Warnings);
  EXPECT_TRUE(LauncherState().ShutDownWindows);
  // Its light layout after the banner layout of its folder.
  EXPECT_EQ(FrmMain->PageControl1->Height(), 285);
  EXPECT_EQ(FrmMain->Height(), 320);
  // The skin of the re-read skin folder, found from the new working directory.
  EXPECT_GT(fs.ReadCount("C:\\OTHER\\Skin2\\look.ini"), 0);
  // What only start-up decides stays.
  EXPECT_TRUE(FrmMain->PanReadMe->Visible());
  EXPECT_EQ(LauncherState().ReadmeName, "readme.txt");
}

TEST_F(KeyCommandsTest, DescriptionNamingGreekKeepsTheStartLanguage) {
  StartWithDisc();
  AddOtherDescription(kOtherDescription);
  // This is a copy, not a reference; a reference would compare the live texts with themselves and
  // never show a change.
  const TLanguageTexts before = LanguageTexts();

  ChooseWithF3(kDescriptionFilter, "C:\\OTHER\\new.ini");
  PressKey(playback::kKeyF3);  // the next question, answered by default

  EXPECT_EQ(LauncherState().Lang, "Greek");
  EXPECT_EQ(LanguageTexts().MsgClosing, before.MsgClosing);
  EXPECT_EQ(LanguageTexts().MsgTermination, "Termination: Enabled");
  EXPECT_EQ(FrmMain->GrBoxName->Caption(), "Video Title: ");
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text, kQuestion);
}

class VideoChoiceTest : public KeyCommandsTest, public testing::WithParamInterface<const char*> {};

TEST_P(VideoChoiceTest, VideoFilterPicksAVideoWhateverTheName) {
  const std::string file = GetParam();
  StartWithDisc();
  AddOtherDescription(kOtherDescription);
  // Both parameter files exist, new.ini through AddOtherDescription and the clip here, so a read
  // count of 0 means the file was left alone, not that it was missing.
  fs.AddFile("C:\\MOVIES\\clip.avi");
  const int pageHeight = FrmMain->PageControl1->Height();

  ChooseWithF3(kVideoFilter, file);

  EXPECT_EQ(LauncherState().ChosenFile, file);
  EXPECT_FALSE(LauncherState().CloseLauncher);
  EXPECT_FALSE(LauncherState().Warnings);
  EXPECT_FALSE(LauncherState().ShutDownWindows);
  // Nothing is re-read and nothing on screen changes.
  EXPECT_TRUE(LauncherState().BannerDir.empty());
  EXPECT_EQ(fs.ReadCount(file), 0);
  EXPECT_EQ(FrmMain->LblVideoName->Caption(), "Old Film");
  EXPECT_EQ(FrmMain->PageControl1->Height(), pageHeight);

  // The next launch plays it, without checks and without follow-up.
  ClickOn(FrmMain->LblPlay);
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].params, file);
  EXPECT_EQ(boxes.shown.size(), 1u);  // the F3 question only
  // Had CloseLauncher stayed on from start-up, the click on LblPlay would have begun the closing
  // countdown.
  EXPECT_FALSE(clock.Running(FrmMain->Timer1));
  EXPECT_FALSE(clock.Running(FrmMain->Timer2));
}

// An ".ini" name typed while the video filter is selected is a video all the same.
INSTANTIATE_TEST_SUITE_P(Names, VideoChoiceTest, testing::Values("C:\\MOVIES\\clip.avi", "C:\\OTHER\\new.ini"),
                         [](const auto& info) { return info.index == 0 ? "Video" : "IniNameTyped"; });

// The description sets the folder, title, layout and ShutDownWindows=1. The video that follows
// replaces the chosen file and clears the follow-up, but leaves the rest as the description set
// it.
TEST_F(KeyCommandsTest, VideoAfterDescriptionKeepsWhatTheDescriptionSet) {
  StartWithDisc();
  AddOtherDescription(kOtherDescription);
  ChooseWithF3(kDescriptionFilter, "C:\\OTHER\\new.ini");
  ChooseWithF3(kVideoFilter, "C:\\MOVIES\\clip.avi");

  EXPECT_EQ(LauncherState().ChosenFile, "C:\\MOVIES\\clip.avi");
  EXPECT_EQ(LauncherState().BannerDir, "C:\\OTHER\\");
  EXPECT_EQ(FrmMain->LblVideoName->Caption(), "New Film");
  EXPECT_EQ(FrmMain->PageControl1->Height(), 285);
  EXPECT_FALSE(LauncherState().ShutDownWindows);
}

class ReadmeFolderTest : public KeyCommandsTest, public testing::WithParamInterface<bool> {};

// Start-up recorded only the bare name readme.txt, and the choice moves the working directory to
// C:\OTHER. The name is therefore looked up there, and the readme on the start disc does not help
// when that folder has none.
TEST_P(ReadmeFolderTest, ReadmeIsLookedForInTheChosenDescriptionsFolder) {
  const bool readmeThere = GetParam();
  StartWithDisc();
  AddOtherDescription("[Movie]\nTitle=New Film\n");
  if (readmeThere) fs.AddFile("C:\\OTHER\\readme.txt");
  ChooseWithF3(kDescriptionFilter, "C:\\OTHER\\new.ini");
  // Drops the F3 question, so that the single box counted below is the "File not found" message.
  boxes.shown.clear();

  FrmMain->PageControl1->SetActivePage(FrmMain->TabSProgs);
  ClickOn(FrmMain->LblReadme);

  if (readmeThere) {
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].file, "C:\\WINDOWS\\notepad.exe");
    EXPECT_EQ(shell.calls[0].params, " readme.txt");
  } else {
    EXPECT_TRUE(shell.calls.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "File not found");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadmeFolderTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "ReadmeThere" : "NoReadmeThere"; });

// Pins the order of a description choice: the file and its folder are stored first, then the
// banner is loaded, then settings and skin are re-read. A banner that fails stops the last step,
// so the old title and CloseLauncher=1 remain.
TEST_F(KeyCommandsTest, FailingBannerKeepsTheChoiceAndSkipsTheReread) {
  StartWithDisc();
  AddOtherDescription(kOtherDescription);
  fs.AddFile("C:\\OTHER\\banner.jpg", "not a picture");

  ChooseWithF3(kDescriptionFilter, "C:\\OTHER\\new.ini");

  EXPECT_EQ(ErrorBoxTexts().size(), 1u);
  EXPECT_EQ(LauncherState().ChosenFile, "C:\\OTHER\\new.ini");
  EXPECT_EQ(LauncherState().BannerDir, "C:\\OTHER\\");
  EXPECT_EQ(FrmMain->LblVideoName->Caption(), "Old Film");
  EXPECT_TRUE(LauncherState().CloseLauncher);
  EXPECT_EQ(fs.ReadCount("C:\\OTHER\\Skin2\\look.ini"), 0);
}

TEST_F(KeyCommandsTest, TimersRunOnWhileTheQuestionAndDialogWait) {
  StartWithDisc("AutoPlay=1\n");
  AddOtherDescription(kOtherDescription);
  // One second passes before the key and four more inside the dialog, so the auto-play falls due
  // within 5000 ms, before the dialog returns its choice.
  clock.Advance(1000);
  // The auto-play runs out while the dialog is open: it launches the disc's
  // own description, since nothing is chosen yet.
  dialog.whileShown = [this] { clock.Advance(4000); };
  ChooseWithF3(kVideoFilter, "C:\\MOVIES\\clip.avi");

  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].params, "C:\\DISC\\movie.ini");
  EXPECT_EQ(LauncherState().ChosenFile, "C:\\MOVIES\\clip.avi");
}

TEST_F(KeyCommandsTest, CloseCountdownSurvivesADescriptionChoice) {
  StartWithDisc("CloseLauncher=1\n");
  ClickOn(FrmMain->LblPlay);
  ASSERT_EQ(FrmMain->LblName->Caption(), "Closing in 60 sec...");
  clock.Advance(10000);

  // The new file has no CloseLauncher, which turns the setting off, yet the countdown already
  // running must go on.
  AddOtherDescription("[Movie]\nTitle=New Film\n");
  ChooseWithF3(kDescriptionFilter, "C:\\OTHER\\new.ini");
  // No banner in the new folder: the compact layout's title replaces the countdown text.
  EXPECT_EQ(FrmMain->LblName->Caption(), "Trelvan Mirovex Autorun V2");

  // 10000 + 49999 = 59999 ms since the click, one short of the 60 seconds. A countdown restarted
  // by the choice would still have 10 seconds left when the next millisecond closes the launcher.
  clock.Advance(49999);
  EXPECT_EQ(host.closed, 0);
  clock.Advance(1);
  EXPECT_EQ(host.closed, 1);
}

TEST_F(KeyCommandsTest, ModifiersDoNotMatterAndOtherKeysDoNothing) {
  struct Case { const char* name; uint16_t key; vcl::TShiftState shift; bool question; bool esc; };
  const Case cases[] = {
      // The system's virtual-key codes as literals, so that a wrong key constant shows.
      {"F3", 0x72, 0, true, false},
      {"Shift+F3", 0x72, vcl::ssShift, true, false},
      {"Ctrl+F3", 0x72, vcl::ssCtrl, true, false},
      {"Ctrl+Alt+F3", 0x72, vcl::ssCtrl | vcl::ssAlt, true, false},
      {"Esc", 0x1B, 0, false, true},
      {"Shift+Esc", 0x1B, vcl::ssShift, false, true},
      {"F2", 0x71, 0, false, false},
      {"F4", 0x73, 0, false, false},
      {"Enter", 0x0D, 0, false, false},
      {"R", 'R', 0, false, false},
  };
  StartWithDisc();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.shown.clear();
    // The state is shared by all rows, so the flag is reset by hand; a true left by an Esc row
    // could otherwise pass for the work of the next key.
    LauncherState().EscPressed = false;
    // No ends the F3 rows at the question, so no dialog opens.
    boxes.answers = {vcl::kIdNo};

    PressKey(c.key, c.shift);

    EXPECT_EQ(boxes.shown.size(), c.question ? 1u : 0u);
    EXPECT_EQ(LauncherState().EscPressed, c.esc);
  }
}

TEST_F(KeyCommandsTest, KeyStillReachesTheFocusedControl) {
  StartWithDisc();
  for (uint16_t key : {playback::kKeyF3, playback::kKeyEscape}) {
    boxes.answers = {vcl::kIdNo};
    // The handler takes the key by reference, and in the VCL setting it to 0 keeps the key from
    // the focused control. The copy lets the value be compared afterwards.
    uint16_t passed = key;
    FrmMain->OnKeyDown(FrmMain, passed, 0);
    EXPECT_EQ(passed, key);
  }
}

// F3 reads another description and skin; what start-up read stays on record.
TEST_F(KeyCommandsTest, AnotherDescriptionLeavesStartUpsReadsOnRecord) {
  AddDiscFile("Skin\\look.ini", "[MainForm]\n");
  StartWithDisc("SkinsPath=Skin\n");
  ASSERT_EQ(LauncherState().StartupSkinFile, "Skin\\look.ini");
  AddOtherDescription(kOtherDescription);
  ChooseWithF3(kDescriptionFilter, "C:\\OTHER\\new.ini");
  // The choice must first be shown to have taken effect, or the start-up records would match
  // simply because nothing was re-read.
  ASSERT_EQ(LauncherState().ChosenFile, "C:\\OTHER\\new.ini");
  ASSERT_EQ(LauncherState().SkinDir, "Skin2\\");
  ASSERT_TRUE(LauncherState().StartupDescription);
  EXPECT_EQ(LauncherState().StartupDescription->File, "C:\\DISC\\movie.ini");
  EXPECT_EQ(LauncherState().StartupDescription->MovieTitle, "Old Film");
  EXPECT_EQ(LauncherState().StartupSkinFile, "Skin\\look.ini");
}
