/*
 * Gives callers the host's files: kinds and listings, sequential reading, and the writing of an
 * image under a temporary name. A new image goes through CreateBeside, the writer's Write and
 * Close, then Rename to its final name, or Remove if it is given up. From CreateBeside until then
 * its path also stands in the global pendingImage, where a signal handler can find it. Join,
 * Parent, LastPart and IsWithin work on the text of paths alone and do not touch the disk.
 */
#include "posix/PosixHostFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/DiscFolderFileSystem.h"

namespace platform {

namespace {

std::string SystemError() { return std::strerror(errno); }

// The number Windows would give for what errno says.
int WindowsError(int err) {
  switch (err) {
    case ENOENT: case ENOTDIR: return DiscFolderFileSystem::kFileNotFound;
    case EACCES: case EPERM: case EISDIR: return DiscFolderFileSystem::kAccessDenied;
    case ELOOP: return DiscFolderFileSystem::kCantResolveName;
    case ENOMEM: case EFBIG: return DiscFolderFileSystem::kNotEnoughMemory;
    default: return DiscFolderFileSystem::kReadFault;
  }
}

HostError ErrorOf(int err, const std::string& prefix = "") {
  return HostError{WindowsError(err), prefix + std::strerror(err)};
}

// The half-written image, removed when the program is interrupted (Ctrl+C, a
// closed terminal, kill), so that no run leaves one behind. A signal handler
// can reach nothing but a plain global.
char pendingImage[PATH_MAX + 1];

// The default action is restored before the signal is raised again, so the process still ends by
// that signal and its parent can tell; otherwise the program would run on.
void RemovePendingImage(int signal) {
  if (pendingImage[0] != '\0') ::unlink(pendingImage);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// One path is held at a time, and a second call replaces the first. A path of exactly PATH_MAX
// bytes still fits, its final zero taking the last byte; a longer one is not recorded.
void GuardPendingImage(const std::string& path) {
  if (path.size() > PATH_MAX) return;
  std::memcpy(pendingImage, path.c_str(), path.size() + 1);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, RemovePendingImage);
}

// Clearing the first byte is enough, as the handler tests only that. Any other path leaves the
// guard as it is.
void ReleasePendingImage(const std::string& path) {
  if (path == pendingImage) pendingImage[0] = '\0';
}

class PosixReader : public IHostReader {
 public:
  explicit PosixReader(int fd) : fd_(fd) {}
  ~PosixReader() override { ::close(fd_); }
  PosixReader(const PosixReader&) = delete;
  PosixReader& operator=(const PosixReader&) = delete;
  bool Read(uint8_t* buffer, size_t size, size_t& got, HostError& error) override {
    ssize_t n;
    do n = ::read(fd_, buffer, size);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
      got = 0;
      error = ErrorOf(errno);
      return false;
    }
    got = size_t(n);
    return true;
  }

 private:
  int fd_;
};

class PosixWriter : public IHostWriter {
 public:
  explicit PosixWriter(int fd) : fd_(fd) {}
  ~PosixWriter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  // write may take fewer bytes than it was given: if 4096 of 10000 are taken, the next turn offers
  // the remaining 5904.
  bool Write(const uint8_t* data, size_t size, std::string& error) override {
    while (size > 0) {
      const ssize_t n = ::write(fd_, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = SystemError();
        return false;
      }
      data += n;
      size -= size_t(n);
    }
    return true;
  }
  // mkstemp makes the file readable by its owner only, hence the change of mode. The result of
  // close counts too, since some file systems report a failed write only then.
  bool Close(std::string& error) override {
    // A published image is read by everyone, as the files it is made of.
    const bool ok = ::fchmod(fd_, 0644) == 0 && ::close(fd_) == 0;
    if (!ok) error = SystemError();
    fd_ = -1;
    return ok;
  }

 private:
  int fd_;
};

}  // namespace

// stat follows links, so a link has its target's kind. Any failure of stat gives Missing, not only
// a name that does not exist.
IHostFiles::Kind PosixHostFiles::KindOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return Kind::Missing;
  if (S_ISDIR(st.st_mode)) return Kind::Folder;
  return S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

bool PosixHostFiles::List(const std::string& folder, std::vector<HostEntry>& entries, std::string& error) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    error = folder + ": " + SystemError();
    return false;
  }
  while (const dirent* d = ::readdir(dir)) {
    HostEntry e;
    e.name = d->d_name;
    if (e.name == "." || e.name == "..") continue;
    const std::string path = Join(folder, e.name);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) continue;  // gone since it was listed
    if (S_ISLNK(st.st_mode)) {
      e.link = true;
      char target[PATH_MAX + 1];
      const ssize_t n = ::readlink(path.c_str(), target, PATH_MAX);
      e.linkText.assign(target, n > 0 ? size_t(n) : 0);
      // This stat overwrites what lstat gave, so the kind, size, time and mode below are the
      // target's and not the link's.
      if (::stat(path.c_str(), &st) != 0) e.error = WindowsError(errno);
      else if ((e.realPath = RealPath(path)).empty()) e.error = WindowsError(errno);
      if (e.error != 0) {
        e.kind = HostEntry::Kind::Broken;
        entries.push_back(std::move(e));
        continue;
      }
    }
    e.kind = S_ISDIR(st.st_mode) ? HostEntry::Kind::Folder
             : S_ISREG(st.st_mode) ? HostEntry::Kind::File
                                   : HostEntry::Kind::Other;
    e.size = uint64_t(st.st_size);
    e.modified = int64_t(st.st_mtime);
    // The mask keeps the permission bits and drops the file type: 0100644 becomes 0644.
    e.mode = unsigned(st.st_mode & 0777);
    entries.push_back(std::move(e));
  }
  ::closedir(dir);
  return true;
}

std::unique_ptr<IHostReader> PosixHostFiles::OpenRead(const std::string& path, uint64_t& size, HostError& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = ErrorOf(errno, path + ": ");
    return nullptr;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = HostError{DiscFolderFileSystem::kAccessDenied, path + ": not a file"};
    return nullptr;
  }
  // The size is the one at opening; a file that changes meanwhile may give more or fewer bytes.
  size = uint64_t(st.st_size);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return std::make_unique<PosixReader>(fd);
}

std::unique_ptr<IHostWriter> PosixHostFiles::CreateBeside(const std::string& finalPath, std::string& tempPath,
                                                          std::string& error) {
  // For /out/disc.iso the pattern is /out/.disc.iso.XXXXXX, and mkstemp writes the real letters
  // over the X's. Staying in the same folder matters because rename cannot move a file to another
  // file system.
  std::string pattern = Join(Parent(finalPath), "." + LastPart(finalPath) + ".XXXXXX");
  const int fd = ::mkstemp(&pattern[0]);
  if (fd < 0) {
    error = SystemError();
    return nullptr;
  }
  tempPath = pattern;
  GuardPendingImage(tempPath);
  return std::make_unique<PosixWriter>(fd);
}

bool PosixHostFiles::Rename(const std::string& from, const std::string& to, std::string& error) {
  if (::rename(from.c_str(), to.c_str()) == 0) {
    ReleasePendingImage(from);
    return true;
  }
  // The temporary file and its guard both stay after a failure, so the caller can still call
  // Remove.
  error = SystemError();
  return false;
}

void PosixHostFiles::Remove(const std::string& path) {
  ::unlink(path.c_str());
  ReleasePendingImage(path);
}

// Climbs to the nearest folder that exists and makes the missing ones on the way back. Parent
// gives "/" for "/" and "." for ".", which ends the recursion. The last test accepts a folder that
// someone else made in the meantime.
bool PosixHostFiles::MakeFolders(const std::string& path) {
  if (KindOf(path) == Kind::Folder) return true;
  const std::string parent = Parent(path);
  if (parent != path && !MakeFolders(parent)) return false;
  return ::mkdir(path.c_str(), 0777) == 0 || KindOf(path) == Kind::Folder;
}

std::string PosixHostFiles::RealPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return "";
  std::string result = real;
  std::free(real);
  return result;
}

// The comparison is by text, so both paths need the same resolved form, and outer no slash at its
// end. With outer "/disc", "/disc/a" has '/' at index 5 and is within; "/disc2" has '2' there and
// is not.
bool PosixHostFiles::IsWithin(const std::string& inner, const std::string& outer) {
  if (inner == outer || outer == "/") return true;
  return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 && inner[outer.size()] == '/';
}

std::string PosixHostFiles::Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// "/a/b/" gives "/a", "/a" gives "/", and a bare "a" gives ".".
std::string PosixHostFiles::Parent(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const size_t slash = p.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return p.substr(0, slash);
}

// "/a/b/" gives "b"; "/" gives an empty string.
std::string PosixHostFiles::LastPart(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

}  // namespace platform
