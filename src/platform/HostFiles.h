// The computer's own files, the one way both of the disc author's commands
// reach them: the checker lists the disc folder and reads its files (and lays
// the launcher's Windows rules over them, DiscFolderFileSystem), the image
// command walks the folder as it lies on the hard disk (sizes, times, modes,
// links), reads its files a piece at a time and writes the image beside its
// final name. Paths and names are UTF-8 whatever the system; the POSIX host
// (posix/) and the Windows front end (win32/, wide functions) implement it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Why a use of a file failed: the number Windows gives for it (what the
// launcher would be told on the disc) and the system's own words (what the
// author is told).
struct HostError {
  int code = 0;
  std::string text;
};

struct HostEntry {
  enum class Kind { File, Folder, Broken, Other };
  std::string name;  // UTF-8 as the system gives it (bytes that are no UTF-8 stay as they are)
  // What the entry is, a link followed: Broken for a link that leads to
  // nothing, Other for devices, pipes and sockets.
  Kind kind = Kind::Other;
  uint64_t size = 0;       // bytes, for a file
  int64_t modified = 0;    // seconds since 1970-01-01 UTC
  unsigned mode = 0;       // POSIX permission bits (0444 / 0555 where the system has none)
  bool link = false;       // a symbolic link, junction or other reparse point
  std::string linkText;    // what the link says it leads to, for messages
  std::string realPath;    // a link's target with every link on the way resolved; "" when unknown
  int error = 0;           // for Broken: the Windows error number of a use of it
};

class IHostReader {
 public:
  virtual ~IHostReader() = default;
  // Up to size bytes; got is 0 at the end. False when the read fails.
  virtual bool Read(uint8_t* buffer, size_t size, size_t& got, HostError& error) = 0;
};

class IHostWriter {
 public:
  virtual ~IHostWriter() = default;
  virtual bool Write(const uint8_t* data, size_t size, std::string& error) = 0;
  // Flushes and closes; false with a message when what was written may be lost.
  virtual bool Close(std::string& error) = 0;
};

class IHostFiles {
 public:
  virtual ~IHostFiles() = default;
  enum class Kind { Missing, File, Folder, Other };
  virtual Kind KindOf(const std::string& path) = 0;  // links followed
  // The entries of a folder ("." and ".." left out), in no particular order.
  virtual bool List(const std::string& folder, std::vector<HostEntry>& entries, std::string& error) = 0;
  // A regular file open for reading, and its size in bytes. Anything else is
  // refused (Windows' ERROR_ACCESS_DENIED) without waiting: a pipe named like
  // a picture cannot hold the reader.
  virtual std::unique_ptr<IHostReader> OpenRead(const std::string& path, uint64_t& size, HostError& error) = 0;
  // A new, empty file in the folder of finalPath, named after it, that no
  // other run can have; its name goes to tempPath.
  virtual std::unique_ptr<IHostWriter> CreateBeside(const std::string& finalPath, std::string& tempPath,
                                                    std::string& error) = 0;
  // Replaces to with from.
  virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
  virtual void Remove(const std::string& path) = 0;
  // Makes the folder and those above it; true when it is there afterwards.
  virtual bool MakeFolders(const std::string& path) = 0;

  // The path as an absolute one with every link resolved; "" when it does not exist.
  virtual std::string RealPath(const std::string& path) = 0;
  // True when inner is outer or lies below it (both real paths).
  virtual bool IsWithin(const std::string& inner, const std::string& outer) = 0;
  virtual std::string Join(const std::string& folder, const std::string& name) = 0;
  // The folder a path lies in ("." for a bare name) and its last part.
  virtual std::string Parent(const std::string& path) = 0;
  virtual std::string LastPart(const std::string& path) = 0;
};

}  // namespace platform
