// A launcher wired to the test doubles: every platform service is a fake, the
// window is created as at start-up, and each test gets a clean state.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "config/Languages.h"
#include "testing/FakeFileSystem.h"
#include "testing/Fakes.h"
#include "shell/AutorunUnit1.h"
#include "shell/Trelvan_Mirovex_Autorun.h"
#include "config/LauncherState.h"
#include "vcl/Routing.h"

class TestWindow : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates FrmMain with its design values (no FormCreate).
  void CreateWindowOnly() { launcher_->CreateWindowOnly(); }
  // Program entry steps 1 to 3: the window and FormCreate.
  void StartLauncher() { launcher_->CreateMainWindow(); }
  // The launcher built from the doubles below in SetUp.
  shell::TLauncher& Launcher() { return *launcher_; }

  // The disc: the launcher lies in C:\DISC, which is also the working directory.
  static constexpr const char* kDiscDir = "C:\\DISC\\";
  void AddDiscFile(const std::string& name, const std::string& content = "") {
    fs.AddFile(kDiscDir + name, content);
  }

  // Pointer input in the form's client coordinates, through the routing.
  void MoveTo(int x, int y, vcl::TShiftState shift = 0) { router().MouseMove(shift, x, y); }
  void Press(int x, int y, vcl::TMouseButton b = vcl::mbLeft) { router().MouseDown(b, 0, x, y); }
  void Release(int x, int y, vcl::TMouseButton b = vcl::mbLeft) { router().MouseUp(b, 0, x, y); }
  void ClickAt(int x, int y) { Press(x, y); Release(x, y); }
  // Centre of a control in form coordinates.
  static int CenterX(const vcl::TControl* c) { return c->FormLeft() + c->Width() / 2; }
  static int CenterY(const vcl::TControl* c) { return c->FormTop() + c->Height() / 2; }
  void ClickOn(const vcl::TControl* c) { ClickAt(CenterX(c), CenterY(c)); }
  void MoveOver(const vcl::TControl* c, vcl::TShiftState shift = 0) { MoveTo(CenterX(c), CenterY(c), shift); }
  void PressKey(uint16_t key, vcl::TShiftState shift = 0);

  // Error boxes shown so far (caption "Trelvan Mirovex Autorun", flags 0x10).
  std::vector<std::string> ErrorBoxTexts() const;

  // The player's messages: one query, wParam says what for.
  static constexpr uint32_t kPlayerQuery = 0x402;
  static constexpr uint32_t kLengthQuery = 0x10100;
  static constexpr uint32_t kPositionQuery = 0x10101;
  // A player window that answers the two queries with these values; anything
  // else gets an answer that no test expects.
  static fakes::FakePlayerWindows::Window PlayerWindow(uintptr_t handle, int32_t length, int32_t position) {
    return {handle, [=](uint32_t msg, uint32_t wParam) -> int32_t {
              if (msg != kPlayerQuery) return -12345;
              if (wParam == kLengthQuery) return length;
              if (wParam == kPositionQuery) return position;
              return -54321;
            }};
  }

  fakes::FakeFileSystem fs;
  fakes::FakeRegistry registry;
  fakes::FakeVersionInfo version;
  fakes::RecordingShell shell;
  fakes::FakePlayerWindows players;
  fakes::FakePower power;
  fakes::ScriptedBoxes boxes;
  fakes::ScriptedDialog dialog;
  fakes::VirtualClock clock;
  fakes::FakeHost host;

 private:
  vcl::TPointerRouter& router();
  std::unique_ptr<vcl::TPointerRouter> router_;
  std::unique_ptr<shell::TLauncher> launcher_;
};
