/*
 * Wires a launcher's own records into a context, makes that context the current one, and runs the
 * window's create and destroy handlers through the application object. The form is published in
 * the context before FormCreate runs and withdrawn after FormDestroy has run.
 */
#include "shell/Trelvan_Mirovex_Autorun.h"

#include "shell/AutorunUnit1.h"

using config::TLanguageTexts;
using config::TLauncherState;

namespace shell {

TLauncher::TLauncher(const platform::Services& services) {
  context_.services = services;
  context_.application = &application_;
  context_.state = &state_;
  context_.texts = &texts_;
  // Not the outer launcher's window: that one belongs to that launcher.
  context_.form = nullptr;
  context_.frontEnd = platform::CurrentContext().frontEnd;
  before_ = platform::SetCurrentContext(&context_);
}

TLauncher::~TLauncher() {
  // The window goes while this launcher's context is still current, so FormDestroy finds its own
  // form and state and not those of the launcher before it.
  DestroyMainWindow();
  platform::SetCurrentContext(before_);
}

void TLauncher::CreateWindowOnly() {
  application_.Title = kApplicationTitle;
  form_ = std::make_unique<TFrmMain>();
  context_.form = form_.get();
}

void TLauncher::CreateMainWindow() {
  CreateWindowOnly();
  TFrmMain* form = form_.get();
  application_.Dispatch([form] { form->FormCreate(form); });
}

void TLauncher::DestroyMainWindow() {
  // An explicit call followed by the destructor's call runs FormDestroy once: the second finds no
  // form and returns.
  if (!form_) return;
  TFrmMain* form = form_.get();
  application_.Dispatch([form] { form->FormDestroy(form); });
  form_.reset();
  context_.form = nullptr;
}

}  // namespace shell
