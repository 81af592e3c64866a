// A disc folder on Linux as the launcher sees it on a Windows whose code page
// for programs without Unicode is Greek (1253). The launcher hands the disc
// description's Windows-1253 bytes to the 8-bit file functions, which read
// them in that code page, and gets names back in it; the folder's names are
// UTF-8. Names with a character that the code page lacks come back with "?"
// in its place, as Windows gives them, and then open nothing.
#pragma once
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace authoring {

class GreekCodePageFileSystem : public platform::IFileSystem {
 public:
  explicit GreekCodePageFileSystem(platform::IFileSystem& utf8Names) : inner_(utf8Names) {}

  bool FileExists(const std::string& path) override;
  std::vector<std::string> FindAll(const std::string& pattern) override;
  std::string GetCurrentDir() override;
  bool ReadWholeFile(const std::string& path, std::string& data, int& errorCode) override;
  std::unique_ptr<platform::IFileReader> OpenFile(const std::string& path, int& errorCode) override;
  bool StampOf(const std::string& path, platform::FileStamp& stamp) override;

 private:
  platform::IFileSystem& inner_;
};

}  // namespace authoring
