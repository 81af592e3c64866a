#include "shell/Trelvan_Mirovex_Autorun.h"

#include "config/Languages.h"
#include "platform/Platform.h"
#include "shell/AutorunUnit1.h"
#include "config/LauncherState.h"
#include "vcl/Application.h"

void CreateMainWindow() {
  vcl::Application().Title = kApplicationTitle;
  // FrmMain is set before FormCreate runs: every routine it calls reaches
  // the components through it.
  FrmMain = new TFrmMain();
  vcl::Application().Dispatch([] { FrmMain->FormCreate(FrmMain); });
}

void DestroyMainWindow() {
  if (!FrmMain) return;
  vcl::Application().Dispatch([] { FrmMain->FormDestroy(FrmMain); });
  delete FrmMain;
  FrmMain = nullptr;
}

struct TProcessStateScope::Saved {
  TFrmMain* window = FrmMain;
  TLauncherState state = LauncherState;
  TLanguageTexts texts = LanguageTexts;
  vcl::TApplication application = vcl::Application();
  platform::ServicesScope services;
};

TProcessStateScope::TProcessStateScope() : saved_(std::make_unique<Saved>()) {
  // Not destroyed: the window belongs to whoever made it outside the scope.
  FrmMain = nullptr;
  ResetProcessState();
}

TProcessStateScope::~TProcessStateScope() {
  DestroyMainWindow();
  FrmMain = saved_->window;
  LauncherState = std::move(saved_->state);
  LanguageTexts = std::move(saved_->texts);
  vcl::Application() = std::move(saved_->application);
  // The services come back as saved_ goes.
}

void ResetProcessState() {
  DestroyMainWindow();
  ResetLauncherState();
  LanguageTexts = TLanguageTexts{};
  vcl::Application() = vcl::TApplication{};
  platform::Sys() = platform::Services{};
}
