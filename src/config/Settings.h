// The disc description, and the player's registry path and the Windows folder.
#pragma once
#include <string>

void ReadDiscSettings();
void ReloadDiscSettings();

// The player's program path from the registry, or empty. Throws
// "Invalid data type for 'AppPath'" for a value that is not a string.
std::string ReadPlayerAppPath();
// GetWindowsDirectoryA's answer, or empty.
std::string GetWindowsDir();
