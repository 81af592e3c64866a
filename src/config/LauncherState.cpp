#include "config/LauncherState.h"

namespace {

TLauncherState* bound = nullptr;

}  // namespace

TLauncherState& LauncherState() {
  static TLauncherState unowned;
  return bound ? *bound : unowned;
}

TLauncherState* BindLauncherState(TLauncherState* state) {
  TLauncherState* before = bound;
  bound = state;
  return before;
}
