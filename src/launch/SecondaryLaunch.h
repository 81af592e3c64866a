// Browse, the two programs, the readme and the three trailers.
#pragma once

namespace launch {

void BrowseDisc();
void OpenProgram(int n);   // 1 or 2
void OpenReadme();
void OpenTrailer(int n);   // 1 to 3

}  // namespace launch
