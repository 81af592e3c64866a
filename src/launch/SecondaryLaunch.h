// Browse, the two programs, the readme and the three trailers.
#pragma once

#include "launch/FileRunner.h"

namespace launch {

void BrowseDisc();
void OpenProgram(TFileRunner& runner, int n);   // 1 or 2
void OpenReadme(TFileRunner& runner);
void OpenTrailer(TFileRunner& runner, int n);   // 1 to 3

}  // namespace launch
