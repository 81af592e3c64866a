#include "platform/DiscFolderFileSystem.h"

#include <algorithm>
#include <cctype>

#include "platform/Wildcard.h"

namespace platform {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Characters that no Windows name holds; a part with one of them names nothing.
bool ValidPart(const std::string& part) {
  for (char c : part)
    if (c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' || c == ':' ||
        static_cast<unsigned char>(c) < 0x20)
      return false;
  return true;
}

// The next character of a UTF-8 text; a byte that starts no valid sequence
// stands for itself, apart from every character (so such names still compare
// byte for byte).
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  const unsigned char b = static_cast<unsigned char>(s[i]);
  const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  if (extra > 0 && i + static_cast<size_t>(extra) < s.size()) {
    uint32_t c = b & (0x3Fu >> extra);
    bool ok = true;
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + k]);
      ok = (t & 0xC0) == 0x80;
      c = (c << 6) | (t & 0x3Fu);
    }
    if (ok) {
      i += static_cast<size_t>(extra) + 1;
      return c;
    }
  }
  ++i;
  return extra == 0 ? b : 0x110000u + b;
}

// Windows' upper case of a letter, for the alphabets of disc names.
uint32_t UpperLetter(uint32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c < 0x80) return c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  // Latin Extended-A: pairs of capital and small letter.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~1u;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1u) ? c : c - 1;
  // Greek, with its accented letters and the final sigma.
  if (c == 0x3C2) return 0x3A3;
  if ((c >= 0x3B1 && c <= 0x3C1) || (c >= 0x3C3 && c <= 0x3CB)) return c - 0x20;
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  // Cyrillic.
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

// The host's reader as the launcher's file system reads: Windows error numbers only.
class HostFileReader final : public IFileReader {
 public:
  explicit HostFileReader(std::unique_ptr<IHostReader> reader) : reader_(std::move(reader)) {}
  bool Read(uint8_t* buffer, size_t size, size_t& got, int& errorCode) override {
    HostError error;
    if (reader_->Read(buffer, size, got, error)) return true;
    errorCode = error.code;
    return false;
  }

 private:
  std::unique_ptr<IHostReader> reader_;
};

}  // namespace

std::u32string FileNameKey(const std::string& name) {
  std::u32string key;
  for (size_t i = 0; i < name.size();) key += static_cast<char32_t>(UpperLetter(NextCodePoint(name, i)));
  return key;
}

bool SameFileName(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size())
    if (UpperLetter(NextCodePoint(a, i)) != UpperLetter(NextCodePoint(b, j))) return false;
  return i == a.size() && j == b.size();
}

DiscFolderFileSystem::DiscFolderFileSystem(IHostFiles& host, std::string rootFolder, char driveLetter)
    : host_(host),
      root_(std::move(rootFolder)),
      drive_(static_cast<char>(std::toupper(static_cast<unsigned char>(driveLetter)))) {
  while (root_.size() > 1 && (root_.back() == '/' || root_.back() == '\\') && root_[root_.size() - 2] != ':')
    root_.pop_back();
  if (root_.empty()) root_ = ".";
}

std::vector<DiscEntry> DiscFolderFileSystem::Contents() {
  std::vector<DiscEntry> all;
  // Folders already walked, as the host resolves them: a link that leads
  // back up would put the disc on itself without end.
  std::vector<std::string> walked;
  struct Pending {
    std::string host, disc;
  };
  std::vector<Pending> folders{{root_, ""}};
  while (!folders.empty()) {
    const Pending folder = folders.back();
    folders.pop_back();
    const std::string real = host_.RealPath(folder.host);
    if (std::find(walked.begin(), walked.end(), real) != walked.end()) continue;
    walked.push_back(real);
    std::vector<Pending> below;
    for (const HostEntry& e : Listing(folder.host)) {
      if (e.kind != HostEntry::Kind::File && e.kind != HostEntry::Kind::Folder) continue;
      const bool isFolder = e.kind == HostEntry::Kind::Folder;
      all.push_back(DiscEntry{folder.disc + "\\" + e.name, isFolder, isFolder ? 0 : e.size});
      if (isFolder) below.push_back({host_.Join(folder.host, e.name), folder.disc + "\\" + e.name});
    }
    // Depth first, in listing order.
    folders.insert(folders.end(), below.rbegin(), below.rend());
  }
  return all;
}

std::string DiscFolderFileSystem::DriveRoot() const { return std::string(1, drive_) + ":\\"; }

std::string DiscFolderFileSystem::GetCurrentDir() {
  std::string dir = std::string(1, drive_) + ":";
  if (cwd_.empty()) return dir + "\\";
  for (const std::string& p : cwd_) dir += "\\" + p;
  return dir;
}

std::vector<HostEntry> DiscFolderFileSystem::Listing(const std::string& hostFolder) {
  std::vector<HostEntry> entries;
  std::string unlisted;
  // A folder that cannot be listed holds nothing the launcher could find.
  if (!host_.List(hostFolder, entries, unlisted)) entries.clear();
  std::sort(entries.begin(), entries.end(), [](const HostEntry& a, const HostEntry& b) { return a.name < b.name; });
  return entries;
}

DiscFolderFileSystem::Resolved DiscFolderFileSystem::Resolve(const std::string& path) {
  Resolved r;
  if (path.empty()) return r;
  std::vector<std::string> parts;
  std::string rest = path;
  if (path.size() >= 2 && path[1] == ':') {
    if (std::toupper(static_cast<unsigned char>(path[0])) != drive_) return r;
    rest = path.substr(2);
    if (rest.empty() || !IsSeparator(rest[0])) parts = cwd_;  // "D:name": the drive's current folder
  } else if (IsSeparator(path[0])) {
    if (path.size() >= 2 && IsSeparator(path[1])) return r;  // a network path
  } else {
    parts = cwd_;
  }
  for (std::string p : SplitPathParts(rest)) {
    if (p == ".") continue;
    if (p == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    while (!p.empty() && (p.back() == '.' || p.back() == ' ')) p.pop_back();
    if (p.empty() || !ValidPart(p)) return r;
    parts.push_back(p);
  }

  std::string host = root_;
  Kind kind = Kind::Folder;  // no parts: the root itself
  for (size_t i = 0; i < parts.size(); ++i) {
    if (kind != Kind::Folder) return r;  // a file is no folder
    const HostEntry* match = nullptr;
    const std::vector<HostEntry> entries = Listing(host);
    for (const HostEntry& e : entries)
      if (SameFileName(e.name, parts[i])) {
        match = &e;
        break;
      }
    if (!match) return r;
    if (match->kind == HostEntry::Kind::Broken) {
      r.error = match->error;
      return r;
    }
    host = host_.Join(host, match->name);
    parts[i] = match->name;
    // Not a folder counts as a file: a device or a pipe is refused when read.
    kind = match->kind == HostEntry::Kind::Folder ? Kind::Folder : Kind::File;
    r.size = match->size;
    r.modified = match->modified;
  }
  r.kind = kind;
  r.hostPath = host;
  r.parts = parts;
  r.error = 0;
  return r;
}

std::string DiscFolderFileSystem::ResolveFolder(const std::string& folder) {
  // "" is the current folder, "D:" alone the drive's current folder, "D:\" its root.
  const Resolved r = Resolve(folder.empty() ? "." : folder.size() == 2 && folder[1] == ':' ? folder + "." : folder);
  return r.kind == Kind::Folder ? r.hostPath : std::string();
}

bool DiscFolderFileSystem::FileExists(const std::string& path) { return Resolve(path).kind == Kind::File; }

bool DiscFolderFileSystem::StampOf(const std::string& path, FileStamp& stamp) {
  const Resolved r = Resolve(path);
  if (r.kind != Kind::File) return false;
  stamp = FileStamp{r.hostPath, r.size, r.modified};
  return true;
}

std::vector<std::string> DiscFolderFileSystem::FindAll(const std::string& pattern) {
  std::string folder, mask;
  SplitPattern(pattern, folder, mask);
  std::vector<std::string> names;
  if (mask.empty()) return names;
  const std::string host = ResolveFolder(folder);
  if (host.empty()) return names;
  for (const HostEntry& e : Listing(host))
    if (ValidPart(e.name) && WildcardMatch(mask, e.name)) names.push_back(e.name);
  return names;
}

std::unique_ptr<IFileReader> DiscFolderFileSystem::OpenRegular(const std::string& path, uint64_t& size,
                                                               int& errorCode) {
  const Resolved r = Resolve(path);
  if (r.kind != Kind::File) {
    errorCode = r.kind == Kind::Folder ? kAccessDenied : r.error;
    return nullptr;
  }
  HostError error;
  std::unique_ptr<IHostReader> reader = host_.OpenRead(r.hostPath, size, error);
  if (!reader) {
    errorCode = error.code;
    return nullptr;
  }
  return std::make_unique<HostFileReader>(std::move(reader));
}

std::unique_ptr<IFileReader> DiscFolderFileSystem::OpenFile(const std::string& path, int& errorCode) {
  uint64_t size = 0;
  return OpenRegular(path, size, errorCode);
}

bool DiscFolderFileSystem::ReadWholeFile(const std::string& path, std::string& data, int& errorCode) {
  uint64_t size = 0;
  std::unique_ptr<IFileReader> reader = OpenRegular(path, size, errorCode);
  if (!reader) return false;
  if (size > maxFileBytes_) {
    errorCode = kNotEnoughMemory;
    return false;
  }
  data.clear();
  data.reserve(static_cast<size_t>(size));
  uint8_t buffer[65536];
  for (;;) {
    size_t got = 0;
    if (!reader->Read(buffer, sizeof buffer, got, errorCode)) return false;
    if (got == 0) break;
    if (data.size() + got > maxFileBytes_) {  // it grew while we read
      errorCode = kNotEnoughMemory;
      return false;
    }
    data.append(reinterpret_cast<const char*>(buffer), got);
  }
  errorCode = 0;
  return true;
}

bool DiscFolderFileSystem::SetCurrentDir(const std::string& path) {
  Resolved r = Resolve(path);
  if (r.kind != Kind::Folder) return false;
  // The names as listed, so the current directory shows their real case.
  cwd_ = std::move(r.parts);
  return true;
}

}  // namespace platform
