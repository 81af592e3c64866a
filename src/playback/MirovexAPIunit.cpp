// The two queries to the running player and the power-off at the end of
// the movie.
#include "playback/MirovexAPIunit.h"

#include "platform/Platform.h"

namespace playback {

namespace {

constexpr const char* kPlayerWindowClass = "Mirovex";
constexpr int32_t kEndMargin = 800;
constexpr int kPlatformIdNt = 2;
// EWX_SHUTDOWN | EWX_FORCE | EWX_POWEROFF: running programs are not asked.
constexpr uint32_t kPowerOffFlags = 1 | 4 | 8;

int32_t Query(uintptr_t window, uint32_t what) {
  // A message to no window reaches nobody; its answer is 0 on every platform.
  if (window == 0) return 0;
  return platform::Sys().players->SendToWindow(window, kPlayerQueryMessage, what, 0);
}

}  // namespace

uintptr_t FindPlayerWindow() { return platform::Sys().players->FindWindowByClass(kPlayerWindowClass); }

int32_t QueryMovieLength(uintptr_t window) { return Query(window, kLengthQuery); }

int32_t QueryMoviePosition(uintptr_t window) { return Query(window, kPositionQuery); }

bool IsEndOfMovie(int32_t position, int32_t movieLength) {
  // The threshold is taken in 32 bits and may wrap: a length near the lowest
  // value gives a threshold near the highest, so almost nothing is the end.
  const int32_t threshold =
      static_cast<int32_t>(static_cast<uint32_t>(movieLength) - static_cast<uint32_t>(kEndMargin));
  return position != 0 && position >= threshold;
}

void PowerOffComputer() {
  auto& sys = platform::Sys();
  // The forced shutdown may end us before the next paint would come.
  sys.host->PaintNow();
  // The older family has no token privileges to ask for.
  if (sys.power->PlatformId() == kPlatformIdNt) sys.power->EnableShutdownPrivilege();
  // Whether the system agreed or not, the launcher ends here.
  sys.power->ShutDown(kPowerOffFlags);
  sys.host->TerminateEventLoop();
}

}  // namespace playback
