// Launch Movie: what the window's Launch Movie button and the auto-play run.
#pragma once
#include <string>

namespace launch {

void LaunchMovie();
void StartPlayer(const std::string& path);

}  // namespace launch
