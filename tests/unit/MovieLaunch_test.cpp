/*
 * Follows a press of the play button from the choice of file to the shell calls it makes and the
 * timers it leaves armed. A file picked by the user comes first, then the disc's .ini and .mvi
 * description files, and last a search for a movie file. After a start by description file, the
 * launcher state decides whether a countdown to closing or a shutdown follows. The tests set that
 * state and a fake disc, launch, and compare the recorded shell calls as text.
 */
#include "TestWindow.h"
#include "launch/MovieLaunch.h"
#include "vcl/Application.h"

using config::LauncherState;
using shell::FrmMain;

namespace {

constexpr const char* kPlayer = "C:\\DISC\\Mirovex\\Mvxrun.exe";

// Flattens a call into one line, so whole lists of calls can be compared and a mismatch prints
// readably. The first word tells whether the call had the main window as its owner.
std::string Describe(const fakes::ShellCall& c) {
  return std::string(c.owned ? "main" : "none") + " " + c.verb + " '" + c.file + "' '" + c.params + "' '" + c.dir +
         "' " + std::to_string(c.show);
}
// A start of the disc's player, in its own folder.
std::string Player(const std::string& param) {
  // Unlike a document opened through the shell, the player is owned by the main window and gets
  // the bare path, without a leading space.
  return Describe({true, "open", kPlayer, param, "C:\\DISC\\Mirovex\\", 10});
}
// A document opened through the shell's "open" action.
std::string Opened(const std::string& path) { return Describe({false, "open", path, " " + path, "", 1}); }

}  // namespace

class MovieLaunchTest : public TestWindow {
 protected:
  // The player has to exist for a launch to get through its checks; a test that wants those checks
  // to stop it removes the file again.
  void SetUp() override {
    TestWindow::SetUp();
    StartLauncher();
    fs.AddFile(kPlayer);
  }
  void Launch() { vcl::Application().Dispatch([] { FrmMain->LblPlayClick(FrmMain); }); }
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const auto& c : shell.calls) out.push_back(Describe(c));
    return out;
  }
  // Leaves only the player in the disc folder.
  void ClearDisc() {
    // This takes the player and the working folder along with the rest, so both are put back
    // below.
    fs.Remove("C:\\DISC");
    fs.AddFolder(kDiscDir);
    fs.AddFile(kPlayer);
    fs.SetCurrentDir(kDiscDir);
  }
  // Clears what a launch leaves behind, but not the launcher state, captions or timer intervals.
  // Tests that loop over those set them again themselves.
  void Reset() {
    shell.calls.clear();
    boxes.shown.clear();
    FrmMain->Timer1->SetEnabled(false);
    FrmMain->Timer2->SetEnabled(false);
  }
  bool AnyTimerArmed() const { return FrmMain->Timer1->Enabled() || FrmMain->Timer2->Enabled(); }
};

TEST_F(MovieLaunchTest, ChosenFileEndingsDecideHowItStarts) {
  struct Case {
    std::string chosen;
    std::string expected;
  };
  // The last three letters decide, with no dot needed and letter case respected: "mvi" alone is
  // opened by the shell, while "Other.MVI" goes to the player. A name shorter than three letters,
  // such as "vi", goes to the player as well.
  const std::vector<Case> cases = {
      {"C:\\Films\\Other.ini", Player("C:\\Films\\Other.ini")},
      {"C:\\Films\\Other.mvi", Opened("C:\\Films\\Other.mvi")},
      {"C:\\Films\\OTHER.INI", Player("C:\\Films\\OTHER.INI")},
      {"C:\\Films\\Other.MVI", Player("C:\\Films\\Other.MVI")},
      {"C:\\My Films\\A film.avi", Player("C:\\My Films\\A film.avi")},
      {"mvi", Opened("mvi")},
      {"vi", Player("vi")},
  };
  // The disc's own files must not be touched while a pick is set.
  AddDiscFile("movie.ini");
  AddDiscFile("movie.mvi");
  AddDiscFile("movie.avi");
  LauncherState().CloseLauncher = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    Reset();
    LauncherState().ChosenFile = c.chosen;
    Launch();
    EXPECT_EQ(Calls(), std::vector<std::string>{c.expected});
    EXPECT_TRUE(FrmMain->Timer1->Enabled()) << "the follow-up runs for every pick";
  }
}

TEST_F(MovieLaunchTest, DiscDescriptionFilesDecideWhatStarts) {
  struct Case {
    const char* name;
    std::vector<std::string> files, folders;  // listed folders first, then files in order
    std::string cwd;
    std::vector<std::string> expected;
    bool followUp;
  };
  // A description file counts only if its name, joined to the launcher's folder, is a file there.
  // In the last row movie.ini is found in C:\Other, but C:\DISC\movie.ini does not exist, so the
  // movie search takes over. That search does not check the joined name, so C:\DISC\movie.avi is
  // started although it is not there either. With no match at all the name is empty and the player
  // gets the bare folder.
  const std::vector<Case> cases = {
      {"ini only", {"movie.ini"}, {}, kDiscDir, {Player("C:\\DISC\\movie.ini")}, true},
      {"mvi only", {"movie.mvi"}, {}, kDiscDir, {Opened("C:\\DISC\\movie.mvi")}, true},
      {"both: the player first, each its own name", {"movie.mvi", "movie.ini"}, {}, kDiscDir,
       {Player("C:\\DISC\\movie.ini"), Opened("C:\\DISC\\movie.mvi")}, true},
      {"neither: the movie search", {"movie.avi"}, {}, kDiscDir, {Player("C:\\DISC\\movie.avi")}, false},
      {"nothing at all: the launcher's folder", {}, {}, kDiscDir, {Player("C:\\DISC\\")}, false},
      {"an ini folder counts as absent", {"movie.avi"}, {"setup.ini"}, kDiscDir, {Player("C:\\DISC\\movie.avi")},
       false},
      {"an ini folder beside an mvi file", {"movie.mvi"}, {"setup.ini"}, kDiscDir, {Opened("C:\\DISC\\movie.mvi")},
       true},
      {"the first ini listed wins", {"b.ini", "a.ini"}, {}, kDiscDir, {Player("C:\\DISC\\b.ini")}, true},
      {"letter case of the file", {"MOVIE.INI"}, {}, kDiscDir, {Player("C:\\DISC\\MOVIE.INI")}, true},
      // Searches look in the working directory, names are joined to the launcher's folder.
      {"working directory elsewhere", {"C:\\Other\\movie.ini", "C:\\Other\\movie.avi"}, {}, "C:\\Other",
       {Player("C:\\DISC\\movie.avi")}, false},
  };
  LauncherState().CloseLauncher = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDisc();
    Reset();
    // Folders go in before files because the fake lists entries in the order they were added, and
    // the folder has to be the first match.
    for (const auto& f : c.folders) fs.AddFolder(kDiscDir + f);
    // A bare name lands in the disc folder; one with a backslash is already a full path.
    for (const auto& f : c.files) fs.AddFile(f.find('\\') == std::string::npos ? kDiscDir + f : f);
    fs.SetCurrentDir(c.cwd);
    Launch();
    EXPECT_EQ(Calls(), c.expected);
    EXPECT_EQ(FrmMain->Timer1->Enabled(), c.followUp);
  }
}

TEST_F(MovieLaunchTest, LastMatchingMoviePatternWins) {
  struct Case {
    std::vector<std::string> files;
    std::string started;
  };
  // Together the rows fix the pattern order as avi, mpg, mpeg, wmv, divx, ogm, asf, with the last
  // pattern that matches winning. Within one pattern the first file listed wins, so second.avi
  // beats first.avi.
  const std::vector<Case> cases = {
      {{"a.avi", "b.mpeg", "c.wmv"}, "c.wmv"},
      {{"a.avi", "b.mpeg"}, "b.mpeg"},
      // Each pattern against the one before it, listed later-pattern first.
      {{"b.mpg", "a.avi"}, "b.mpg"},
      {{"b.mpeg", "a.mpg"}, "b.mpeg"},
      {{"d.divx", "c.wmv"}, "d.divx"},
      {{"e.ogm", "d.divx"}, "e.ogm"},
      {{"f.asf", "e.ogm"}, "f.asf"},
      {{"second.avi", "first.avi"}, "second.avi"},
      {{"MOVIE.AVI"}, "MOVIE.AVI"},
      {{"readme.txt"}, ""},
  };
  // A run without description files arms nothing, whatever the disc asks.
  LauncherState().CloseLauncher = true;
  LauncherState().ShutDownWindows = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.started);
    ClearDisc();
    Reset();
    for (const auto& f : c.files) AddDiscFile(f);
    Launch();
    EXPECT_EQ(Calls(), std::vector<std::string>{Player(std::string(kDiscDir) + c.started)});
    EXPECT_FALSE(AnyTimerArmed());
  }
}

// Unlike the search for description files, the movie search does not pass over folders: the wmv
// pattern comes after avi, so the folder's name is what starts.
TEST_F(MovieLaunchTest, MovieSearchCountsFolders) {
  AddDiscFile("movie.avi");
  fs.AddFolder("C:\\DISC\\Trailers.wmv");
  Launch();
  EXPECT_EQ(Calls(), std::vector<std::string>{Player("C:\\DISC\\Trailers.wmv")});
}

TEST_F(MovieLaunchTest, FollowUpTable) {
  struct Case {
    bool closeLauncher, shutDown;
    bool timer1, timer2, closingCaption;
  };
  // Shutting down takes precedence: with both flags set only Timer2 is armed, and the caption does
  // not announce a closing.
  const std::vector<Case> cases = {
      {false, false, false, false, false},
      {true, false, true, false, true},
      {false, true, false, true, false},
      {true, true, false, true, false},
  };
  AddDiscFile("movie.ini");
  const std::string title = FrmMain->LblName->Caption();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.closeLauncher) + "/" + std::to_string(c.shutDown));
    Reset();
    // A closing caption from an earlier row would otherwise still be showing in the next one.
    FrmMain->LblName->SetCaption(title);
    // Intervals that no launch uses, so that 60000 and 1500 can only come from the launch itself.
    FrmMain->Timer1->SetInterval(1000);
    FrmMain->Timer2->SetInterval(1000);
    LauncherState().CloseLauncher = c.closeLauncher;
    LauncherState().ShutDownWindows = c.shutDown;
    Launch();
    EXPECT_EQ(FrmMain->Timer1->Enabled(), c.timer1);
    EXPECT_EQ(FrmMain->Timer2->Enabled(), c.timer2);
    if (c.timer1) EXPECT_EQ(FrmMain->Timer1->Interval(), 60000u);
    if (c.timer2) EXPECT_EQ(FrmMain->Timer2->Interval(), 1500u);
    EXPECT_EQ(FrmMain->LblName->Caption(), c.closingCaption ? "Closing in 60 sec..." : title);
  }
}

TEST_F(MovieLaunchTest, SecondRunDoesNotRestartTheCountdown) {
  AddDiscFile("movie.ini");
  LauncherState().CloseLauncher = true;
  Launch();
  ASSERT_EQ(clock.NextTick(FrmMain->Timer1), clock.Now() + 60000);
  clock.Advance(10000);
  Launch();
  // The clock stood at 0 for the first launch, so the tick stays due at 60000. A restart at 10000
  // would have moved it to 70000.
  EXPECT_EQ(clock.NextTick(FrmMain->Timer1), 60000u);
}

TEST_F(MovieLaunchTest, AutoPlayRunCancelsTheCountdownAndStartsAFreshOne) {
  AddDiscFile("movie.ini");
  LauncherState().AutoPlay = true;
  LauncherState().CloseLauncher = true;
  // Timer1 also serves the autoplay countdown. It is 3000 ms into its 5000 when the launch comes,
  // so it has not ticked yet. The launch stops it and arms it anew, due at 3000 + 60000 = 63000;
  // without AutoPlay set, a running Timer1 is left alone, as in the test before.
  FrmMain->Timer1->SetInterval(5000);
  FrmMain->Timer1->SetEnabled(true);
  FrmMain->ImgClock->Show();
  clock.Advance(3000);
  Launch();
  EXPECT_FALSE(LauncherState().AutoPlay);
  EXPECT_FALSE(FrmMain->ImgClock->Visible());
  EXPECT_TRUE(FrmMain->Timer1->Enabled());
  EXPECT_EQ(clock.NextTick(FrmMain->Timer1), clock.Now() + 60000);
}

TEST_F(MovieLaunchTest, AutoPlayCancelStaysWhenTheChecksStop) {
  // With the player gone and warnings on, the launch ends at the message box. The autoplay
  // countdown is cancelled before that check, so it stays cancelled although nothing was started.
  fs.Remove(kPlayer);
  LauncherState().AutoPlay = true;
  LauncherState().Warnings = true;
  LauncherState().CloseLauncher = true;
  AddDiscFile("movie.ini");
  FrmMain->Timer1->SetInterval(5000);
  FrmMain->Timer1->SetEnabled(true);
  FrmMain->ImgClock->Show();
  Launch();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Please install Mirovex through programs section");
  EXPECT_FALSE(LauncherState().AutoPlay);
  EXPECT_FALSE(FrmMain->ImgClock->Visible());
  EXPECT_FALSE(AnyTimerArmed());
  EXPECT_TRUE(shell.calls.empty());
}

TEST_F(MovieLaunchTest, FailedStartsStillArmTheFollowUp) {
  AddDiscFile("movie.ini");
  AddDiscFile("movie.mvi");
  LauncherState().ShutDownWindows = true;
  // The player start fails silently; the ".mvi" has no program associated.
  shell.resultFn = [](const fakes::ShellCall& c) -> intptr_t { return c.owned ? 2 : 31; };
  Launch();
  EXPECT_EQ(Calls(), (std::vector<std::string>{Player("C:\\DISC\\movie.ini"), Opened("C:\\DISC\\movie.mvi")}));
  EXPECT_EQ(ErrorBoxTexts(), std::vector<std::string>{"A device attached to the system is not functioning."});
  EXPECT_TRUE(FrmMain->Timer2->Enabled());
}

TEST_F(MovieLaunchTest, FollowUpTestsExistenceAfterTheStarts) {
  AddDiscFile("movie.ini");
  AddDiscFile("movie.avi");
  LauncherState().CloseLauncher = true;
  // The description is gone by the time the follow-up looks: the movie search runs.
  shell.resultFn = [this](const fakes::ShellCall&) -> intptr_t {
    fs.Remove("C:\\DISC\\movie.ini");
    return 42;
  };
  Launch();
  EXPECT_EQ(Calls(), (std::vector<std::string>{Player("C:\\DISC\\movie.ini"), Player("C:\\DISC\\movie.avi")}));
  EXPECT_FALSE(FrmMain->Timer1->Enabled());
}

TEST_F(MovieLaunchTest, StartPlayerRunsInThePlayersFolder) {
  struct Case {
    std::string exe, dir;
  };
  // The folder is everything up to and including the last backslash, slash or drive colon, and
  // empty when there is none.
  const std::vector<Case> cases = {
      {"C:\\Program Files\\Mirovex\\Mvxrun.exe", "C:\\Program Files\\Mirovex\\"},
      // An installer may store forward slashes or a drive-relative path.
      {"C:/Players/Mirovex/Mvxrun.exe", "C:/Players/Mirovex/"},
      {"C:\\Players/Mirovex\\bin/Mvxrun.exe", "C:\\Players/Mirovex\\bin/"},
      {"D:Mvxrun.exe", "D:"},
      {"Mvxrun.exe", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exe);
    shell.calls.clear();
    LauncherState().PlayerExe = c.exe;
    // The path comes from the launcher state and is not checked for existence here: even an empty
    // one leads to a shell call.
    launch::StartPlayer("D:\\My Movie\\movie.ini");
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(Describe(shell.calls[0]),
              Describe({true, "open", c.exe, "D:\\My Movie\\movie.ini", c.dir, 10}));
  }
}

TEST_F(MovieLaunchTest, LaunchMovieButtonStartsThePlayer) {
  AddDiscFile("movie.ini");
  // Goes through a click on the control itself, where the other tests call the handler or
  // StartPlayer directly, so it also covers the link between button and handler.
  ClickOn(FrmMain->LblPlay);
  EXPECT_EQ(Calls(), std::vector<std::string>{Player("C:\\DISC\\movie.ini")});
}
