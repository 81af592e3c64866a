// Everything a running launcher reaches from anywhere, in one record behind
// one current-context pointer: the services, and its application object,
// state, texts, window and front end. This layer sees only the services;
// the objects of the layers above are forward-declared, and each layer's
// own accessor (platform::Sys(), vcl::Application(), LauncherState(),
// LanguageTexts(), FrmMain, win32::FrontEnd()) is a thin read of the current
// context.
#pragma once
#include "platform/Platform.h"

namespace vcl { class TApplication; }
namespace win32 { struct FrontEndState; }
namespace config { struct TLauncherState; struct TLanguageTexts; }
namespace shell { class TFrmMain; }
namespace pictures { class PictureCache; }

namespace platform {

// A null object of a layer above means "none owned": that layer's accessor
// then reaches a record of its own that nobody owns, as a unit tried on its
// own expects.
struct TLauncherContext {
  Services services;
  vcl::TApplication* application = nullptr;
  config::TLauncherState* state = nullptr;
  config::TLanguageTexts* texts = nullptr;
  shell::TFrmMain* form = nullptr;
  // The front end belongs to the process that shows the window, not to one
  // launcher: a launcher carries on the one of the context it replaces.
  win32::FrontEndState* frontEnd = nullptr;
  // Decoded pictures that outlive one launcher (the editor's picture); none
  // in a launcher of its own.
  pictures::PictureCache* pictures = nullptr;
};

// Never null: before any launcher the process's own, with no services and
// nothing owned.
TLauncherContext& CurrentContext();
// Makes context current (the process's own with nullptr) and returns the one
// that was current, for the caller to put back.
TLauncherContext* SetCurrentContext(TLauncherContext* context);

// Makes a context current for as long as the scope lives, then puts back the
// one before it; for runs inside a process that has a context of its own
// (the launcher, the checker, tests).
class ContextScope {
 public:
  explicit ContextScope(TLauncherContext& context) : before_(SetCurrentContext(&context)) {}
  ~ContextScope() { SetCurrentContext(before_); }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  TLauncherContext* before_;
};

}  // namespace platform
