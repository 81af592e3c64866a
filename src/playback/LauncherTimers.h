// The three timers and the auto-play clock.
#pragma once

namespace playback {

void OnTimer1();
void OnTimer2();
void OnTimer3();
void StopAutoPlayClock();

}  // namespace playback
