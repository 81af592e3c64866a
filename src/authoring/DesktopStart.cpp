/*
 * Decides whether a start of the program is one for the desktop and, if so, carries the whole run
 * through. The disc folder comes from the single argument or from a folder dialog,
 * MakeReportFolder finds a place for the report, and the caller's run writes it there. An empty
 * optional means that nothing was printed or written and the command line is still the caller's to
 * handle. A number is the final exit code, and each of those returns goes through Finish so that a
 * console of its own stays readable.
 */
#include "authoring/DesktopStart.h"

#include <cstdio>

#include "authoring/HtmlReport.h"
#include "authoring/ReportFolder.h"
#include "win32/Win32Desktop.h"

namespace authoring {

namespace fs = std::filesystem;

namespace {

// Explorer's console closes with the program: the author reads first.
int Finish(int code, bool ownConsole) {
  // Flushed before the wait: text still in the buffers would not be on the screen while the
  // console is held open.
  std::fflush(stdout);
  std::fflush(stderr);
  if (ownConsole) win32::WaitForEnter();
  return code;
}

std::string Shown(const fs::path& p) { return win32::Utf8FromWide(p.wstring()); }

}  // namespace

std::optional<int> DesktopStart(const ReportRun& run) {
  const std::vector<std::wstring> args = win32::WideArguments();
  const bool own = win32::ConsoleIsOwn();
  fs::path disc;
  std::error_code ec;
  if (args.size() == 2) {
    const std::wstring& a = args[1];
    // A command or an option goes the usual way, and so does a word that
    // names nothing: it is a mistyped command more likely than a folder.
    if (a.empty() || a[0] == L'-' || a == L"check" || a == L"preview" || a == L"report" ||
        a == L"edit" || a == L"image")
      return std::nullopt;
    // With an error_code these calls answer false instead of throwing, so a path that cannot be
    // examined is treated like one that names nothing.
    if (!fs::exists(a, ec)) return std::nullopt;
    if (!fs::is_directory(a, ec)) {
      std::fprintf(stderr,
                   "trelvan-disc: %s is a file. Drop the disc folder on trelvan-disc.com: the folder that holds "
                   "autorun.inf and the launcher.\n",
                   Shown(a).c_str());
      return Finish(2, own);
    }
    // The list counts the program's own name, so one entry means no argument. Without a console of
    // its own, such a start falls through to the empty result.
    disc = a;
  } else if (args.size() <= 1 && own) {
    std::printf("Choose the disc folder to check (the folder that holds autorun.inf and the launcher)...\n");
    std::fflush(stdout);
    disc = win32::PickFolder(L"Choose the disc folder to check: the folder that will be the disc's root.");
    if (disc.empty()) {
      std::printf("No folder chosen: nothing checked.\n");
      return Finish(2, own);
    }
  } else {
    return std::nullopt;
  }

  disc = fs::absolute(disc, ec);
  const ReportFolder place = MakeReportFolder(disc, win32::DocumentsFolder());
  if (place.folder.empty()) {
    std::fprintf(stderr,
                 "trelvan-disc: the report can be written neither beside %s (%s) nor in your Documents folder.\n"
                 "From a command prompt, name a folder for it: trelvan-disc report DISC_FOLDER OUT_FOLDER\n",
                 Shown(disc).c_str(), place.whyNotBeside.c_str());
    return Finish(1, own);
  }
  if (!place.besideDisc)
    std::printf("Nothing can be written beside the disc folder (%s): the report goes into your Documents folder.\n",
                place.whyNotBeside.c_str());
  const int code = run(disc, place.folder, Shown(disc));
  const fs::path page = place.folder / kReportPageName;
  // The page's presence decides, not the code: a run that ends nonzero but leaves a page still has
  // it opened. Failing to open it leaves the code as it was.
  if (fs::is_regular_file(page, ec)) {
    std::string why;
    if (win32::OpenWithDefaultProgram(page.wstring(), why))
      std::printf("Opened in your browser.\n");
    else
      std::printf("It could not be opened in your browser (%s): open the file above with it.\n", why.c_str());
  }
  return Finish(code, own);
}

}  // namespace authoring
