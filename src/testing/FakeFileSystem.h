// In-memory file system with Windows path rules, for the native tests.
// Entries list in creation order, as a directory listing would yield them.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace fakes {

class FakeFileSystem : public platform::IFileSystem {
 public:
  FakeFileSystem();
  // Creates the file (and its missing folders). Paths may be relative to the
  // current directory.
  void AddFile(const std::string& path, const std::string& content = "");
  void AddFolder(const std::string& path);
  void Remove(const std::string& path);
  void SetCurrentDir(const std::string& path);

  bool FileExists(const std::string& path) override;
  std::vector<std::string> FindAll(const std::string& pattern) override;
  std::string GetCurrentDir() override { return cwd_; }
  bool ReadWholeFile(const std::string& path, std::string& data, int& errorCode) override;

  // Number of reads of each path (normalised upper case), for tests that
  // check a file is read only when it should be.
  int ReadCount(const std::string& path) const;

  // Windows-style absolute path of path taken against the current directory.
  std::string Absolute(const std::string& path) const;

 private:
  struct Entry {
    std::string name;  // as created
    bool folder = false;
    std::string content;
    std::vector<std::string> children;  // keys in creation order
  };
  static std::string Key(const std::string& absolute);
  Entry* Find(const std::string& path);
  const Entry* Find(const std::string& path) const;
  Entry& Ensure(const std::string& absolute, bool folder);
  std::map<std::string, Entry> entries_;
  std::map<std::string, int> reads_;
  std::string cwd_ = "C:\\";
};

}  // namespace fakes
