// The pre-flight checks of the player before a movie launch.
#pragma once
#include <string>

#include "config/LauncherState.h"

namespace launch {

// Go on (true) or stop (false); may throw for a version text that is not a number.
bool CheckPlayerInstall();
bool CheckCodecs();
// Which codec a disc offers: only the second program's name tells, by its
// first four characters, compared with their letter case.
config::TCodec CodecOffered(const std::string& prog2Name);
std::string GetPlayerFileVersion();
bool RequiredSkinMissing();
// The folder part of PlayerExe: up to and including its last "\", "/" or
// ":", empty when it has none. The player starts there and keeps its skins there.
std::string PlayerFolder();

}  // namespace launch
