#include "config/LauncherState.h"

#include "base/BoundRecord.h"

namespace config {

namespace {

// Made on first use, so that no other unit's start-up meets it unmade.
base::BoundRecord<TLauncherState>& Record() {
  static base::BoundRecord<TLauncherState> record;
  return record;
}

}  // namespace

TLauncherState& LauncherState() { return Record().Get(); }

TLauncherState* BindLauncherState(TLauncherState* state) { return Record().Bind(state); }

}  // namespace config
