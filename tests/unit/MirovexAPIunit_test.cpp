/*
 * Exercises the launcher's link to the player: finding its window, asking it for length and
 * position, deciding when the movie is over, and ending the launcher or the computer. The fake
 * windows record each message sent and answer from fixed numbers, while a fake clock drives the
 * timers. BeginEndWatch stores the length once, later polls ask for the position alone, and the
 * comparison of the two decides whether the launcher terminates.
 */
#include <climits>

#include "TestWindow.h"
#include "playback/MirovexAPIunit.h"

namespace {

// Both queries go out under this one message number; wParam tells them apart.
constexpr uint32_t kQuery = 0x402;
constexpr uint32_t kLength = 0x10100;
constexpr uint32_t kPosition = 0x10101;

// A player window that answers the two queries; anything else gets an answer
// that no test expects.
fakes::FakePlayerWindows::Window PlayerWindow(uintptr_t handle, int32_t length, int32_t position) {
  // The numbers are captured by value, because the handler is called after this function has
  // returned.
  return {handle, [=](uint32_t msg, uint32_t wParam) -> int32_t {
            if (msg != kQuery) return -12345;
            if (wParam == kLength) return length;
            if (wParam == kPosition) return position;
            return -54321;
          }};
}

}  // namespace

class MirovexAPIunitTest : public TestWindow {
 protected:
  void SetUp() override {
    TestWindow::SetUp();
    StartLauncher();
  }
};

TEST_F(MirovexAPIunitTest, QueriesGoToTheFirstMirovexWindowAndKeepTheSign) {
  // Negative answers show that the replies stay signed, and the second window's different numbers
  // would reveal a query sent to the wrong one.
  players.windows = {PlayerWindow(11, -1, -7), PlayerWindow(22, 3000, 900)};

  const uintptr_t window = playback::FindPlayerWindow();
  ASSERT_EQ(window, 11u);
  EXPECT_EQ(players.classesAsked.back(), "Mirovex");
  EXPECT_EQ(playback::QueryMovieLength(window), -1);
  EXPECT_EQ(playback::QueryMoviePosition(window), -7);

  ASSERT_EQ(players.sent.size(), 2u);
  const uint32_t wParams[] = {kLength, kPosition};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(players.sent[i].window, 11u);
    EXPECT_EQ(players.sent[i].msg, kQuery);
    EXPECT_EQ(players.sent[i].wParam, wParams[i]);
    EXPECT_EQ(players.sent[i].lParam, 0);
  }
}

TEST_F(MirovexAPIunitTest, NoPlayerWindowAnswersZero) {
  const uintptr_t window = playback::FindPlayerWindow();
  EXPECT_EQ(window, 0u);
  EXPECT_EQ(playback::QueryMovieLength(window), 0);
  EXPECT_EQ(playback::QueryMoviePosition(window), 0);
}

// The end is reached from length - 800 on, but position 0 does not count even when that threshold
// is negative: length 500 gives -300, where 1 is the end and 0 is not. Negative positions do
// count, as -800 does for length 0.
TEST(MirovexEndTest, PositionWithinEightHundredOfTheLengthIsTheEnd) {
  struct Case { int32_t length, position; bool end; };
  const Case cases[] = {
      {1000, 0, false},     {1000, 199, false},   {1000, 200, true},       {1000, 5000, true},
      {500, 0, false},      {500, 1, true},       {500, 199, true},        {800, 1, true},
      {-1, 0, false},       {-1, 1, true},        {-1, -801, true},        {-1, -802, false},
      {0, -800, true},      {0, -801, false},
      // The threshold wraps in 32 bits: from the lowest length it becomes 2147482848.
      {INT32_MIN, 1, false}, {INT32_MIN, 2147482847, false}, {INT32_MIN, 2147482848, true},
      {INT32_MIN, INT32_MIN, false},
      {INT32_MAX, INT32_MAX - 800, true}, {INT32_MAX, INT32_MAX - 801, false},
  };
  // The function takes the position first, the reverse of the order in the table.
  for (const Case& c : cases)
    EXPECT_EQ(playback::IsEndOfMovie(c.position, c.length), c.end)
        << "length " << c.length << ", position " << c.position;
}

TEST_F(MirovexAPIunitTest, BeginEndWatchStartsTheWatchOnlyWithALength) {
  struct Case { const char* name; bool window; int32_t length; bool watch; };
  const Case cases[] = {
      {"no player window", false, 0, false},
      {"length 0", true, 0, false},
      {"length 1000", true, 1000, true},
      {"negative length", true, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before leaves one of the two timers running, so both are stopped first.
    FrmMain->Timer1->SetEnabled(false);
    FrmMain->Timer3->SetEnabled(false);
    // A value no row expects, so that a length of 0 has to be written and not merely left over.
    LauncherState().MovieLength = 77;
    players.windows.clear();
    players.sent.clear();
    if (c.window) players.windows = {PlayerWindow(5, c.length, 0)};

    FrmMain->BeginEndWatch();

    EXPECT_EQ(LauncherState().MovieLength, c.length);
    EXPECT_EQ(players.sent.size(), c.window ? 1u : 0u);
    // The test is for a length other than 0, not for a positive one: -1 starts the watch too.
    EXPECT_EQ(clock.Running(FrmMain->Timer3), c.watch);
    EXPECT_EQ(clock.Running(FrmMain->Timer1), !c.watch);
    // Skipping the watch closes after Timer1's design interval.
    EXPECT_EQ(FrmMain->Timer1->Interval(), 2000u);
  }
}

TEST_F(MirovexAPIunitTest, LengthAndPositionsMayComeFromDifferentWindows) {
  players.windows = {PlayerWindow(11, 1000, 100), PlayerWindow(22, 3000, 900)};
  FrmMain->BeginEndWatch();
  EXPECT_EQ(LauncherState().MovieLength, 1000);

  // The first window goes; the next poll asks whichever the system finds now.
  players.windows.erase(players.windows.begin());
  // Just one poll falls in these 500 ms, and it looks the window up again. The stored length of
  // 1000 puts the threshold at 200, so 900 is the end; against the second window's own 3000 it
  // would be 2200 and the launcher would stay.
  clock.Advance(500);

  ASSERT_EQ(players.sent.size(), 2u);
  EXPECT_EQ(players.sent[0].window, 11u);
  EXPECT_EQ(players.sent[1].window, 22u);
  EXPECT_EQ(players.sent[1].wParam, kPosition);
  // 900 against the first window's length of 1000 is the end.
  EXPECT_EQ(host.terminated, 1);
}

TEST_F(MirovexAPIunitTest, PowerOffShowsTerminationThenShutsDownAndLeavesTheLoop) {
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
    // Caption and watch are set again for each row, or the second would pass on what the first
    // left behind.
    FrmMain->LblName->SetCaption("Trelvan Mirovex Autorun");
    FrmMain->Timer3->SetEnabled(true);

    // These starting values fail the checks below if the paint never happens.
    std::string captionAtPaint;
    bool watchRunningAtPaint = true;
    size_t powerStepsBeforePaint = 99;
    host.onPaint = [&] {
      captionAtPaint = FrmMain->LblName->Caption();
      watchRunningAtPaint = FrmMain->Timer3->Enabled();
      powerStepsBeforePaint = power.log.size();
    };
    std::vector<std::string> powerLogAtTerminate;
    // Copies the log at the moment of termination, which proves that the shutdown call came before
    // leaving the loop.
    host.onTerminate = [&] { powerLogAtTerminate = power.log; };

    FrmMain->PowerOffComputer();

    EXPECT_EQ(captionAtPaint, "Termination: Enabled");
    EXPECT_FALSE(watchRunningAtPaint);
    EXPECT_EQ(powerStepsBeforePaint, 0u);
    EXPECT_EQ(power.log, c.powerLog);
    EXPECT_EQ(powerLogAtTerminate, c.powerLog);
    EXPECT_EQ(host.log, (std::vector<std::string>{"paint", "terminate"}));
  }
  // Both hooks refer to locals of the loop body, which are gone by now, so a later paint or
  // terminate must not reach them.
  host.onPaint = nullptr;
  host.onTerminate = nullptr;
}
