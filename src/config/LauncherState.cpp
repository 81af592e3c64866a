#include "config/LauncherState.h"

TLauncherState LauncherState;

void ResetLauncherState() { LauncherState = TLauncherState{}; }
