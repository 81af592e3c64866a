/*
 * Holds a state record and resets it by assigning a fresh value-initialised one, so no field keeps
 * its earlier value.
 */
#include "shell/LauncherState.h"

TLauncherState LauncherState;

void ResetLauncherState() { LauncherState = TLauncherState{}; }
