// Where the player is looked for: the disc first, then its registry entry.
#pragma once

namespace launch {

// Sets PlayerExe; true when the path came from the registry.
bool LocatePlayer();

}  // namespace launch
