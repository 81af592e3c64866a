// Test doubles for every platform interface except the file system
// (FakeFileSystem.h): they record what the core asked and answer from scripts.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "vcl/Graphics.h"

namespace fakes {

class FakeRegistry : public platform::IRegistry {
 public:
  struct Value { platform::RegType type; std::vector<uint8_t> data; };
  void SetString(const std::string& key, const std::string& name, const std::string& text,
                 platform::RegType type = platform::RegType::Sz, bool withNul = true);
  void SetRaw(const std::string& key, const std::string& name, platform::RegType type,
              std::vector<uint8_t> data);
  bool ReadCurrentUserValue(const std::string& keyPath, const std::string& valueName,
                            platform::RegType& type, std::vector<uint8_t>& data) override;
  std::vector<std::string> keysOpened;  // every key path asked for, as given
 private:
  std::map<std::string, std::map<std::string, Value>> keys_;  // upper-case names
};

class FakeVersionInfo : public platform::IVersionInfo {
 public:
  // A resource whose string blocks hold the given entries ("\StringFileInfo\040904E4\FileVersion").
  void SetEntry(const std::string& path, const std::string& subBlock, const std::string& value);
  void SetResourceWithoutEntries(const std::string& path);
  uint32_t VersionInfoSize(const std::string& path) override;
  bool QueryStringValue(const std::string& path, const std::string& subBlock, std::string& value) override;
 private:
  std::map<std::string, std::map<std::string, std::string>> files_;  // upper-case path
};

struct ShellCall {
  bool owned;
  std::string verb, file, params, dir;
  int show;
};

class RecordingShell : public platform::IShell {
 public:
  intptr_t RunShellVerb(bool ownedByMainWindow, const std::string& verb, const std::string& file,
                        const std::string& params, const std::string& dir, int showCmd) override;
  std::string SystemErrorMessage(int code) override;
  std::string WindowsFolder() override { return windowsDir; }
  std::vector<ShellCall> calls;
  // Result for a call; by default 42 (success), or the scripted code for a file.
  std::map<std::string, intptr_t> resultForFile;  // upper-case file
  std::function<intptr_t(const ShellCall&)> resultFn;
  std::string windowsDir = "C:\\WINDOWS";
};

class FakePlayerWindows : public platform::IPlayerWindows {
 public:
  struct Window { uintptr_t handle; std::function<int32_t(uint32_t msg, uint32_t wParam)> answer; };
  uintptr_t FindWindowByClass(const std::string& className) override;
  int32_t SendToWindow(uintptr_t window, uint32_t msg, uint32_t wParam, int32_t lParam) override;
  // Windows of class "Mirovex", first found first.
  std::vector<Window> windows;
  struct Sent { uintptr_t window; uint32_t msg; uint32_t wParam; int32_t lParam; };
  std::vector<Sent> sent;
  std::vector<std::string> classesAsked;
};

class FakePower : public platform::IPower {
 public:
  int PlatformId() override { return platformId; }
  void EnableShutdownPrivilege() override { log.push_back("privilege"); }
  void ShutDown(uint32_t flags) override { log.push_back("exit:" + std::to_string(flags)); }
  int platformId = 2;
  std::vector<std::string> log;
};

struct BoxShown {
  std::string text, caption;
  uint32_t flags;
  platform::TextSpan systemText;  // the system's message inside text
};

class ScriptedBoxes : public platform::IMessageBoxes {
 public:
  int ShowMessageBox(const std::string& text, const std::string& caption, uint32_t flags,
                 platform::TextSpan systemText = {}) override;
  std::vector<BoxShown> shown;
  std::deque<int> answers;  // next answers; kIdOk (or kIdYes for Yes/No) when empty
  // Runs while the box is "on screen", before it is answered (ticks inside the wait).
  std::function<void(const BoxShown&)> whileShown;
};

class ScriptedDialog : public platform::IOpenDialog {
 public:
  struct Answer {
    bool confirm = true;
    int filterIndex = 1;  // 0 keeps what the dialog was opened with
    std::string fileName;
  };
  bool Execute(const std::string& filter, int& filterIndex, std::string& fileName) override;
  struct Opened { std::string filter; int filterIndex; std::string fileName; };
  std::vector<Opened> opened;
  std::deque<Answer> answers;
  std::function<void()> whileShown;
  // Called with the chosen name's folder on a confirm (the working directory follows it).
  std::function<void(const std::string& folder)> changeDir;
};

// Drives the components' timers (TTimer) from a virtual clock.
class VirtualClock : public platform::ITimers {
 public:
  void Start(platform::ITimerTarget* timer, uint32_t intervalMs) override;
  void Stop(platform::ITimerTarget* timer) override;
  // Moves time forward, delivering every tick that falls due, in time order.
  void Advance(uint64_t ms);
  uint64_t Now() const { return now_; }
  bool Running(const platform::ITimerTarget* t) const {
    return due_.count(const_cast<platform::ITimerTarget*>(t)) != 0;
  }
  // Time of a running timer's next tick.
  uint64_t NextTick(const platform::ITimerTarget* t) const;
  // Stop delivering ticks (the event loop was left).
  bool halted = false;
 private:
  struct Due { uint64_t at; uint32_t interval; };
  std::map<platform::ITimerTarget*, Due> due_;
  uint64_t now_ = 0;
};

class FakeHost : public platform::IWindowHost {
 public:
  std::string ExeFullPath() override { return exePath; }
  void MinimizeApplication() override { log.push_back("minimize"); ++minimized; }
  void CloseMainWindow() override { log.push_back("close"); ++closed; }
  void TerminateEventLoop() override { log.push_back("terminate"); ++terminated; if (onTerminate) onTerminate(); }
  void PaintNow() override;
  void SetFocus(platform::IFocusTarget* target) override { focused = target; }
  void Invalidate() override {}
  // 6 pixels a character (7 bold), height |font height| + 2.
  platform::TextSize MeasureText(const platform::FontDescription& font, const std::string& text) override;
  int PixelsPerInch() override { return pixelsPerInch; }
  int pixelsPerInch = 96;
  std::string exePath = "C:\\DISC\\Trelvan_Mirovex_Autorun.exe";
  std::vector<std::string> log;
  int minimized = 0, closed = 0, terminated = 0;
  platform::IFocusTarget* focused = nullptr;
  std::function<void()> onPaint;
  std::function<void()> onTerminate;
};

}  // namespace fakes
