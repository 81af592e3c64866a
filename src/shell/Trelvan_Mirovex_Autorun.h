// The program entry, apart from the system's event loop: one launcher built
// from the platform's services, the application title, the window with its
// design values and its creation handler, and at the end the window's
// destruction.
#pragma once
#include <memory>

#include "config/Languages.h"
#include "config/LauncherState.h"
#include "platform/LauncherContext.h"
#include "platform/Platform.h"
#include "vcl/Application.h"

namespace shell {

class TFrmMain;

// One launcher: it owns the window, LauncherState, LanguageTexts and the
// application object, and runs on the services it is built from. While it
// lives, its own launcher context is the current one: platform::Sys() holds
// those services and FrmMain, LauncherState(), LanguageTexts() and
// vcl::Application() reach its own window and records, which start as a
// fresh process's do (no window, every field empty, no application title).
// When it goes, it destroys its window and makes the context that was
// current before it current again: so a launcher may run inside a process
// that has one (the disc checker, tests), as often as it likes. Every
// program that starts the launcher builds it here: the program entry, the
// front end's tests, the disc checker's simulation.
class TLauncher {
 public:
  explicit TLauncher(const platform::Services& services);
  ~TLauncher();
  TLauncher(const TLauncher&) = delete;
  TLauncher& operator=(const TLauncher&) = delete;

  // Steps before the event loop: the application title, the window with its
  // design values (FrmMain is set before FormCreate runs: every routine it
  // calls reaches the components through it), then FormCreate. A failing
  // start-up step ends FormCreate there, shows the error box, and the window
  // still opens with what was set.
  void CreateMainWindow();
  // The title and the window with its design values, without FormCreate.
  void CreateWindowOnly();
  // After the event loop: FormDestroy, then the window goes. The process then
  // ends with exit code 0.
  void DestroyMainWindow();

  TFrmMain* Form() const { return form_.get(); }
  // Before CreateMainWindow: its pictures come from cache, and go into it.
  void UsePictureCache(pictures::PictureCache* cache) { context_.pictures = cache; }
  config::TLauncherState& State() { return state_; }
  config::TLanguageTexts& Texts() { return texts_; }

 private:
  config::TLauncherState state_;
  config::TLanguageTexts texts_;
  vcl::TApplication application_;
  std::unique_ptr<TFrmMain> form_;
  platform::TLauncherContext context_;
  // What was current before this launcher, current again at its end.
  platform::TLauncherContext* before_;
};

}  // namespace shell
