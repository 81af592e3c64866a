/*
 * Holds one do-nothing object per service interface, and the parts of file access that work the
 * same over different file systems. A Service slot gets its null object through the NullOf
 * overload for its interface, so a call through an unfilled slot still lands on a real object. An
 * IFileSystem has to supply FindAll and ReadWholeFile; FindFirst and OpenFile are built on those
 * two here unless it overrides them. OpenFile's default passes the content it has read through a
 * reader that owns the bytes to a MemoryReader that walks over them.
 */
#include "platform/Platform.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

namespace {

class NullFileSystem final : public IFileSystem {
 public:
  bool FileExists(const std::string&) override { return false; }
  bool FindFirst(const std::string&, std::string&) override { return false; }
  std::vector<std::string> FindAll(const std::string&) override { return {}; }
  std::string GetCurrentDir() override { return ""; }
  bool ReadWholeFile(const std::string&, std::string&, int& errorCode) override {
    errorCode = 2;  // the system's "file not found"
    return false;
  }
};

class NullRegistry final : public IRegistry {
 public:
  bool ReadCurrentUserValue(const std::string&, const std::string&, RegType&, std::vector<uint8_t>&) override {
    return false;
  }
};

class NullVersionInfo final : public IVersionInfo {
 public:
  uint32_t VersionInfoSize(const std::string&) override { return 0; }
  bool QueryStringValue(const std::string&, const std::string&, std::string&) override { return false; }
};

class NullShell final : public IShell {
 public:
  // ShellExecute reports success with values above 32, so 2 reads as a failure to the caller.
  intptr_t RunShellVerb(bool, const std::string&, const std::string&, const std::string&, const std::string&,
                        int) override {
    return 2;  // as for a file that is not there
  }
  std::string SystemErrorMessage(int) override { return ""; }
  std::string WindowsFolder() override { return ""; }
};

class NullPlayerWindows final : public IPlayerWindows {
 public:
  uintptr_t FindWindowByClass(const std::string&) override { return 0; }
  int32_t SendToWindow(uintptr_t, uint32_t, uint32_t, int32_t) override { return 0; }
};

class NullPower final : public IPower {
 public:
  int PlatformId() override { return 0; }
  void EnableShutdownPrivilege() override {}
  void ShutDown(uint32_t) override {}
};

class NullBoxes final : public IMessageBoxes {
 public:
  // 0 is no button's id, so a caller testing for IDYES or IDOK takes neither branch.
  int ShowMessageBox(const std::string&, const std::string&, uint32_t, TextSpan) override { return 0; }  // no box shown
};

class NullDialog final : public IOpenDialog {
 public:
  bool Execute(const std::string&, int&, std::string&) override { return false; }  // as if cancelled
};

class NullTimers final : public ITimers {
 public:
  // Tick is never called, so work that waits for a countdown does not happen under this object.
  void Start(ITimerTarget*, uint32_t) override {}
  void Stop(ITimerTarget*) override {}
};

}  // namespace

// Made before any code runs (they hold only their virtual table), so a
// Services made during static initialisation finds them ready.
static NullFileSystem gNullFileSystem;
static NullRegistry gNullRegistry;
static NullVersionInfo gNullVersionInfo;
static NullShell gNullShell;
static NullPlayerWindows gNullPlayerWindows;
static NullPower gNullPower;
static NullBoxes gNullBoxes;
static NullDialog gNullDialog;
static NullTimers gNullTimers;
static NullWindowHost gNullHost;

// The argument only selects the overload and may be null. Each overload must keep returning the
// same object, since Service::Provided compares addresses with it.
IFileSystem& NullOf(IFileSystem*) { return gNullFileSystem; }
IRegistry& NullOf(IRegistry*) { return gNullRegistry; }
IVersionInfo& NullOf(IVersionInfo*) { return gNullVersionInfo; }
IShell& NullOf(IShell*) { return gNullShell; }
IPlayerWindows& NullOf(IPlayerWindows*) { return gNullPlayerWindows; }
IPower& NullOf(IPower*) { return gNullPower; }
IMessageBoxes& NullOf(IMessageBoxes*) { return gNullBoxes; }
IOpenDialog& NullOf(IOpenDialog*) { return gNullDialog; }
ITimers& NullOf(ITimers*) { return gNullTimers; }
IWindowHost& NullOf(IWindowHost*) { return gNullHost; }

// Builds the whole list to take its front; name keeps its old value when nothing matches.
bool IFileSystem::FindFirst(const std::string& pattern, std::string& name) {
  const std::vector<std::string> all = FindAll(pattern);
  if (all.empty()) return false;
  name = all.front();
  return true;
}

std::string FullPath(IFileSystem& fs, const std::string& path) {
  const auto separator = [](char c) { return c == '\\' || c == '/'; };
  // For a one-character path, path[1] is the string's terminating null, which matches neither
  // test.
  if (path.empty() || path[1] == ':' || (separator(path[0]) && separator(path[1]))) return path;
  std::string full = fs.GetCurrentDir();
  // Without a drive letter in the current folder (the null file system gives "") there is nothing
  // to join to.
  if (full.size() < 2 || full[1] != ':') return path;
  // With "D:\Extras" current, "\a.avi" becomes "D:\a.avi" and "a.avi" becomes "D:\Extras\a.avi";
  // at "D:\" no second separator is added.
  if (separator(path[0])) full.resize(2);
  else if (!separator(full.back())) full += '\\';
  full += path;
  return full;
}

bool MemoryReader::Read(uint8_t* buffer, size_t size, size_t& got, int&) {
  // pos_ never passes size_, so the subtraction cannot wrap; at the end got is 0 and the copy is
  // skipped.
  got = std::min(size, size_ - pos_);
  if (got) std::memcpy(buffer, data_ + pos_, got);
  pos_ += got;
  return true;
}

namespace {

// What a file system without readers of its own hands out: the whole file,
// read at once.
class WholeFileReader final : public IFileReader {
 public:
  explicit WholeFileReader(std::string data)
      : data_(std::move(data)), reader_(reinterpret_cast<const uint8_t*>(data_.data()), data_.size()) {}
  bool Read(uint8_t* buffer, size_t size, size_t& got, int& errorCode) override {
    return reader_.Read(buffer, size, got, errorCode);
  }

 private:
  // Must stay declared before reader_: members are initialised in this order, and reader_ points
  // into these bytes.
  std::string data_;
  MemoryReader reader_;
};

}  // namespace

std::unique_ptr<IFileReader> IFileSystem::OpenFile(const std::string& path, int& errorCode) {
  std::string data;
  if (!ReadWholeFile(path, data, errorCode)) return nullptr;
  return std::make_unique<WholeFileReader>(std::move(data));
}

}  // namespace platform
