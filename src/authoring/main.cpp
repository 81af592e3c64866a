// trelvan-disc: the disc author's command-line tool.
//   trelvan-disc check DISC_FOLDER [--json]
//   trelvan-disc preview DISC_FOLDER OUT_FOLDER   (the Windows program only)
//   trelvan-disc image DISC_FOLDER OUT.iso [--label LABEL] [--follow-outside]
// Exit code 0 without errors, 1 with an error, 2 for a usage error.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "authoring/DiscCheck.h"
#include "authoring/image/DiscImage.h"

#ifdef _WIN32
#include "platform/win32/Win32Console.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32HostFiles.h"
#include "platform/win32/Win32Offscreen.h"
#else
#include "authoring/GreekCodePageFileSystem.h"
#include "platform/posix/PosixDiscFileSystem.h"
#include "platform/posix/PosixHostFiles.h"
#endif

namespace {

const char* kUsage =
    "usage: trelvan-disc check DISC_FOLDER [--json]\n"
    "       trelvan-disc preview DISC_FOLDER OUT_FOLDER\n"
    "       trelvan-disc image DISC_FOLDER OUT.iso [--label LABEL] [--follow-outside]\n"
    "  check    shows what the launcher will show and do for the disc folder, and every trap in it\n"
    "  --json   the same as one JSON document\n"
    "  preview  draws the launcher's window for the disc folder as the launcher draws it, one PNG\n"
    "           picture per page and state and a contact sheet of them all, into OUT_FOLDER, and\n"
    "           tells every text that does not fit its place (the Windows program only; on Linux\n"
    "           run trelvan-disc-preview, beside this program in the release zip)\n"
    "  image    writes the disc image OUT.iso of the folder, ready to burn (ISO 9660 with Joliet and\n"
    "           Rock Ridge); its name is LABEL, else autorun.inf's label=, else the folder's name;\n"
    "           --follow-outside puts on it what links lead to outside the folder\n"
    "Exit code: 0 no error, 1 an error, 2 a usage error.\n";

#ifdef _WIN32
// The launcher's own renderer with the system's fonts, drawing offscreen.
class SystemRenderer : public authoring::WindowRenderer {
 public:
  platform::TextSize MeasureText(const vcl::TFont& font, const std::string& text) override {
    return window_.MeasureText(font, text);
  }
  authoring::WindowPicture Render(const vcl::TForm& form, std::vector<authoring::TextCut>& cuts) override {
    std::vector<win32::TextOverflow> overflows;
    authoring::WindowPicture picture{form.Width(), form.Height(), window_.Paint(form, &overflows)};
    for (const win32::TextOverflow& o : overflows)
      cuts.push_back(authoring::TextCut{o.control->Name, o.text, o.wider, o.taller});
    return picture;
  }
  void DrawLine(authoring::WindowPicture& picture, int x, int y, const vcl::TFont& font,
                const std::string& text) override {
    window_.DrawLine(picture.pixels, picture.width, picture.height, x, y, font, text);
  }

 private:
  win32::OffscreenWindow window_;
};

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

// The pictures into out, the texts that do not fit to the console.
int WritePreview(const authoring::DiscReport& report, const std::filesystem::path& out, const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (!std::filesystem::is_directory(out, ec)) {
    std::fprintf(stderr, "trelvan-disc: cannot make the folder %s\n", out.string().c_str());
    return 1;
  }
  std::printf("The window for %s, as the launcher draws it on this system:\n", folder.c_str());
  bool written = true;
  auto write = [&](const std::string& file, const authoring::WindowPicture& picture, const std::string& what) {
    const std::filesystem::path path = out / file;
    const bool ok = WriteFile(path, authoring::EncodePng(picture));
    written = written && ok;
    if (ok) std::printf("  %s: %s\n", what.c_str(), path.string().c_str());
    else std::fprintf(stderr, "trelvan-disc: cannot write %s\n", path.string().c_str());
  };
  for (const authoring::PreviewShot& s : report.preview.shots) write(s.file, s.picture, s.title);
  write("contact-sheet.png", report.preview.sheet, "All of them side by side");
  bool cut = false;
  for (const authoring::Finding& f : report.findings)
    if (f.id == authoring::TrapId::TextCutWider || f.id == authoring::TrapId::TextCutTaller ||
        f.id == authoring::TrapId::DesignTextCutWider || f.id == authoring::TrapId::DesignTextCutTaller) {
      if (!cut) std::printf("\nTexts that do not fit their place\n");
      cut = true;
      std::printf("  %s\n", authoring::RenderFinding(f).c_str());
    }
  if (!cut) std::printf("\nEvery text fits its place.\n");
  std::fflush(stdout);
  return written ? 0 : 1;
}
#endif

// The image command has arguments of its own, taken in UTF-8 on every system.
int RunImage(int argc, char** argv) {
#ifdef _WIN32
  (void)argc;
  (void)argv;
  win32::Win32HostFiles host;
  std::vector<std::string> args = win32::Utf8Arguments();
  args.erase(args.begin(), args.begin() + std::min<std::ptrdiff_t>(2, std::ptrdiff_t(args.size())));
#else
  platform::PosixHostFiles host;
  const std::vector<std::string> args(argv + 2, argv + argc);
#endif
  return authoring::image::RunImageCommand(args, host, std::time(nullptr), stdout, stderr);
}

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
  if (argc > 1 && std::string(argv[1]) == "image") return RunImage(argc, argv);
  std::string command;
  std::vector<std::string> folders;
  bool json = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--json") json = true;
    else if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!a.empty() && a[0] == '-') return Usage("unknown option " + a);
    else if (command.empty()) command = a;
    else folders.push_back(a);
  }
  if (command != "check" && command != "preview")
    return Usage(command.empty() ? "no command" : "unknown command " + command);
  const bool preview = command == "preview";
  if (folders.empty()) return Usage("no disc folder");
  if (preview && folders.size() < 2) return Usage("no folder for the pictures");
  if (folders.size() > (preview ? 2u : 1u)) return Usage(preview ? "one disc folder and one picture folder only" : "one disc folder only");
  if (preview && json) return Usage("--json goes with check only");
  const std::string folder = folders[0];
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return Usage("no folder " + folder);
#ifndef _WIN32
  if (preview) {
    std::fputs("trelvan-disc: preview draws with the launcher's own renderer, which is the Windows program's:\n"
               "  run checker\\win32\\trelvan-disc.exe preview on Windows; on Linux, run\n"
               "  trelvan-disc-preview DISC_FOLDER OUT_FOLDER (beside this program in the release zip),\n"
               "  which runs it under Wine (in the source tree: tools/preview-disc.sh)\n",
               stderr);
    return 2;
  }
#endif
  // Named before the checker enters the disc folder.
  const std::filesystem::path out = preview ? std::filesystem::absolute(folders[1], ec) : std::filesystem::path();

  try {
#ifdef _WIN32
    // The checker sees the folder as the launcher would from it: its own
    // folder and the current directory.
    std::filesystem::current_path(folder, ec);
    if (ec) return Usage("cannot enter " + folder);
    std::string dir = std::filesystem::current_path().string();
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    win32::Win32FileSystem fs;
    // The fonts are at hand: the texts are measured as the window draws them.
    SystemRenderer renderer;
    authoring::DiscReport report = authoring::CheckDisc(fs, dir, &renderer, win32::AnsiCodePage());
    if (preview) return WritePreview(report, out, folder);
#else
    // Names as a Greek Windows gives them to the launcher.
    platform::PosixDiscFileSystem disc(folder);
    authoring::GreekCodePageFileSystem fs(disc);
    const std::string dir = disc.DriveRoot();
    const authoring::DiscReport report = authoring::CheckDisc(fs, dir);
#endif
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
