// trelvan-disc: the disc author's command-line tool.
//   trelvan-disc check DISC_FOLDER [--json]
// Exit code 0 without errors, 1 with an error, 2 for a usage error.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "authoring/DiscCheck.h"

#ifdef _WIN32
#include "platform/win32/Win32Console.h"
#include "platform/win32/Win32FileSystem.h"
#else
#include "authoring/GreekCodePageFileSystem.h"
#include "platform/posix/PosixDiscFileSystem.h"
#endif

namespace {

const char* kUsage =
    "usage: trelvan-disc check DISC_FOLDER [--json]\n"
    "  Shows what the launcher will show and do for the disc folder, and every trap in it.\n"
    "  --json  the same as one JSON document\n"
    "Exit code: 0 no error, 1 an error, 2 a usage error.\n";

int Usage(const std::string& problem) {
  if (!problem.empty()) std::fprintf(stderr, "trelvan-disc: %s\n", problem.c_str());
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  win32::UseUtf8Console();
#endif
  std::string command, folder;
  bool json = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--json") json = true;
    else if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!a.empty() && a[0] == '-') return Usage("unknown option " + a);
    else if (command.empty()) command = a;
    else if (folder.empty()) folder = a;
    else return Usage("one disc folder only");
  }
  if (command != "check") return Usage(command.empty() ? "no command" : "unknown command " + command);
  if (folder.empty()) return Usage("no disc folder");
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return Usage("no folder " + folder);

  try {
#ifdef _WIN32
    // The checker sees the folder as the launcher would from it: its own
    // folder and the current directory.
    std::filesystem::current_path(folder, ec);
    if (ec) return Usage("cannot enter " + folder);
    std::string dir = std::filesystem::current_path().string();
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    win32::Win32FileSystem fs;
#else
    // Names as a Greek Windows gives them to the launcher.
    platform::PosixDiscFileSystem disc(folder);
    authoring::GreekCodePageFileSystem fs(disc);
    const std::string dir = disc.DriveRoot();
#endif
    const authoring::DiscReport report = authoring::CheckDisc(fs, dir);
    const std::string text = json ? authoring::RenderJson(report, folder) : authoring::RenderText(report, folder);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return authoring::ExitCode(report);
  } catch (const std::exception& e) {
    // Never expected: every failure of the disc is a trap in the report.
    std::fprintf(stderr, "trelvan-disc: %s\n", e.what());
    return 1;
  }
}
