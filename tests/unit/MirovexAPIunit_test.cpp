#include <climits>

#include "TestWindow.h"
#include "playback/MirovexAPIunit.h"

class MirovexAPIunitTest : public TestWindow {
 protected:
  void SetUp() override {
    TestWindow::SetUp();
    StartLauncher();
  }
};

TEST_F(MirovexAPIunitTest, QueriesGoToTheFirstMirovexWindowAndKeepTheSign) {
  players.windows = {PlayerWindow(11, -1, -7), PlayerWindow(22, 3000, 900)};

  const uintptr_t window = playback::FindPlayerWindow();
  ASSERT_EQ(window, 11u);
  EXPECT_EQ(players.classesAsked.back(), "Mirovex");
  EXPECT_EQ(playback::QueryMovieLength(window), -1);
  EXPECT_EQ(playback::QueryMoviePosition(window), -7);

  ASSERT_EQ(players.sent.size(), 2u);
  const uint32_t wParams[] = {kLengthQuery, kPositionQuery};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(players.sent[i].window, 11u);
    EXPECT_EQ(players.sent[i].msg, kPlayerQuery);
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
  for (const Case& c : cases)
    EXPECT_EQ(playback::IsEndOfMovie(c.position, c.length), c.end)
        << "length " << c.length << ", position " << c.position;
}
