/*
 * Answers Windows-style paths from a host folder. The calls that take a path turn it into a host
 * path through Resolve, which compares each part with the sorted names of ListFolder; FindAll does
 * so for the folder part of its pattern only. Reading goes on through OpenRegular, which hands an
 * open descriptor to either the streaming reader or the whole-file loop, and that receiver must
 * close it. The current folder, kept as a list of host names, is the state that relative paths
 * start from, and SetCurrentDir replaces it only after a successful lookup.
 */
#include "platform/posix/PosixDiscFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/Wildcard.h"

namespace platform {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Characters that no Windows name holds; a part with one of them names nothing.
bool ValidPart(const std::string& part) {
  for (char c : part)
    if (c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' || c == ':' ||
        static_cast<unsigned char>(c) < 0x20)
      return false;
  return true;
}

int WindowsError(int err) {
  switch (err) {
    case ENOENT: case ENOTDIR: return PosixDiscFileSystem::kFileNotFound;
    case EACCES: case EPERM: case EISDIR: return PosixDiscFileSystem::kAccessDenied;
    case ELOOP: return PosixDiscFileSystem::kCantResolveName;
    case ENOMEM: case EFBIG: return PosixDiscFileSystem::kNotEnoughMemory;
    default: return PosixDiscFileSystem::kReadFault;
  }
}

}  // namespace

std::vector<std::string> ListFolder(const std::string& hostFolder) {
  std::vector<std::string> names;
  DIR* d = opendir(hostFolder.c_str());
  // A folder that cannot be opened lists as empty, so Resolve then reports a name below it as not
  // found rather than as access denied.
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(d);
  // readdir gives no fixed order. Sorting also settles which name Resolve takes when several
  // match: "README" comes before "readme", as capitals have the lower bytes.
  std::sort(names.begin(), names.end());
  return names;
}

PosixDiscFileSystem::PosixDiscFileSystem(std::string rootFolder, char driveLetter)
    : root_(std::move(rootFolder)),
      drive_(static_cast<char>(std::toupper(static_cast<unsigned char>(driveLetter)))) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
  if (root_.empty()) root_ = ".";
}

std::string PosixDiscFileSystem::DriveRoot() const { return std::string(1, drive_) + ":\\"; }

std::string PosixDiscFileSystem::GetCurrentDir() {
  std::string dir = std::string(1, drive_) + ":";
  if (cwd_.empty()) return dir + "\\";
  for (const std::string& p : cwd_) dir += "\\" + p;
  return dir;
}

// Builds the full list of parts first, then walks it down from the root one folder listing at a
// time. With "Pics" as the current folder, "D:old\a.bmp" gives Pics, old, a.bmp, while "D:\a.bmp"
// gives a.bmp alone. An early return leaves the result as Missing with kFileNotFound unless stat
// set another error.
PosixDiscFileSystem::Resolved PosixDiscFileSystem::Resolve(const std::string& path) const {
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
  for (std::string p : platform::SplitPathParts(rest)) {
    if (p == ".") continue;
    if (p == "..") {
      // ".." is worked out on the list alone, so the folder it cancels need not exist, and at the
      // root it does nothing.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    while (!p.empty() && (p.back() == '.' || p.back() == ' ')) p.pop_back();
    // A part made only of dots and blanks, such as "...", is empty by now and names nothing.
    if (p.empty() || !ValidPart(p)) return r;
    parts.push_back(p);
  }

  std::string host = root_;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string match;
    for (const std::string& name : ListFolder(host))
      if (SameName(name, parts[i])) {
        match = name;
        break;
      }
    if (match.empty()) return r;
    host += "/" + match;
    struct stat st;
    // stat follows symbolic links, so a link takes the kind of its target; a dangling one ends as
    // kFileNotFound, a loop as kCantResolveName.
    if (stat(host.c_str(), &st) != 0) {
      r.error = WindowsError(errno);
      return r;
    }
    const bool folder = S_ISDIR(st.st_mode);
    if (i + 1 < parts.size() && !folder) return r;
    if (i + 1 == parts.size()) {
      r.kind = folder ? Kind::Folder : Kind::File;
      r.hostPath = host;
      r.error = 0;
      return r;
    }
  }
  // No parts left: the root itself.
  r.kind = Kind::Folder;
  r.hostPath = host;
  r.error = 0;
  return r;
}

std::string PosixDiscFileSystem::ResolveFolder(const std::string& folder) const {
  if (folder.empty()) {
    // Resolve finds nothing for an empty path, so the current folder is asked for as ".".
    Resolved r = Resolve(".");
    return r.kind == Kind::Folder ? r.hostPath : std::string();
  }
  // "D:" alone is the drive's current folder; "D:\" its root.
  Resolved r = Resolve(folder.size() == 2 && folder[1] == ':' ? folder + "." : folder);
  return r.kind == Kind::Folder ? r.hostPath : std::string();
}

bool PosixDiscFileSystem::FileExists(const std::string& path) { return Resolve(path).kind == Kind::File; }

std::vector<std::string> PosixDiscFileSystem::FindAll(const std::string& pattern) {
  std::string folder, mask;
  SplitPattern(pattern, folder, mask);
  std::vector<std::string> names;
  if (mask.empty()) return names;
  const std::string host = ResolveFolder(folder);
  if (host.empty()) return names;
  for (const std::string& name : ListFolder(host))
    if (ValidPart(name) && WildcardMatch(mask, name)) names.push_back(name);
  return names;
}

int PosixDiscFileSystem::OpenRegular(const std::string& path, struct stat& st, int& errorCode) const {
  const Resolved r = Resolve(path);
  if (r.kind != Kind::File) {
    errorCode = r.kind == Kind::Folder ? kAccessDenied : r.error;
    return -1;
  }
  // Non-blocking, so that a pipe named like a picture cannot hold the reader.
  const int fd = open(r.hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    errorCode = WindowsError(errno);
    return -1;
  }
  // Resolve calls everything that is not a folder a File, so devices and pipes are turned away
  // here. Asking the descriptor and not the path tells what was really opened, even if the entry
  // was replaced since.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errorCode = kAccessDenied;
    return -1;
  }
  return fd;
}

namespace {

// Owns the descriptor and closes it when destroyed; a copy would close the same number twice, so
// copying is off.
class FdReader final : public IFileReader {
 public:
  explicit FdReader(int fd) : fd_(fd) {}
  ~FdReader() override { close(fd_); }
  FdReader(const FdReader&) = delete;
  FdReader& operator=(const FdReader&) = delete;
  bool Read(uint8_t* buffer, size_t size, size_t& got, int& errorCode) override {
    for (;;) {
      const ssize_t n = read(fd_, buffer, size);
      if (n >= 0) {
        // Zero bytes still return true: that is how the end of the file shows.
        got = static_cast<size_t>(n);
        return true;
      }
      if (errno != EINTR) break;
    }
    got = 0;
    errorCode = WindowsError(errno);
    return false;
  }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<IFileReader> PosixDiscFileSystem::OpenFile(const std::string& path, int& errorCode) {
  struct stat st;
  const int fd = OpenRegular(path, st, errorCode);
  if (fd < 0) return nullptr;
  return std::make_unique<FdReader>(fd);
}

bool PosixDiscFileSystem::ReadWholeFile(const std::string& path, std::string& data, int& errorCode) {
  struct stat st;
  const int fd = OpenRegular(path, st, errorCode);
  if (fd < 0) return false;
  if (static_cast<unsigned long long>(st.st_size) > maxFileBytes_) {
    close(fd);
    errorCode = kNotEnoughMemory;
    return false;
  }
  data.clear();
  data.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      // errno is read before close, which may change it. data keeps the part read so far.
      errorCode = WindowsError(errno);
      close(fd);
      return false;
    }
    if (got == 0) break;
    if (data.size() + static_cast<size_t>(got) > maxFileBytes_) {  // it grew while we read
      close(fd);
      errorCode = kNotEnoughMemory;
      return false;
    }
    data.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  errorCode = 0;
  return true;
}

bool PosixDiscFileSystem::SetCurrentDir(const std::string& path) {
  const Resolved r = Resolve(path);
  if (r.kind != Kind::Folder) return false;
  std::vector<std::string> parts;
  // The resolved host path below the root gives the names with their real case.
  const std::string below = r.hostPath.substr(root_.size());
  // With root "/srv/disc" and host path "/srv/disc/Pics/Old", below is "/Pics/Old" and the parts
  // are Pics and Old.
  for (const std::string& p : platform::SplitPathParts(below)) parts.push_back(p);
  cwd_ = parts;
  return true;
}

}  // namespace platform
