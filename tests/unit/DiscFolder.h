// A real folder under /tmp for the tests of the disc checker and its file
// system; removed with everything in it at the end.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class DiscFolder {
 public:
  DiscFolder() {
    char pattern[] = "/tmp/disc-test.XXXXXX";
    root_ = mkdtemp(pattern);
  }
  ~DiscFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  DiscFolder(const DiscFolder&) = delete;
  DiscFolder& operator=(const DiscFolder&) = delete;

  // path with "/" between folders; missing folders are made.
  void Add(const std::string& path, const std::string& content = "") {
    const std::filesystem::path p = Host(path);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }
  void AddFolder(const std::string& path) { std::filesystem::create_directories(Host(path)); }
  void AddLink(const std::string& path, const std::string& target) {
    std::filesystem::create_directories(std::filesystem::path(Host(path)).parent_path());
    std::filesystem::create_symlink(target, Host(path));
  }
  std::string Host(const std::string& path) const { return root_ + "/" + path; }
  const std::string& Root() const { return root_; }

 private:
  std::string root_;
};
