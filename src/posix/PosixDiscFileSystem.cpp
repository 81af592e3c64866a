/*
 * Lists host folders and opens host files for the disc's file system, reporting failures as the
 * error numbers of DiscFolderFileSystem. List gives one entry for each name, and one that stat
 * cannot follow becomes Missing with its error. Open hands back a reader that owns the descriptor
 * and closes it when destroyed.
 */
#include "posix/PosixDiscFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

int WindowsError(int err) {
  switch (err) {
    case ENOENT: case ENOTDIR: return DiscFolderFileSystem::kFileNotFound;
    case EACCES: case EPERM: case EISDIR: return DiscFolderFileSystem::kAccessDenied;
    case ELOOP: return DiscFolderFileSystem::kCantResolveName;
    case ENOMEM: case EFBIG: return DiscFolderFileSystem::kNotEnoughMemory;
    default: return DiscFolderFileSystem::kReadFault;
  }
}

class FdReader final : public IFileReader {
 public:
  explicit FdReader(int fd) : fd_(fd) {}
  ~FdReader() override { close(fd_); }
  FdReader(const FdReader&) = delete;
  FdReader& operator=(const FdReader&) = delete;
  // True with got at 0 is the end of the file. A read interrupted by a signal is repeated, so the
  // caller is not told of it.
  bool Read(uint8_t* buffer, size_t size, size_t& got, int& errorCode) override {
    for (;;) {
      const ssize_t n = read(fd_, buffer, size);
      if (n >= 0) {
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

std::vector<IHostFolders::Entry> PosixHostFolders::List(const std::string& hostFolder) {
  std::vector<Entry> entries;
  DIR* d = opendir(hostFolder.c_str());
  if (!d) return entries;
  while (dirent* e = readdir(d)) {
    // An entry whose type is none of the three tested below keeps the kind that Entry starts with.
    Entry entry;
    entry.name = e->d_name;
    if (entry.name == "." || entry.name == "..") continue;
    // The type readdir gives saves a stat, except for links, which count as
    // what they point to.
    if (e->d_type == DT_DIR) {
      entry.kind = Kind::Folder;
    } else if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      struct stat st;
      if (stat(Join(hostFolder, entry.name).c_str(), &st) != 0) {
        entry.kind = Kind::Missing;
        entry.error = WindowsError(errno);
      } else {
        entry.kind = S_ISDIR(st.st_mode) ? Kind::Folder : Kind::File;
      }
    }
    entries.push_back(std::move(entry));
  }
  closedir(d);
  return entries;
}

std::unique_ptr<IFileReader> PosixHostFolders::Open(const std::string& hostPath, uint64_t& size, int& errorCode) {
  const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    errorCode = WindowsError(errno);
    return nullptr;
  }
  struct stat st;
  // A folder opens read-only without an error, so the type must be tested here. Testing the
  // descriptor and not the path ensures that the file tested is the one read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errorCode = DiscFolderFileSystem::kAccessDenied;
    return nullptr;
  }
  size = static_cast<uint64_t>(st.st_size);
  return std::make_unique<FdReader>(fd);
}

// Both "/disc" and "/disc/" with "a" give "/disc/a"; an empty folder gives "/a".
std::string PosixHostFolders::Join(const std::string& hostFolder, const std::string& name) {
  return !hostFolder.empty() && hostFolder.back() == '/' ? hostFolder + name : hostFolder + "/" + name;
}

}  // namespace platform
