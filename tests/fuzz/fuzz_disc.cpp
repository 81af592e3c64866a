// The disc checker over whole small disc folders: a description, a skin file
// and a picture, written to a real folder and checked as the command does,
// report and JSON included.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "DiscFuzz.h"
#include "authoring/DiscCheck.h"
#include "authoring/DiscFolderCheck.h"
#include "posix/PosixHostFiles.h"

namespace {

void Write(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// One folder per process, rewritten for every input and removed at the end.
struct FuzzFolder {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("fuzz-disc-" + std::to_string(getpid()));
  ~FuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzFolder folder;
  const std::filesystem::path& root = folder.path;
  const auto parts = discfuzz::SplitInput(std::string(reinterpret_cast<const char*>(data), size));

  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  std::filesystem::create_directories(root / "Skin");
  Write(root / "disc.ini", parts[0]);
  Write(root / "Skin" / "skin.ini", parts[1]);
  for (const char* name : {"pic.bmp", "pic.ico", "pic.jpg", "pic.wmf", "pic.emf"}) Write(root / "Skin" / name, parts[2]);

  platform::PosixDiscFileSystem fs(root.string());
  const authoring::DiscReport report = authoring::CheckDisc(fs, fs.DriveRoot());
  const std::string text = authoring::RenderText(report, root.string());
  const std::string json = authoring::RenderJson(report, root.string());
  if (text.empty() || json.empty() || authoring::ExitCode(report) > 1) __builtin_trap();
  return 0;
}
