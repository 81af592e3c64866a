// trelvan-disc: the disc author's command-line tool.
//   trelvan-disc check DISC_FOLDER [--json]
//   trelvan-disc preview DISC_FOLDER OUT_FOLDER   (the Windows program only)
//   trelvan-disc report DISC_FOLDER OUT_FOLDER
//   trelvan-disc image DISC_FOLDER OUT.iso [--label LABEL] [--follow-outside]
//   trelvan-disc edit [DISC_FOLDER]               (starts the editor, trelvan-disc.exe)
//   trelvan-disc.com DISC_FOLDER                   (a drop on the Windows console program)
// On Windows this is trelvan-disc.com, the console program; the editor is the
// window program trelvan-disc.exe beside it, so that a double-click opens no
// console and a command prompt, which tries .com before .exe, finds this one.
// Exit code 0 without errors, 1 with an error, 2 for a usage error.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "authoring/DiscCheck.h"
#include "authoring/DiscFolderCheck.h"
#include "authoring/HtmlReport.h"
#include "authoring/image/DiscImage.h"
#include "authoring/image/IsoImage.h"

#ifdef _WIN32
#include "authoring/DesktopStart.h"
#include "authoring/SystemRenderer.h"
#include "win32/Win32Console.h"
#include "win32/Win32Desktop.h"
#include "win32/Win32HostFiles.h"
#include "win32/Win32Offscreen.h"
#else
#include "authoring/WinePictures.h"
#include "posix/PosixHostFiles.h"
#endif

namespace {

const char* kUsage =
    "usage: trelvan-disc check DISC_FOLDER [--json]\n"
    "       trelvan-disc preview DISC_FOLDER OUT_FOLDER\n"
    "       trelvan-disc report DISC_FOLDER OUT_FOLDER\n"
    "       trelvan-disc image DISC_FOLDER OUT.iso [--label LABEL] [--follow-outside]\n"
    "       trelvan-disc edit [DISC_FOLDER]\n"
    "  check    shows what the launcher will show and do for the disc folder, and every trap in it\n"
    "  --json   the same as one JSON document\n"
    "  preview  draws the launcher's window for the disc folder as the launcher draws it, one PNG\n"
    "           picture per page and state and a contact sheet of them all, into OUT_FOLDER, and\n"
    "           tells every text that does not fit its place (the Windows program only; on Linux\n"
    "           run trelvan-disc-preview, beside this program in the release zip)\n"
    "  report   writes report.html into OUT_FOLDER: one page to open in any browser, with the window's\n"
    "           pictures, what it shows and what Launch Movie does, and every trap with the lines of\n"
    "           its file around it (on Linux the pictures need Wine and the Windows checker)\n"
    "  image    writes the disc image OUT.iso of the folder, ready to burn (ISO 9660 with Joliet and\n"
    "           Rock Ridge); its name is LABEL, else autorun.inf's label=, else the folder's name;\n"
    "           --follow-outside puts on it what links lead to outside the folder\n"
    "  edit     opens the disc editor on the folder (the Windows window program trelvan-disc.exe,\n"
    "           which a double-click or a folder dropped on it opens too)\n"
    "On Windows, a disc folder dropped on trelvan-disc.com (or a double-click on it, which asks for\n"
    "the folder) writes that report into a new folder beside the disc folder and opens it.\n"
    "Exit code: 0 no error, 1 an error, 2 a usage error.\n";

#ifdef _WIN32
using authoring::SystemRenderer;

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
    std::fprintf(stderr, "trelvan-disc: cannot make the folder %s\n", out.u8string().c_str());
    return 1;
  }
  std::printf("The window for %s, as the launcher draws it on this system:\n", folder.c_str());
  bool written = true;
  auto write = [&](const std::string& file, const authoring::WindowPicture& picture, const std::string& what) {
    const std::filesystem::path path = out / file;
    const bool ok = WriteFile(path, authoring::EncodePng(picture));
    written = written && ok;
    if (ok) std::printf("  %s: %s\n", what.c_str(), path.u8string().c_str());
    else std::fprintf(stderr, "trelvan-disc: cannot write %s\n", path.u8string().c_str());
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

// The report page into out, and where it is to the console.
int WriteReportPage(const authoring::DiscReport& report, const authoring::ReportPictures& pictures,
                    platform::IFileSystem& fs, const std::filesystem::path& out, const std::string& folder) {
  const std::string page = authoring::RenderHtml(report, folder, pictures, fs);
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  const std::filesystem::path file = out / authoring::kReportPageName;
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(page.data(), static_cast<std::streamsize>(page.size()));
  if (!stream.flush()) {
    std::fprintf(stderr, "trelvan-disc: cannot write %s\n", file.u8string().c_str());
    return 1;
  }
  if (pictures.shots.empty()) std::fprintf(stderr, "trelvan-disc: %s\n", pictures.missing.c_str());
  std::printf("%s\nThe report: %s\n", authoring::CountsLine(report).c_str(), file.u8string().c_str());
  std::fflush(stdout);
  return authoring::ExitCode(report);
}

// The image command has arguments of its own.
int RunImage(const std::vector<std::string>& args) {
#ifdef _WIN32
  win32::Win32HostFiles host;
#else
  platform::PosixHostFiles host;
#endif
  int64_t now = std::time(nullptr);
  // A reproducible build names its own time, and gets the same image of the same folder.
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch != nullptr && *epoch != '\0' && !authoring::image::SourceDateEpoch(epoch, now)) {
    std::fprintf(stderr,
                 "trelvan-disc: SOURCE_DATE_EPOCH is \"%s\", not a number of seconds since 1970 (UTC); "
                 "set it to one, or unset it to date the image now\n",
                 epoch);
    return 1;
  }
  return authoring::image::RunImageCommand(args, host, now, stdout, stderr);
}

int Usage(const std::string& problem);

// The editor is a window program of its own (trelvan-disc.exe beside this
// one): a command prompt gets its prompt back at once, as with any window
// program started from it.
int RunEdit(const std::vector<std::string>& args) {
  if (args.size() > 1) return Usage("one disc folder only");
  std::error_code ec;
  if (args.size() == 1 && !std::filesystem::is_directory(std::filesystem::u8path(args[0]), ec))
    return Usage("no folder " + args[0]);
#ifdef _WIN32
  std::vector<std::string> editorArgs{"edit"};
  if (!args.empty()) editorArgs.push_back(std::filesystem::absolute(std::filesystem::u8path(args[0]), ec).u8string());
  std::string why;
  if (win32::StartBeside(L"trelvan-disc.exe", editorArgs, why)) return 0;
  std::fprintf(stderr, "trelvan-disc: the editor did not start: %s\n", why.c_str());
  return 1;
#else
  std::fputs("trelvan-disc: the editor is a Windows program: run checker\\win32\\trelvan-disc.exe on Windows, or\n"
             "  wine checker/win64/trelvan-disc.exe edit DISC_FOLDER on Linux\n",
             stderr);
  return 2;
#endif
}

int Usage(const std::string& problem) {
  if (!problem.empty()) std::fprintf(stderr, "trelvan-disc: %s\n", problem.c_str());
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

// One command on one disc folder; out for preview and report.
int Run(const std::string& command, const std::filesystem::path& folder, const std::filesystem::path& out,
        const std::string& folderShown, bool json) {
  std::error_code ec;
  try {
    // The folder is the root of the disc's drive, as the launcher will see it.
#ifdef _WIN32
    win32::Win32HostFiles host;
    authoring::DiscFolder disc(host, win32::Win32HostFiles::HostPath(folder.u8string()));
    // The fonts are at hand: the texts are measured as the window draws them.
    SystemRenderer renderer;
    const authoring::DiscReport report = disc.Check(&renderer);
    if (command == "preview") return WritePreview(report, out, folderShown);
    if (command == "report")
      return WriteReportPage(report,
                             authoring::PicturesOf(report.preview,
                                                   "Drawn by this Windows checker with the launcher's own renderer "
                                                   "and this computer's fonts."),
                             disc.Files(), out, folderShown);
#else
    platform::PosixHostFiles host;
    authoring::DiscFolder disc(host, folder.u8string());
    const authoring::DiscReport report = disc.Check();
    if (command == "report") {
      const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
      auto say = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
      };
      return WriteReportPage(report, authoring::PicturesThroughWine(std::filesystem::absolute(folder, ec), self, say),
                             disc.Files(), out, folderShown);
    }
#endif
    const std::string text = json ? authoring::RenderJson(report, folderShown) : authoring::RenderText(report, folderShown);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return authoring::ExitCode(report);
  } catch (const std::exception& e) {
    // Never expected: every failure of the disc is a trap in the report.
    std::fprintf(stderr, "trelvan-disc: %s\n", e.what());
    return 1;
  }
}

int main(int argc, char** argv) {
  // Every argument and path is UTF-8 here; on Windows the 8-bit argv would
  // hold only what the system's code page can say.
#ifdef _WIN32
  win32::UseUtf8Console();
  // Started from the desktop: a folder dropped on the program, or nothing.
  if (const std::optional<int> code = authoring::DesktopStart(
          [](const std::filesystem::path& disc, const std::filesystem::path& out, const std::string& shown) {
            return Run("report", disc, out, shown, false);
          }))
    return *code;
  const std::vector<std::string> args = win32::CommandLineArguments();
  (void)argc;
  (void)argv;
#else
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
#endif
  if (!args.empty() && args[0] == "image") return RunImage({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "edit") return RunEdit({args.begin() + 1, args.end()});
  std::string command;
  std::vector<std::string> folders;
  bool json = false;
  for (const std::string& a : args) {
    if (a == "--json") json = true;
    else if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!a.empty() && a[0] == '-') return Usage("unknown option " + a);
    else if (command.empty()) command = a;
    else folders.push_back(a);
  }
  if (command != "check" && command != "preview" && command != "report")
    return Usage(command.empty() ? "no command" : "unknown command " + command);
  const bool report = command == "report", twoFolders = command == "preview" || report;
  if (folders.empty()) return Usage("no disc folder");
  if (twoFolders && folders.size() < 2) return Usage(report ? "no folder for the report" : "no folder for the pictures");
  if (folders.size() > (twoFolders ? 2u : 1u))
    return Usage(!twoFolders ? "one disc folder only"
                 : report    ? "one disc folder and one report folder only"
                             : "one disc folder and one picture folder only");
  if (twoFolders && json) return Usage("--json goes with check only");
  const std::string folder = folders[0];
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::u8path(folder), ec)) return Usage("no folder " + folder);
#ifndef _WIN32
  if (command == "preview") {
    std::fputs("trelvan-disc: preview draws with the launcher's own renderer, which is the Windows program's:\n"
               "  run checker\\win32\\trelvan-disc preview on Windows; on Linux, run\n"
               "  trelvan-disc-preview DISC_FOLDER OUT_FOLDER (beside this program in the release zip),\n"
               "  which runs it under Wine (in the source tree: tools/preview-disc.sh)\n",
               stderr);
    return 2;
  }
#endif
  // Absolute, so that the report names each picture wholly.
  const std::filesystem::path out =
      twoFolders ? std::filesystem::absolute(std::filesystem::u8path(folders[1]), ec) : std::filesystem::path();

  return Run(command, std::filesystem::u8path(folder), out, folder, json);
}
