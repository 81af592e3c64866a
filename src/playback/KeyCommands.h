// F3 (another description or a video) and Esc (give up the end-of-movie watch).
#pragma once
#include <cstdint>

namespace playback {

constexpr uint16_t kKeyF3 = 0x72;
constexpr uint16_t kKeyEscape = 0x1B;

void HandleKeyDown(uint16_t key);

}  // namespace playback
