// The disc checker's report: what the launcher will show and do for a disc
// folder, and every trap in it, as typed facts, and their words as text and
// JSON. CheckDisc (DiscFolderCheck.h) finds them.
#pragma once
#include <string>
#include <vector>

#include "authoring/DiscSize.h"
#include "authoring/Preview.h"
#include "authoring/Traps.h"
#include "platform/Platform.h"

namespace authoring {

struct Finding {
  TrapId id;
  std::string file;  // as the launcher names it, relative to the disc's root
  int line = 0;      // 0: the file as a whole
  std::string key;   // "" when none
  // What the trap's words are made of, in the order of its template's
  // arguments ("{1}", "{2}"...); the renderers word them (FindingMessage).
  std::vector<std::string> values;
};

// How start-up left a skin picture.
enum class PictureState {
  Loaded,
  NotLoaded,
  NotReached,  // an error box that an earlier error keeps from showing
  Missing,
  Error,       // its own error box
  Folder,
};
// "loaded", "not loaded", "not reached", "missing", "error", "folder"
const char* PictureStateName(PictureState state);

struct PictureFact {
  std::string section, key, value;
  int line = 0;
  std::string file;  // the path the launcher loads
  PictureState state = PictureState::NotLoaded;
  std::string kind;  // "bitmap", "icon", ... when decoded
  int width = 0, height = 0;
  std::string detail;  // the error box's text, or why it is not loaded
};

enum class LinkKind { Trailer, Program, Readme };

struct LinkFact {
  LinkKind kind = LinkKind::Trailer;
  int number = 0;       // of a trailer or program
  std::string caption;  // as shown
  std::string target;
  bool shown = false;
  std::string why;  // when hidden
};

// How the launcher takes a text file (the disc description, the skin file).
enum class TextKind {
  None,  // not read
  Unreadable,
  Cp1253,
  Utf16LeBom,
  Utf8Bom,
  Utf16BeBom,
  NulBytes,
  Utf8Unmarked,
  NotCp1253,
};
// "cp1253", "utf16le-bom", ...; "" for None
const char* TextKindId(TextKind kind);

enum class WindowLayout { Full, Compact, Light };
const char* WindowLayoutName(WindowLayout layout);  // "full", "compact", "light"

// The language table start-up chose; None when it stopped before it.
enum class WindowLanguage { None, English, Greek };

// Why a disc description that the disc holds is not the one read.
enum class IgnoredBecause {
  MviWins,   // "mvi-wins": a .mvi description wins over an .ini one
  NotFirst,  // "not-first": only the first in the listing is read
};

// A check Launch Movie runs before the launch when warnings are on.
enum class LaunchCheck {
  Version,     // "version"
  PlayerSkin,  // "player-skin"
  DivX,        // "divx"
  XviD,        // "xvid"
};
const char* LaunchCheckId(LaunchCheck check);

// What the launcher does once the player is started.
enum class Afterwards {
  StaysOpen,        // "stays-open"
  Closes,           // "closes"
  EndOfMovieWatch,  // "end-of-movie-watch"
};
const char* AfterwardsId(Afterwards afterwards);

// What the checker found, as facts: the renderers word them.
struct DiscReport {
  std::string launcherDir;
  // What the disc's files take, in whole sectors; -1 when the folder was not walked.
  long long discBytes = -1;
  // The disc description.
  std::string description;  // the name read, "" when none
  TextKind descriptionEncoding = TextKind::None;
  struct Ignored {
    std::string file;
    IgnoredBecause reason = IgnoredBecause::NotFirst;
  };
  std::vector<Ignored> ignoredDescriptions;
  std::string descriptionText;  // MovieDescription as the memo holds it
  // The window.
  WindowLayout layout = WindowLayout::Full;
  int width = 0, height = 0;
  std::string bannerFile, bannerKind;  // "" without a banner; kind "" when not decoded
  long long bannerBytes = -1;          // -1: not read
  int bannerWidth = 0, bannerHeight = 0;  // from its header; 0: not known
  std::string title;
  WindowLanguage language = WindowLanguage::None;
  bool movieDescription = false;
  bool extrasTab = false, programsTab = false;
  std::vector<LinkFact> links;
  bool autoPlayOn = false;
  int autoPlaySeconds = 0;
  std::string skinFolder, skinFile;
  // Why the skin file adds nothing of its own.
  enum class SkinFileNote { None, NotRead, IsDescription } skinFileNote = SkinFileNote::None;
  TextKind skinEncoding = TextKind::None;
  struct Colour {
    std::string key;
    int32_t value = 0;  // as the launcher takes it, the default for a word
    bool given = true;  // false: not a number, so the default
  };
  std::vector<Colour> colours;
  std::vector<PictureFact> pictures;
  std::vector<std::string> errorBoxes;
  // Launch Movie.
  bool playerOnDisc = false;
  std::string playerPath;         // on the disc, from its root
  std::string playerRegistryKey;  // else where the viewer's computer is asked, "" when not known
  struct Start {
    std::string verb, file, parameter;
    bool player = false;
  };
  std::vector<Start> starts;
  bool warningsOn = false;
  std::vector<LaunchCheck> checks;
  std::string playerSkin;  // the one a PlayerSkin check looks for
  struct Box {
    std::string text;        // "" when start-up stopped before the language table
    bool skinQuestion = false;  // a question whose Yes goes on
  };
  std::vector<Box> boxesWithoutThem;  // what a computer without them shows
  Afterwards afterwards = Afterwards::StaysOpen;
  int closeSeconds = 0;
  uint32_t watchDelayMs = 0;
  // Traps, in the order found.
  std::vector<Finding> findings;
  // The window's pictures, made when the checker has the system's renderer.
  Preview preview;

  int Count(Severity s) const;
};

// The version of the JSON document's layout: it grows when a stable field
// changes its meaning or goes away, not when a field is added.
constexpr int kJsonSchemaVersion = 1;

// The report as text for people, and as one JSON document. Texts of the disc
// (Windows-1253) come out as UTF-8.
std::string RenderText(const DiscReport& report, const std::string& folderShown);
std::string RenderJson(const DiscReport& report, const std::string& folderShown);

// One line of the report's parts "What the launcher will show" and "What
// Launch Movie will do", in UTF-8, as every rendering of the report words it.
struct ReportRow {
  std::string label;  // "" continues the row above
  std::string value;
  std::string pictureValue;  // a skin picture's row: the key's value, shortened
  bool picture = false;      // label is the picture's key
};
std::vector<ReportRow> WindowRows(const DiscReport& report);
std::vector<ReportRow> LaunchRows(const DiscReport& report);
// "12.0 MB (12582912 bytes), which fits a CD (700 MB, 737280000 bytes)"; "" when not known.
std::string SizeLine(const DiscReport& report);
// "1 error, 2 warnings, 0 notes"
std::string CountsLine(const DiscReport& report);

// A trap's message: its template in the table with its values put in.
std::string FindingMessage(const Finding& finding);

// One trap as the text report lists it: severity, FILE:LINE: KEY: and the message.
std::string RenderFinding(const Finding& finding);

// Exit code of "trelvan-disc check": 1 with an error, else 0.
int ExitCode(const DiscReport& report);

// UTF-8 text with every control character (C0, DEL, C1) and every byte that
// is no well-formed UTF-8 written as \xHH, so that nothing a disc's file
// holds can steer the terminal it is printed on.
std::string TerminalSafe(const std::string& text);

}  // namespace authoring
