#include "shell/Trelvan_Mirovex_Autorun.h"

#include "shell/AutorunUnit1.h"

using config::BindLanguageTexts;
using config::BindLauncherState;
using config::TLanguageTexts;
using config::TLauncherState;

namespace shell {

struct TLauncher::Before {
  TFrmMain* window = FrmMain;
  TLauncherState* state = nullptr;
  TLanguageTexts* texts = nullptr;
  vcl::TApplication application = vcl::Application();
  platform::Services services = platform::Sys();
};

TLauncher::TLauncher(const platform::Services& services) : before_(std::make_unique<Before>()) {
  // Not destroyed: an outer launcher's window belongs to that launcher.
  FrmMain = nullptr;
  before_->state = BindLauncherState(&state_);
  before_->texts = BindLanguageTexts(&texts_);
  vcl::Application() = vcl::TApplication{};
  platform::Sys() = services;
}

TLauncher::~TLauncher() {
  DestroyMainWindow();
  FrmMain = before_->window;
  BindLauncherState(before_->state);
  BindLanguageTexts(before_->texts);
  vcl::Application() = std::move(before_->application);
  platform::Sys() = before_->services;
}

void TLauncher::CreateWindowOnly() {
  vcl::Application().Title = kApplicationTitle;
  form_ = std::make_unique<TFrmMain>();
  FrmMain = form_.get();
}

void TLauncher::CreateMainWindow() {
  CreateWindowOnly();
  vcl::Application().Dispatch([] { FrmMain->FormCreate(FrmMain); });
}

void TLauncher::DestroyMainWindow() {
  if (!form_) return;
  vcl::Application().Dispatch([] { FrmMain->FormDestroy(FrmMain); });
  form_.reset();
  FrmMain = nullptr;
}

}  // namespace shell
