// Queries to the running player and the power-off.
#pragma once
#include <cstdint>

namespace playback {

constexpr uint32_t kPlayerQueryMessage = 0x402;
constexpr uint32_t kLengthQuery = 0x10100;
constexpr uint32_t kPositionQuery = 0x10101;

uintptr_t FindPlayerWindow();
int32_t QueryMovieLength(uintptr_t window);
int32_t QueryMoviePosition(uintptr_t window);
bool IsEndOfMovie(int32_t position, int32_t movieLength);
// Paints what the window shows now, then asks the system to power off
// (with the privilege, on the NT family) and leaves the event loop.
void PowerOffComputer();

}  // namespace playback
