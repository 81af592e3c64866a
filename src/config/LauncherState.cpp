#include "config/LauncherState.h"

#include "platform/LauncherContext.h"

namespace config {

TLauncherState& LauncherState() {
  // Made on first use, so that no other unit's start-up meets it unmade.
  static TLauncherState unowned;
  TLauncherState* owned = platform::CurrentContext().state;
  return owned ? *owned : unowned;
}

}  // namespace config
