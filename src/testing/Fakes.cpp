/*
 * Answers platform calls from tables and scripts that a test fills in, and records what was asked.
 * Names, paths and window classes are compared in upper case. Callbacks such as whileShown and
 * resultFn run in the middle of a call, after the call has been recorded, so a test can inspect it
 * or change the script from there. Time in VirtualClock moves only through Advance, which delivers
 * timer ticks without real waiting.
 */
#include "testing/Fakes.h"

#include <cctype>

#include "base/LetterCase.h"
#include "vcl/Controls.h"

namespace fakes {

namespace {
// Key paths compare without letter case and without a leading "\".
std::string KeyOf(const std::string& key) {
  std::string k = base::UpperCase(key);
  while (!k.empty() && k[0] == '\\') k.erase(0, 1);
  return k;
}
}  // namespace

void FakeRegistry::SetString(const std::string& key, const std::string& name, const std::string& text,
                             platform::RegType type, bool withNul) {
  std::vector<uint8_t> data(text.begin(), text.end());
  // The closing zero byte is part of the data; withNul = false gives a reader text without one.
  if (withNul) data.push_back(0);
  SetRaw(key, name, type, data);
}

void FakeRegistry::SetRaw(const std::string& key, const std::string& name, platform::RegType type,
                          std::vector<uint8_t> data) {
  keys_[KeyOf(key)][base::UpperCase(name)] = Value{type, std::move(data)};
}

bool FakeRegistry::ReadCurrentUserValue(const std::string& keyPath, const std::string& valueName,
                                        platform::RegType& type, std::vector<uint8_t>& data) {
  // Recorded before the lookup, so keys that do not exist are listed too.
  keysOpened.push_back(keyPath);
  auto k = keys_.find(KeyOf(keyPath));
  if (k == keys_.end()) return false;
  auto v = k->second.find(base::UpperCase(valueName));
  if (v == k->second.end()) return false;
  type = v->second.type;
  data = v->second.data;
  return true;
}

void FakeVersionInfo::SetEntry(const std::string& path, const std::string& subBlock,
                               const std::string& value) {
  files_[base::UpperCase(path)][base::UpperCase(subBlock)] = value;
}

// The lookup alone creates an empty table: the size is then non-zero while each query still fails.
void FakeVersionInfo::SetResourceWithoutEntries(const std::string& path) { files_[base::UpperCase(path)]; }

uint32_t FakeVersionInfo::VersionInfoSize(const std::string& path) {
  if (path.empty()) return 0;
  return files_.count(base::UpperCase(path)) ? 1024 : 0;
}

bool FakeVersionInfo::QueryStringValue(const std::string& path, const std::string& subBlock,
                                       std::string& value) {
  auto f = files_.find(base::UpperCase(path));
  if (f == files_.end()) return false;
  std::string key = base::UpperCase(subBlock);
  // Both sides get a leading "\" before comparing, so "StringFileInfo\..." matches an entry stored
  // as "\StringFileInfo\...". Stored keys may lack it, hence the loop instead of a find.
  if (!key.empty() && key[0] != '\\') key = "\\" + key;
  for (const auto& kv : f->second) {
    std::string k = kv.first;
    if (!k.empty() && k[0] != '\\') k = "\\" + k;
    if (k == key) {
      value = kv.second;
      return true;
    }
  }
  return false;
}

intptr_t RecordingShell::RunShellVerb(bool ownedByMainWindow, const std::string& verb,
                                      const std::string& file, const std::string& params,
                                      const std::string& dir, int showCmd) {
  ShellCall call{ownedByMainWindow, verb, file, params, dir, showCmd};
  calls.push_back(call);
  // resultFn, when set, decides alone. Otherwise the file is looked up in upper case, so keys in
  // resultForFile must be upper case to match.
  if (resultFn) return resultFn(call);
  auto it = resultForFile.find(base::UpperCase(file));
  return it == resultForFile.end() ? 42 : it->second;
}

std::string RecordingShell::SystemErrorMessage(int code) {
  switch (code) {
    case 2: return "The system cannot find the file specified.\r\n";
    case 3: return "The system cannot find the path specified.\r\n";
    case 5: return "Access is denied.\r\n";
    case 31: return "A device attached to the system is not functioning.\r\n";
    default: return "Error " + std::to_string(code) + ".\r\n";
  }
}

uintptr_t FakePlayerWindows::FindWindowByClass(const std::string& className) {
  classesAsked.push_back(className);
  if (base::UpperCase(className) != "MIROVEX" || windows.empty()) return 0;
  return windows.front().handle;
}

int32_t FakePlayerWindows::SendToWindow(uintptr_t window, uint32_t msg, uint32_t wParam, int32_t lParam) {
  sent.push_back(Sent{window, msg, wParam, lParam});
  // Handle 0 matches no window, even a scripted one, and a window without an answer function
  // replies 0.
  for (const Window& w : windows)
    if (w.handle == window && window != 0) return w.answer ? w.answer(msg, wParam) : 0;
  return 0;
}

int ScriptedBoxes::ShowMessageBox(const std::string& text, const std::string& caption, uint32_t flags,
                              platform::TextSpan systemText) {
  BoxShown box{text, caption, flags, systemText};
  shown.push_back(box);
  // Runs before the answers are looked at, so the callback can still queue the answer to this very
  // box.
  if (whileShown) whileShown(box);
  if (!answers.empty()) {
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  // The low four bits choose the buttons: flags 0x24 leave 0x4, Yes/No, answered 6 (Yes); flags
  // 0x10 leave 0, answered 1 (OK).
  return (flags & 0xF) == 0x4 ? 6 : 1;
}

bool ScriptedDialog::Execute(const std::string& filter, int& filterIndex, std::string& fileName) {
  opened.push_back(Opened{filter, filterIndex, fileName});
  if (whileShown) whileShown();
  // No scripted answer means cancel, and a cancel leaves the caller's index and name untouched.
  if (answers.empty()) return false;
  Answer a = answers.front();
  answers.pop_front();
  if (!a.confirm) return false;
  if (a.filterIndex != 0) filterIndex = a.filterIndex;
  fileName = a.fileName;
  size_t slash = fileName.rfind('\\');
  // The folder keeps its final "\": "C:\GAMES\a.exe" passes "C:\GAMES\".
  if (changeDir && slash != std::string::npos) changeDir(fileName.substr(0, slash + 1));
  return true;
}

void VirtualClock::Start(platform::ITimerTarget* timer, uint32_t intervalMs) {
  // Starting a running timer replaces its entry, so the wait begins again from now.
  due_[timer] = Due{now_ + intervalMs, intervalMs};
}

void VirtualClock::Stop(platform::ITimerTarget* timer) { due_.erase(timer); }

uint64_t VirtualClock::NextTick(const platform::ITimerTarget* t) const {
  auto it = due_.find(const_cast<platform::ITimerTarget*>(t));
  return it == due_.end() ? 0 : it->second.at;
}

// Takes the earliest due tick again and again until none is left up to end. With one 100 ms timer
// started at 0, Advance(250) ticks at 100 and 200, leaves the next at 300 and stops the clock at
// 250.
void VirtualClock::Advance(uint64_t ms) {
  const uint64_t end = now_ + ms;
  while (!halted) {
    platform::ITimerTarget* next = nullptr;
    // One past the end, so that the "<" below still accepts a tick due exactly at end.
    uint64_t at = end + 1;
    for (auto& kv : due_)
      if (kv.second.at < at) { at = kv.second.at; next = kv.first; }
    if (!next || at > end) break;
    // The clock and the next due time are set before Tick runs, so a handler may stop or restart
    // its own timer and new timers count from this moment. An interval of 0 counts as 1, or the
    // loop would stay at the same time forever.
    now_ = at;
    // The next tick is counted from this one, as a periodic timer does.
    due_[next].at = at + std::max<uint32_t>(1, due_[next].interval);
    next->Tick();
  }
  // When a handler halts the clock, time stays at that tick.
  if (!halted) now_ = end;
}

void FakeHost::PaintNow() {
  log.push_back("paint");
  if (onPaint) onPaint();
}

platform::TextSize FakeHost::MeasureText(const platform::FontDescription& font, const std::string& text) {
  int per = (font.style & platform::kFontBold) ? 7 : 6;
  // A font height may be negative; only its size matters. Bold "Exit" at height -11 measures 28 by
  // 13.
  int h = font.height < 0 ? -font.height : font.height;
  return platform::TextSize{static_cast<int>(text.size()) * per, h + 2};
}

}  // namespace fakes
