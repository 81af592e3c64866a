/*
 * Rebuilds the launcher on fresh doubles for each start and feeds it pointer and key input as a
 * user would. SetUp renews the doubles first, then sets the disc folder and the hooks between
 * them, and only then builds the launcher on top. Tests read the outcome from the doubles, for
 * example through the filter over the recorded boxes.
 */
#include "TestWindow.h"

#include "platform/Platform.h"
#include "vcl/Application.h"

using shell::FrmMain;
using shell::TLauncher;
using shell::kApplicationTitle;

void TestWindow::SetUp() {
  // A test may call TearDown(); SetUp(); to start over: the launcher of the
  // last start goes first, with fresh doubles behind the next.
  router_.reset();
  launcher_.reset();
  fs = fakes::FakeFileSystem{};
  registry = fakes::FakeRegistry{};
  version = fakes::FakeVersionInfo{};
  shell = fakes::RecordingShell{};
  players = fakes::FakePlayerWindows{};
  power = fakes::FakePower{};
  boxes = fakes::ScriptedBoxes{};
  dialog = fakes::ScriptedDialog{};
  clock = fakes::VirtualClock{};
  host = fakes::FakeHost{};
  fs.AddFolder(kDiscDir);
  fs.SetCurrentDir(kDiscDir);
  host.exePath = std::string(kDiscDir) + "Trelvan_Mirovex_Autorun.exe";
  // Ending the program halts the virtual clock too.
  host.onTerminate = [this] { clock.halted = true; };
  dialog.changeDir = [this](const std::string& folder) { fs.SetCurrentDir(folder); };
  launcher_ = std::make_unique<TLauncher>(
      platform::MakeServices(fs, registry, version, shell, players, power, boxes, dialog, clock, host));
}

void TestWindow::TearDown() {
  // The reverse of the order of making: the router works on the launcher's window.
  router_.reset();
  launcher_.reset();
}

vcl::TPointerRouter& TestWindow::router() {
  if (!router_ || !FrmMain) router_ = std::make_unique<vcl::TPointerRouter>(FrmMain);
  return *router_;
}

void TestWindow::PressKey(uint16_t key, vcl::TShiftState shift) {
  // FrmMain must exist; without KeyPreview or a handler the key is dropped.
  if (FrmMain->KeyPreview && FrmMain->OnKeyDown)
    vcl::Application().Dispatch([&] { FrmMain->OnKeyDown(FrmMain, key, shift); });
}

std::vector<std::string> TestWindow::ErrorBoxTexts() const {
  std::vector<std::string> texts;
  for (const auto& b : boxes.shown)
    if (b.caption == kApplicationTitle && b.flags == 0x10) texts.push_back(b.text);
  return texts;
}
