/*
 * Drives the launcher's three timers with a fake clock and checks what the fake shell, host,
 * player windows and power control recorded. Timer1 runs the AutoPlay countdown and the closing
 * delay, Timer2 waits between a launch and the length query, and Timer3 polls the position until
 * the watch ends in a close or a power-off. Timer1's interval is shared state: it is 2000 ms by
 * design but stays at 5000 ms once a disc has asked for AutoPlay, so the closing delay depends on
 * how the launcher started. Disc files must exist before the launcher starts, and a player window
 * before its length is asked.
 */
#include "TestWindow.h"
#include "playback/KeyCommands.h"
#include "playback/MirovexAPIunit.h"

using config::LauncherState;
using shell::FrmMain;

namespace {

// Must name the same file that StartWithDisc writes, because the launch passes this path to the
// player.
constexpr const char* kDescription = "C:\\DISC\\movie.ini";

}  // namespace

class AutorunUnit1TimersTest : public TestWindow {
 protected:
  // The disc's description with the given [Autorun] lines, and the player on the disc.
  void StartWithDisc(const std::string& autorun, bool withPlayer = true) {
    AddDiscFile("movie.ini", "[Autorun]\n" + autorun);
    if (withPlayer) AddDiscFile("Mirovex\\Mvxrun.exe");
    StartLauncher();
  }
  void ClickLaunchMovie() { ClickOn(FrmMain->LblPlay); }

  // The player's window, answering with length and position as they are when asked.
  void OpenPlayer() {
    // Capturing this lets a test change length or position after the window is open. The
    // assignment replaces the whole list, so a second call still leaves one window.
    players.windows = {{7, [this](uint32_t msg, uint32_t wParam) -> int32_t {
                          if (msg != kPlayerQuery) return 0;
                          return wParam == kLengthQuery ? length : wParam == kPositionQuery ? position : 0;
                        }}};
  }
  void QuitPlayer() { players.windows.clear(); }

  size_t Queries(uint32_t wParam) const {
    size_t n = 0;
    for (const auto& s : players.sent) n += s.wParam == wParam;
    return n;
  }
  bool Running(const vcl::TTimer* t) const { return clock.Running(t); }

  // With 100 of 1000 played, a poll does not find the end, so a power-off needs a test to change
  // these values.
  int32_t length = 1000;
  int32_t position = 100;
};

TEST_F(AutorunUnit1TimersTest, AutoPlayLaunchesAfterFiveSecondsOnce) {
  StartWithDisc("AutoPlay=1\n");
  EXPECT_TRUE(FrmMain->ImgClock->Visible());

  // 4999 + 1 pins the launch to exactly 5000 ms; the 120000 ms further down would expose a timer
  // left running.
  clock.Advance(4999);
  EXPECT_TRUE(shell.calls.empty());
  clock.Advance(1);
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].params, kDescription);
  EXPECT_FALSE(FrmMain->ImgClock->Visible());
  EXPECT_FALSE(LauncherState().AutoPlay);
  EXPECT_FALSE(Running(FrmMain->Timer1));

  // Without a follow-up the launcher stays open and idle.
  clock.Advance(120000);
  EXPECT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(host.closed, 0);
}

TEST_F(AutorunUnit1TimersTest, AutoPlayStoppedByACheckIsNotTriedAgain) {
  // Warnings with no player anywhere: the launch ends at the not-installed box.
  StartWithDisc("AutoPlay=1\nWarnings=1\n", /*withPlayer=*/false);
  // 65000 ms spans thirteen 5000 ms intervals, so a repeated attempt would show up as a second
  // box.
  clock.Advance(65000);
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_FALSE(FrmMain->ImgClock->Visible());
  EXPECT_FALSE(Running(FrmMain->Timer1));
  EXPECT_EQ(host.closed, 0);
}

TEST_F(AutorunUnit1TimersTest, ClockClickCancelsAutoPlayAndKeepsTheInterval) {
  StartWithDisc("AutoPlay=1\n");
  clock.Advance(2000);
  ClickOn(FrmMain->ImgClock);

  EXPECT_FALSE(FrmMain->ImgClock->Visible());
  EXPECT_FALSE(LauncherState().AutoPlay);
  clock.Advance(60000);
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_EQ(host.closed, 0);
  // The cancelled countdown does not put back the 2000 ms design interval. The 5000 ms closing
  // delays in the tables below rest on this.
  EXPECT_EQ(FrmMain->Timer1->Interval(), 5000u);
}

TEST_F(AutorunUnit1TimersTest, CloseCountdownIsNotRestartedByASecondLaunch) {
  StartWithDisc("CloseLauncher=1\n");
  ClickLaunchMovie();
  EXPECT_EQ(FrmMain->LblName->Caption(), "Closing in 60 sec...");

  clock.Advance(30000);
  ClickLaunchMovie();
  EXPECT_EQ(shell.calls.size(), 2u);

  // 30000 + 29999 + 1 makes 60000 ms from the first launch. A countdown restarted by the second
  // launch would close only at 90000 ms.
  clock.Advance(29999);
  EXPECT_EQ(host.closed, 0);
  clock.Advance(1);
  EXPECT_EQ(host.closed, 1);
}

TEST_F(AutorunUnit1TimersTest, SecondLaunchDuringTheWaitGivesOneLengthQuery) {
  StartWithDisc("ShutDownWindows=1\n");
  OpenPlayer();
  ClickLaunchMovie();
  clock.Advance(1000);
  ClickLaunchMovie();
  EXPECT_EQ(shell.calls.size(), 2u);

  // 1000 + 499 + 1 is Timer2's 1500 ms counted from the first launch, so the second one neither
  // extends the wait nor adds another.
  clock.Advance(499);
  EXPECT_EQ(Queries(kLengthQuery), 0u);
  clock.Advance(1);
  EXPECT_EQ(Queries(kLengthQuery), 1u);
  EXPECT_EQ(host.minimized, 1);
  EXPECT_FALSE(Running(FrmMain->Timer2));
  EXPECT_TRUE(Running(FrmMain->Timer3));

  // Ten more polls at 500 ms each ask for the position only; a leftover wait would add a length
  // query or minimize again.
  clock.Advance(5000);
  EXPECT_EQ(Queries(kLengthQuery), 1u);
  EXPECT_EQ(host.minimized, 1);
}

// ---- Tables whose cases each need a fresh launcher ----------------------------

struct NoLengthCase { const char* name; const char* autorun; bool playerWindow; uint64_t closeAfter; };
// GoogleTest finds this overload by argument type and prints the case's name on failure instead of
// the struct's raw bytes.
void PrintTo(const NoLengthCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NoLengthTest : public AutorunUnit1TimersTest, public testing::WithParamInterface<NoLengthCase> {};

TEST_P(NoLengthTest, SkipsTheWatchAndClosesAfterTimer1Interval) {
  const NoLengthCase& c = GetParam();
  length = 0;
  StartWithDisc(std::string("ShutDownWindows=1\n") + c.autorun);
  if (c.playerWindow) OpenPlayer();
  // Stops the AutoPlay countdown before the manual launch but leaves Timer1 at 5000 ms, hence that
  // case's closeAfter.
  if (LauncherState().AutoPlay) ClickOn(FrmMain->ImgClock);
  ClickLaunchMovie();

  // Timer2 fires here and the missing length starts Timer1 at once. With closeAfter 2000 the
  // launcher closes 3500 ms after the launch.
  clock.Advance(1500);
  EXPECT_EQ(host.minimized, 1);
  EXPECT_FALSE(Running(FrmMain->Timer3));
  clock.Advance(c.closeAfter - 1);
  EXPECT_EQ(host.closed, 0);
  clock.Advance(1);
  EXPECT_EQ(host.closed, 1);
  EXPECT_EQ(Queries(kPositionQuery), 0u);
  EXPECT_TRUE(power.log.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NoLengthTest,
                         testing::Values(NoLengthCase{"NoPlayerWindow", "", false, 2000},
                                         NoLengthCase{"LengthZero", "", true, 2000},
                                         NoLengthCase{"LengthZeroOnAutoPlayDisc", "AutoPlay=1\n", true, 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class WatchStart { Click, ClockThenClick, AutoPlayRunsOut };
enum class WatchEnding { PlayerQuits, EscDuringWatch, EscBeforeLaunch };
// closeAfter counts from the first poll after the ending, not from the launch: 2000 for a plain
// click, 5000 on an AutoPlay disc.
struct WatchEndCase { const char* name; WatchStart start; WatchEnding ending; uint64_t closeAfter; };
void PrintTo(const WatchEndCase& c, std::ostream* os) { *os << c.name; }

class WatchEndTest : public AutorunUnit1TimersTest, public testing::WithParamInterface<WatchEndCase> {};

// For a plain click the close comes 1500 + 500 + 2000 = 4000 ms after the launch: Timer2's wait,
// one poll, then Timer1.
TEST_P(WatchEndTest, ClosesOneTimer1IntervalAfterThePollWithoutPowerOff) {
  const WatchEndCase& c = GetParam();
  StartWithDisc(std::string("ShutDownWindows=1\n") + (c.start == WatchStart::Click ? "" : "AutoPlay=1\n"));
  OpenPlayer();
  // An Esc pressed this early must survive the launch: the watch still starts, and its first poll
  // schedules the close.
  if (c.ending == WatchEnding::EscBeforeLaunch) PressKey(playback::kKeyEscape);
  if (c.start == WatchStart::ClockThenClick) ClickOn(FrmMain->ImgClock);
  // The else belongs to this condition alone, so ClockThenClick also launches by a click after
  // stopping the clock.
  if (c.start == WatchStart::AutoPlayRunsOut) clock.Advance(5000);
  else ClickLaunchMovie();
  ASSERT_EQ(shell.calls.size(), 1u);

  clock.Advance(1500);
  ASSERT_TRUE(Running(FrmMain->Timer3));
  EXPECT_EQ(LauncherState().MovieLength, 1000);
  // The player may go only once Timer3 runs. Gone earlier, it would give length 0 and no watch at
  // all.
  if (c.ending == WatchEnding::PlayerQuits) QuitPlayer();
  if (c.ending == WatchEnding::EscDuringWatch) PressKey(playback::kKeyEscape);

  clock.Advance(500);
  EXPECT_TRUE(Running(FrmMain->Timer1));
  // Polls go on meanwhile and must not restart the countdown.
  clock.Advance(c.closeAfter - 1);
  // If each 500 ms poll restarted Timer1, its 2000 or 5000 ms would never run out.
  EXPECT_EQ(host.closed, 0);
  clock.Advance(1);
  EXPECT_EQ(host.closed, 1);
  EXPECT_TRUE(power.log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WatchEndTest,
    testing::Values(
        WatchEndCase{"PlayerQuits", WatchStart::Click, WatchEnding::PlayerQuits, 2000},
        WatchEndCase{"EscDuringWatch", WatchStart::Click, WatchEnding::EscDuringWatch, 2000},
        WatchEndCase{"EscBeforeLaunch", WatchStart::Click, WatchEnding::EscBeforeLaunch, 2000},
        WatchEndCase{"ClockClickedPlayerQuits", WatchStart::ClockThenClick, WatchEnding::PlayerQuits, 5000},
        WatchEndCase{"ClockClickedEsc", WatchStart::ClockThenClick, WatchEnding::EscDuringWatch, 5000},
        WatchEndCase{"AutoPlayRanOutPlayerQuits", WatchStart::AutoPlayRunsOut, WatchEnding::PlayerQuits, 5000}),
    [](const auto& info) { return std::string(info.param.name); });

// The close that Esc or a vanished player scheduled loses to a poll that finds the end.
class ScheduledCloseTest : public AutorunUnit1TimersTest, public testing::WithParamInterface<bool> {};

TEST_P(ScheduledCloseTest, PollAtTheEndStillPowersOff) {
  const bool esc = GetParam();
  StartLauncher();
  // The window has to answer the length query in BeginEndWatch, or Timer3 would not start.
  OpenPlayer();
  FrmMain->BeginEndWatch();
  if (esc) PressKey(playback::kKeyEscape);
  else QuitPlayer();

  clock.Advance(500);
  ASSERT_TRUE(Running(FrmMain->Timer1));
  // Brings the vanished player back; after Esc it merely replaces the window with an equal one.
  // The poll at 1000 ms then reads 900 of 1000, before Timer1's 2000 ms are over.
  OpenPlayer();
  position = 900;
  clock.Advance(500);

  EXPECT_EQ(power.log, (std::vector<std::string>{"privilege", "exit:13"}));
  EXPECT_EQ(host.terminated, 1);
  EXPECT_EQ(host.closed, 0);
  EXPECT_EQ(FrmMain->LblName->Caption(), "Termination: Enabled");
}

INSTANTIATE_TEST_SUITE_P(Cases, ScheduledCloseTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "EscPressed" : "PlayerCameBack"; });

struct EndPollCase { int32_t length, position; bool powerOff; };
void PrintTo(const EndPollCase& c, std::ostream* os) {
  *os << "length " << c.length << ", position " << c.position;
}

class EndPollTest : public AutorunUnit1TimersTest, public testing::WithParamInterface<EndPollCase> {};

// In the table, 1000 - 199 = 801 left keeps the watch running and 1000 - 200 = 800 powers off.
// Position 0 does not count as the end even with 500 left, and a negative length is still
// compared.
TEST_P(EndPollTest, PowersOffOnlyAtTheEnd) {
  const EndPollCase& c = GetParam();
  StartLauncher();
  length = c.length;
  position = c.position;
  OpenPlayer();
  FrmMain->BeginEndWatch();

  clock.Advance(500);
  EXPECT_EQ(Queries(kPositionQuery), 1u);
  EXPECT_EQ(host.terminated, c.powerOff ? 1 : 0);
  EXPECT_EQ(Running(FrmMain->Timer3), !c.powerOff);
  EXPECT_FALSE(Running(FrmMain->Timer1));
}

INSTANTIATE_TEST_SUITE_P(
    LengthsAndPositions, EndPollTest,
    testing::Values(EndPollCase{1000, 0, false}, EndPollCase{1000, 199, false}, EndPollCase{1000, 200, true},
                    EndPollCase{500, 0, false}, EndPollCase{500, 199, true}, EndPollCase{500, 200, true},
                    EndPollCase{-1, 0, false}, EndPollCase{-1, 199, true}, EndPollCase{-1, 200, true}),
    [](const auto& info) {
      const EndPollCase& c = info.param;
      // Test names allow no minus sign, so length -1 at position 199 becomes
      // LengthMinus1Position199.
      return "Length" + std::string(c.length < 0 ? "Minus" : "") + std::to_string(c.length < 0 ? -c.length : c.length) +
             "Position" + std::to_string(c.position);
    });

// The watch's start and the power-off, called as the timers call them.

TEST_F(AutorunUnit1TimersTest, BeginEndWatchStartsTheWatchOnlyWithALength) {
  StartLauncher();
  struct Case { const char* name; bool window; int32_t length; bool watch; };
  const Case cases[] = {
      {"no player window", false, 0, false},
      {"length 0", true, 0, false},
      {"length 1000", true, 1000, true},
      {"negative length", true, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one launcher, so timers left running by the previous case would spoil the
    // checks below.
    FrmMain->Timer1->SetEnabled(false);
    FrmMain->Timer3->SetEnabled(false);
    // A value no case uses proves that BeginEndWatch overwrites the length even when it finds
    // none.
    LauncherState().MovieLength = 77;
    players.windows.clear();
    players.sent.clear();
    if (c.window) players.windows = {PlayerWindow(5, c.length, 0)};

    FrmMain->BeginEndWatch();

    // Only 0 skips the watch; -1 is stored as it is and starts it.
    EXPECT_EQ(LauncherState().MovieLength, c.length);
    EXPECT_EQ(players.sent.size(), c.window ? 1u : 0u);
    EXPECT_EQ(clock.Running(FrmMain->Timer3), c.watch);
    EXPECT_EQ(clock.Running(FrmMain->Timer1), !c.watch);
    // Skipping the watch closes after Timer1's design interval.
    EXPECT_EQ(FrmMain->Timer1->Interval(), 2000u);
  }
}

TEST_F(AutorunUnit1TimersTest, LengthAndPositionsMayComeFromDifferentWindows) {
  StartLauncher();
  players.windows = {PlayerWindow(11, 1000, 100), PlayerWindow(22, 3000, 900)};
  FrmMain->BeginEndWatch();
  EXPECT_EQ(LauncherState().MovieLength, 1000);

  // The first window goes; the next poll asks whichever the system finds now.
  players.windows.erase(players.windows.begin());
  // The poll must look for the window anew, since a remembered window 11 would no longer be there
  // to answer.
  clock.Advance(500);

  ASSERT_EQ(players.sent.size(), 2u);
  EXPECT_EQ(players.sent[0].window, 11u);
  EXPECT_EQ(players.sent[1].window, 22u);
  EXPECT_EQ(players.sent[1].wParam, kPositionQuery);
  // 900 against the first window's length of 1000 is the end.
  EXPECT_EQ(host.terminated, 1);
}

TEST_F(AutorunUnit1TimersTest, PowerOffShowsTerminationThenShutsDownAndLeavesTheLoop) {
  StartLauncher();
  struct Case { int platformId; std::vector<std::string> powerLog; };
  const Case cases[] = {
      {2, {"privilege", "exit:13"}},
      {1, {"exit:13"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platformId);
    power.platformId = c.platformId;
    power.log.clear();
    host.log.clear();
    // Undoes what the previous case's power-off changed, so that the caption and the stopped watch
    // are seen to change again.
    FrmMain->LblName->SetCaption("Trelvan Mirovex Autorun");
    FrmMain->Timer3->SetEnabled(true);

    std::string captionAtPaint;
    // Both start at values that fail the checks below if no paint takes place.
    bool watchRunningAtPaint = true;
    size_t powerStepsBeforePaint = 99;
    // Captures the state at the moment of painting: the caption must be visible and the polling
    // stopped before the first power step.
    host.onPaint = [&] {
      captionAtPaint = FrmMain->LblName->Caption();
      watchRunningAtPaint = FrmMain->Timer3->Enabled();
      powerStepsBeforePaint = power.log.size();
    };
    std::vector<std::string> powerLogAtTerminate;
    // Copies the log on termination, which shows that the power steps were complete before the
    // loop was left.
    host.onTerminate = [&] { powerLogAtTerminate = power.log; };

    FrmMain->PowerOffComputer();

    EXPECT_EQ(captionAtPaint, "Termination: Enabled");
    EXPECT_FALSE(watchRunningAtPaint);
    EXPECT_EQ(powerStepsBeforePaint, 0u);
    EXPECT_EQ(power.log, c.powerLog);
    EXPECT_EQ(powerLogAtTerminate, c.powerLog);
    EXPECT_EQ(host.log, (std::vector<std::string>{"paint", "terminate"}));
  }
  // The hooks refer to locals of the loop body that are gone by now, so a paint or terminate
  // during teardown must not reach them.
  host.onPaint = nullptr;
  host.onTerminate = nullptr;
}
