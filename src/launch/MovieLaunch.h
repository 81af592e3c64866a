// Launch Movie: what the window's Launch Movie button and the auto-play run.
#pragma once
#include <string>

#include "launch/FileRunner.h"

namespace launch {

// The player and its checks, then what the user's pick or the disc calls for.
// True when the close countdown or the end-of-movie watch is due: the
// window arms them (it stopped a pending auto-play before).
bool LaunchMovie(TFileRunner& runner);
void StartPlayer(const std::string& path);

}  // namespace launch
