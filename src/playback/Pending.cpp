// PENDING: replaced by the playback subsystem.
#include "playback/KeyCommands.h"
#include "playback/LauncherTimers.h"
#include "playback/MirovexAPIunit.h"
namespace playback {
// The queries answer 0 and no position counts as the end, so callers of these stubs meet neither a
// player window nor a finished movie.
uintptr_t FindPlayerWindow() { return 0; }
int32_t QueryMovieLength(uintptr_t) { return 0; }
int32_t QueryMoviePosition(uintptr_t) { return 0; }
bool IsEndOfMovie(int32_t, int32_t) { return false; }
void BeginEndWatch() {}
void PowerOffComputer() {}
void OnTimer1() {}
void OnTimer2() {}
void OnTimer3() {}
void StopAutoPlayClock() {}
void HandleKeyDown(uint16_t) {}
}
