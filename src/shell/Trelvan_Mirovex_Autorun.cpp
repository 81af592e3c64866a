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

void ResetProcessState() {
  DestroyMainWindow();
  ResetLauncherState();
  LanguageTexts = TLanguageTexts{};
  vcl::Application() = vcl::TApplication{};
  platform::Sys() = platform::Services{};
}
