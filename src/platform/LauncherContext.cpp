#include "platform/LauncherContext.h"

namespace platform {

namespace {

struct Contexts {
  TLauncherContext process;
  TLauncherContext* current = &process;
};

// Made on first use, so that no other unit's start-up meets it unmade.
Contexts& All() {
  static Contexts contexts;
  return contexts;
}

}  // namespace

TLauncherContext& CurrentContext() { return *All().current; }

TLauncherContext* SetCurrentContext(TLauncherContext* context) {
  Contexts& all = All();
  TLauncherContext* before = all.current;
  all.current = context ? context : &all.process;
  return before;
}

Services& Sys() { return CurrentContext().services; }

}  // namespace platform
