// The small interfaces through which the portable core reaches the world.
// Plain C++ types only: no platform header may be included here. The Windows
// front end (win32/) implements them for real, the testing library for
// the native tests.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

// A part of a text, by byte offsets: [begin, end). Empty when begin == end.
struct TextSpan {
  size_t begin = 0;
  size_t end = 0;
};

// A file open for reading from its start, a piece at a time.
class IFileReader {
 public:
  virtual ~IFileReader() = default;
  // Up to size bytes into buffer; got is 0 at the end of the file. False with
  // a system error number when the read fails.
  virtual bool Read(uint8_t* buffer, size_t size, size_t& got, int& errorCode) = 0;
};

// Hands out bytes already in memory; they must outlive the reader.
class MemoryReader final : public IFileReader {
 public:
  MemoryReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Read(uint8_t* buffer, size_t size, size_t& got, int& errorCode) override;

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// File system with Windows path rules: "\" separators, drive letters, names
// compared without letter case, relative paths against the current directory.
// What tells one version of a file from the next, for whoever keeps what it
// made from the file: the file on the host, its size and its modification time.
struct FileStamp {
  std::string hostPath;
  uint64_t size = 0;
  int64_t modified = 0;
  bool operator==(const FileStamp& o) const {
    return hostPath == o.hostPath && size == o.size && modified == o.modified;
  }
};

class IFileSystem {
 public:
  virtual ~IFileSystem() = default;
  // True when an entry of that name exists and is not a folder; "" is never a file.
  virtual bool FileExists(const std::string& path) = 0;
  // First entry (files, folders, hidden, system) matching the wildcard pattern
  // in listing order; false when nothing matches. name gets the bare name.
  // By default the first of FindAll; Windows' own search stops at the first match.
  virtual bool FindFirst(const std::string& pattern, std::string& name);
  // Every entry matching the pattern, bare names in listing order; FindFirst
  // is the first of them. The launcher only ever takes the first; the disc
  // checker tells the author about the others.
  virtual std::vector<std::string> FindAll(const std::string& pattern) = 0;
  virtual std::string GetCurrentDir() = 0;  // ends without "\" except at a root
  // Whole file content; false with a system error number when it cannot be read.
  virtual bool ReadWholeFile(const std::string& path, std::string& data, int& errorCode) = 0;
  // The file open for reading a piece at a time, so that a large one never
  // sits in memory whole; null with a system error number when it cannot be
  // opened. By default the whole content is read at once and handed out.
  virtual std::unique_ptr<IFileReader> OpenFile(const std::string& path, int& errorCode);
  // False where the file system cannot tell (then nothing made from the file
  // may be kept): by default.
  virtual bool StampOf(const std::string& path, FileStamp& stamp) {
    (void)path, (void)stamp;
    return false;
  }
};

// path as the file system takes it now, kept apart from the current folder
// so that it names the same file after that folder moves: a relative path
// joined to the current folder, "\name" to the current drive's root. A path
// with a drive letter (also "D:name", taken against D:'s folder whenever it
// is opened) and a UNC path stay as they are.
std::string FullPath(IFileSystem& fs, const std::string& path);

enum class RegType : uint32_t { None = 0, Sz = 1, ExpandSz = 2, Binary = 3, Dword = 4, MultiSz = 7 };

class IRegistry {
 public:
  virtual ~IRegistry() = default;
  // Reads one value under HKEY_CURRENT_USER, key opened read-only (0x20019),
  // never created. False when the key or the value is missing.
  virtual bool ReadCurrentUserValue(const std::string& keyPath, const std::string& valueName,
                                    RegType& type, std::vector<uint8_t>& data) = 0;
};

class IVersionInfo {
 public:
  virtual ~IVersionInfo() = default;
  virtual uint32_t VersionInfoSize(const std::string& path) = 0;
  // VerQueryValueA on the resource of path; false when the entry is missing.
  virtual bool QueryStringValue(const std::string& path, const std::string& subBlock,
                                std::string& value) = 0;
};

constexpr int kShowNormal = 1;
constexpr int kShowDefault = 10;

class IShell {
 public:
  virtual ~IShell() = default;
  // ShellExecuteA; ownedByMainWindow false means no owner window. Returns its code.
  virtual intptr_t RunShellVerb(bool ownedByMainWindow, const std::string& verb,
                                const std::string& file, const std::string& params,
                                const std::string& dir, int showCmd) = 0;
  // The system's message text for a system error number, whole, as the
  // system wrote it (in its own language), in UTF-8.
  virtual std::string SystemErrorMessage(int code) = 0;
  // GetWindowsDirectoryA with a 255-character buffer: the first n characters.
  virtual std::string WindowsFolder() = 0;
};

class IPlayerWindows {
 public:
  virtual ~IPlayerWindows() = default;
  virtual uintptr_t FindWindowByClass(const std::string& className) = 0;  // 0: none
  virtual int32_t SendToWindow(uintptr_t window, uint32_t msg, uint32_t wParam, int32_t lParam) = 0;
};

class IPower {
 public:
  virtual ~IPower() = default;
  virtual int PlatformId() = 0;
  // Token steps of the power-off: open own token (0x28), look up
  // SeShutdownPrivilege, enable it. Results are not looked at.
  virtual void EnableShutdownPrivilege() = 0;
  virtual void ShutDown(uint32_t flags) = 0;
};

class IMessageBoxes {
 public:
  virtual ~IMessageBoxes() = default;
  // MessageBoxA owned by the main window; returns the button id (IDOK 1, IDYES 6, IDNO 7).
  // Texts are Windows-1253, except the bytes of text in systemText: a message
  // of the system (SystemErrorMessage), in UTF-8.
  virtual int ShowMessageBox(const std::string& text, const std::string& caption, uint32_t flags,
                         TextSpan systemText = {}) = 0;
};

class IOpenDialog {
 public:
  virtual ~IOpenDialog() = default;
  // Runs the open dialog modally with the filter ("a|b|c|d"), the 1-based
  // index and the file name to start with. On confirm: true, index and name
  // updated and the current directory changed to the chosen file's folder.
  virtual bool Execute(const std::string& filter, int& filterIndex, std::string& fileName) = 0;
};

// What the timer service counts down for: a component's timer.
class ITimerTarget {
 public:
  // Each time a running countdown ends.
  virtual void Tick() = 0;

 protected:
  ~ITimerTarget() = default;
};

class ITimers {
 public:
  virtual ~ITimers() = default;
  // (Re)starts a fresh countdown of interval ms for that timer; ticks call timer->Tick().
  virtual void Start(ITimerTarget* timer, uint32_t intervalMs) = 0;
  virtual void Stop(ITimerTarget* timer) = 0;
};

// A part of the window that the keyboard focus can be given to: a component.
// The host knows it by its identity alone; one that has no system window of
// its own leaves the focus with the window.
class IFocusTarget {
 protected:
  ~IFocusTarget() = default;
};

enum FontStyleBits : uint8_t { kFontBold = 1, kFontItalic = 2, kFontUnderline = 4, kFontStrikeOut = 8 };

// A font as the host makes it to measure text with.
struct FontDescription {
  std::string name;
  int height = 0;     // negative: the characters' height in pixels
  int charset = 0;
  uint8_t style = 0;  // FontStyleBits
};

struct TextSize { int cx = 0; int cy = 0; };

// The window as the application sees it: minimise, close, focus, painting now,
// measuring text with a font.
class IWindowHost {
 public:
  virtual ~IWindowHost() = default;
  virtual std::string ExeFullPath() = 0;
  virtual void MinimizeApplication() = 0;
  virtual void CloseMainWindow() = 0;      // ends the event loop, as a close would
  virtual void TerminateEventLoop() = 0;   // leaves the loop at once (power-off)
  virtual void PaintNow() = 0;             // draws pending changes before returning
  virtual void SetFocus(IFocusTarget* target) = 0;
  virtual void Invalidate() = 0;
  // Single-line extent of text (accelerator marks already removed), in the
  // design's pixels.
  virtual TextSize MeasureText(const FontDescription& font, const std::string& text) = 0;
  // The density the window is drawn at; the design's pixels are those of 96
  // dpi. Pictures are decoded for their box at it.
  virtual int PixelsPerInch() = 0;
};

// A window host with nothing behind it: the one a process has before its
// window exists, and the base of hosts that answer only some questions.
class NullWindowHost : public IWindowHost {
 public:
  std::string ExeFullPath() override { return ""; }
  void MinimizeApplication() override {}
  void CloseMainWindow() override {}
  void TerminateEventLoop() override {}
  void PaintNow() override {}
  void SetFocus(IFocusTarget*) override {}
  void Invalidate() override {}
  TextSize MeasureText(const FontDescription&, const std::string&) override { return TextSize{}; }
  int PixelsPerInch() override { return 96; }
};

// Null objects: a service that a program does not provide finds nothing,
// shows nothing, measures nothing and does nothing.
IFileSystem& NullOf(IFileSystem*);
IRegistry& NullOf(IRegistry*);
IVersionInfo& NullOf(IVersionInfo*);
IShell& NullOf(IShell*);
IPlayerWindows& NullOf(IPlayerWindows*);
IPower& NullOf(IPower*);
IMessageBoxes& NullOf(IMessageBoxes*);
IOpenDialog& NullOf(IOpenDialog*);
ITimers& NullOf(ITimers*);
IWindowHost& NullOf(IWindowHost*);

// One service, never null: it starts as the null object, and assigning
// nullptr puts the null object back.
template <class I>
class Service {
 public:
  Service() : impl_(&NullOf(static_cast<I*>(nullptr))) {}
  Service& operator=(I* impl) {
    impl_ = impl ? impl : &NullOf(static_cast<I*>(nullptr));
    return *this;
  }
  // False while the null object stands in.
  bool Provided() const { return impl_ != &NullOf(static_cast<I*>(nullptr)); }
  I* operator->() const { return impl_; }
  I& operator*() const { return *impl_; }

 private:
  I* impl_;
};

// All services, reached from everywhere through Sys().
struct Services {
  Service<IFileSystem> fs;
  Service<IRegistry> registry;
  Service<IVersionInfo> version;
  Service<IShell> shell;
  Service<IPlayerWindows> players;
  Service<IPower> power;
  Service<IMessageBoxes> boxes;
  Service<IOpenDialog> dialog;
  Service<ITimers> timers;
  Service<IWindowHost> host;

  // Puts impl in every slot whose interface it implements.
  template <class Impl>
  void Provide(Impl& impl) {
    static_assert(std::is_base_of_v<IFileSystem, Impl> || std::is_base_of_v<IRegistry, Impl> ||
                      std::is_base_of_v<IVersionInfo, Impl> || std::is_base_of_v<IShell, Impl> ||
                      std::is_base_of_v<IPlayerWindows, Impl> || std::is_base_of_v<IPower, Impl> ||
                      std::is_base_of_v<IMessageBoxes, Impl> || std::is_base_of_v<IOpenDialog, Impl> ||
                      std::is_base_of_v<ITimers, Impl> || std::is_base_of_v<IWindowHost, Impl>,
                  "not a service");
    if constexpr (std::is_base_of_v<IFileSystem, Impl>) fs = &impl;
    if constexpr (std::is_base_of_v<IRegistry, Impl>) registry = &impl;
    if constexpr (std::is_base_of_v<IVersionInfo, Impl>) version = &impl;
    if constexpr (std::is_base_of_v<IShell, Impl>) shell = &impl;
    if constexpr (std::is_base_of_v<IPlayerWindows, Impl>) players = &impl;
    if constexpr (std::is_base_of_v<IPower, Impl>) power = &impl;
    if constexpr (std::is_base_of_v<IMessageBoxes, Impl>) boxes = &impl;
    if constexpr (std::is_base_of_v<IOpenDialog, Impl>) dialog = &impl;
    if constexpr (std::is_base_of_v<ITimers, Impl>) timers = &impl;
    if constexpr (std::is_base_of_v<IWindowHost, Impl>) host = &impl;
  }
};

// The services of a composition root (the program, the checker's run, the
// tests), each implementation in the slots of the interfaces it implements;
// a slot none of them fills keeps its null object.
template <class... Impl>
Services MakeServices(Impl&... impls) {
  Services sys;
  (sys.Provide(impls), ...);
  return sys;
}

// The current launcher context's services (platform/LauncherContext.h).
Services& Sys();

}  // namespace platform
