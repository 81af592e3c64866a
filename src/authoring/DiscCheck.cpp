/*
 * Builds a disc's report from one simulated start of the launcher, and gives the report's enums
 * their fixed names. CheckDisc runs the simulation first, then passes the same run to the window,
 * launch and trap steps, which fill one DiscReport in turn. Count and ExitCode then reduce its
 * findings to numbers.
 */
#include "authoring/DiscCheck.h"

#include "authoring/Simulation.h"
#include "authoring/TrapFinder.h"
#include "authoring/WindowDescription.h"
#include "platform/LauncherContext.h"

namespace authoring {

const char* PictureStateName(PictureState state) {
  // Without a default, a compiler that warns of unhandled enumerators can point at a newly added
  // one. The "" after the switch answers only for a value outside the enum, here and in the
  // functions below.
  switch (state) {
    case PictureState::Loaded: return "loaded";
    case PictureState::NotLoaded: return "not loaded";
    case PictureState::NotReached: return "not reached";
    case PictureState::Missing: return "missing";
    case PictureState::Error: return "error";
    case PictureState::Folder: return "folder";
  }
  return "";
}

const char* TextKindId(TextKind kind) {
  switch (kind) {
    case TextKind::None: return "";
    case TextKind::Unreadable: return "unreadable";
    case TextKind::Cp1253: return "cp1253";
    case TextKind::Utf16LeBom: return "utf16le-bom";
    case TextKind::Utf8Bom: return "utf8-bom";
    case TextKind::Utf16BeBom: return "utf16be-bom";
    case TextKind::NulBytes: return "nul-bytes";
    case TextKind::Utf8Unmarked: return "utf8-unmarked";
    case TextKind::NotCp1253: return "not-cp1253";
  }
  return "";
}

const char* WindowLayoutName(WindowLayout layout) {
  switch (layout) {
    case WindowLayout::Full: return "full";
    case WindowLayout::Compact: return "compact";
    case WindowLayout::Light: return "light";
  }
  return "";
}

const char* LaunchCheckId(LaunchCheck check) {
  switch (check) {
    case LaunchCheck::Version: return "version";
    case LaunchCheck::PlayerSkin: return "player-skin";
    case LaunchCheck::DivX: return "divx";
    case LaunchCheck::XviD: return "xvid";
  }
  return "";
}

const char* AfterwardsId(Afterwards afterwards) {
  switch (afterwards) {
    case Afterwards::StaysOpen: return "stays-open";
    case Afterwards::Closes: return "closes";
    case Afterwards::EndOfMovieWatch: return "end-of-movie-watch";
  }
  return "";
}

int DiscReport::Count(Severity s) const {
  int n = 0;
  // A finding holds only its trap's id; the severity is looked up in the trap table. Findings of
  // error, warning, error give Count(Severity::Error) == 2.
  for (const Finding& f : findings) n += Trap(f.id).severity == s ? 1 : 0;
  return n;
}

DiscReport CheckDisc(platform::IFileSystem& fs, const std::string& launcherDir, WindowRenderer* renderer,
                     unsigned namesCodePage) {
  DiscReport report;
  report.launcherDir = launcherDir;
  const StartupRun run = SimulateLauncher(fs, launcherDir, renderer);
  // Without a renderer the report keeps its default, empty preview.
  if (renderer) report.preview = PreviewWindow(fs, launcherDir, *renderer);
  // A picture that cannot be opened is told with the system's message as
  // the launcher's own run on the disc gave it: the checker's shell, for the
  // checker's steps alone.
  OfflineShell shell;
  // A copy of the current context with only the shell replaced, so the other services stay as they
  // were. It is put in place after the simulation and the preview, which run with the caller's
  // shell. The shell is declared before the scope and so outlives it.
  platform::TLauncherContext checker = platform::CurrentContext();
  checker.services.shell = &shell;
  const platform::ContextScope scope(checker);
  DescribeWindow(fs, run, launcherDir, report);
  DescribeLaunch(run, launcherDir, report);
  // Comes last, so the report it is given already holds what the two steps above wrote.
  FindTraps(fs, launcherDir, run, namesCodePage, report);
  return report;
}

// Warnings and notes alone leave the code at 0: two warnings and no error give 0, one error gives
// 1.
int ExitCode(const DiscReport& report) { return report.Count(Severity::Error) ? 1 : 0; }

}  // namespace authoring
