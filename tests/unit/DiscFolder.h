// A real folder under /tmp for the tests of the disc checker and its file
// system; removed with everything in it at the end.
// With TRELVAN_KEEP_DISC_FOLDERS=DIR set, every folder is kept instead, as
// DIR/SUITE.TEST.N (N counting the folders of one test from 1): the
// differential test of the two checkers runs both on them.
#pragma once
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class DiscFolder {
 public:
  DiscFolder() {
    const char* keep = getenv("TRELVAN_KEEP_DISC_FOLDERS");
    std::string pattern = std::string(keep && *keep ? keep : "/tmp") + "/disc-test.XXXXXX";
    root_ = mkdtemp(&pattern[0]);
  }
  ~DiscFolder() {
    std::error_code ec;
    if (!Keep()) std::filesystem::remove_all(root_, ec);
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
  bool Keep() const {
    const char* keep = getenv("TRELVAN_KEEP_DISC_FOLDERS");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!keep || !*keep || !test) return false;
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name)
      if (c == '/') c = '_';
    for (int n = 1; n < 1000; ++n)
      if (rename(root_.c_str(), (std::string(keep) + "/" + name + "." + std::to_string(n)).c_str()) == 0) return true;
    return false;
  }

  std::string root_;
};
