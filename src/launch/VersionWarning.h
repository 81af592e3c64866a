// The pre-flight checks of the player before a movie launch.
#pragma once
#include <string>

namespace launch {

// Go on (true) or stop (false); may throw for a version text that is not a number.
bool CheckPlayerInstall();
bool CheckCodecs();
std::string GetPlayerFileVersion();
bool RequiredSkinMissing();
// The folder part of PlayerExe: up to and including its last "\", "/" or
// ":", empty when it has none. The player starts there and keeps its skins there.
std::string PlayerFolder();

}  // namespace launch
