// The disc checker's report: what the launcher will show and do for a disc
// folder, and every trap in it, as typed facts, and their words as text and
// JSON. CheckDisc (DiscFolderCheck.h) finds them.
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "authoring/DiscSize.h"
#include "authoring/Preview.h"
#include "authoring/Traps.h"
#include "platform/Platform.h"

namespace authoring {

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

// Why a path that a key names opens no file.
enum class NotFoundCause {
  NotOnDisc,         // the disc holds no such file
  OtherCodePage,     // letters beyond ASCII, which a Windows of another code page reads as other letters
  Folder,            // a folder, not a file
  Argument,          // a program's path and its argument, taken as one name
  Character,         // a character that no Windows name holds
  ControlCharacter,  // a control character, which no Windows name holds
};

// How a name on the disc almost matches a path that finds nothing.
enum class NearMissKind { None, Similar, BlankAtEnd, DotAtEnd, BlankAtStart };
struct NearMiss {
  NearMissKind kind = NearMissKind::None;
  std::string name;  // the disc's name, with the folders that the path found
};

struct NotFound {
  NotFoundCause cause = NotFoundCause::NotOnDisc;
  std::string key, path;
  std::string program, argument;  // Argument: the path split where the author meant it
  char character = 0;             // Character
  unsigned codePage = 0;          // OtherCodePage: the code page of this Windows
  NearMiss nearMiss;              // NotOnDisc
};

// Why a trailer, program or readme link does not show.
enum class HiddenCause {
  None,
  StartupStopped,
  StartupStoppedBeforeReadme,  // before the search for a readme
  KeyMissing,                  // key
  NotFound,                    // notFound
  NoTextFile,                  // no *.txt file in the disc's root
};
struct LinkHidden {
  HiddenCause cause = HiddenCause::None;
  std::string key;
  NotFound notFound;
};

// What the bytes of a picture that gives its error box tell of it.
enum class PictureFault {
  None,
  Empty,         // 0 bytes
  OtherEnding,   // a kind the launcher decodes, under another kind's ending
  Undecodable,   // a kind the launcher never decodes, under a picture's ending
};
struct PictureCause {
  PictureFault fault = PictureFault::None;
  std::string kind;    // by its bytes: "PNG", "GIF", ...
  std::string ending;  // of its name: ".jpg"
};

// The link or folder a path of the disc description leads to.
enum class PathUse { Trailer, Program, SkinFolder };
struct PathUser {
  PathUse use = PathUse::Trailer;
  int number = 0;  // of a trailer or program
};

// What the finding's words add to its values.
enum class Circumstance {
  None,
  GreekInOtherCase,   // a Lang spelled "greek" in other letter case
  AlsoTheReadme,      // a description saved with ".txt" is the readme too
  DescriptionBox,     // a text in the description's box, which wraps
  Caption,            // a text in a caption, which stays on one line
};

struct PixelArea {
  int width = 0, height = 0;
};

// How a picture stretched to its place looks.
enum class StretchEffect { None, TallerNarrower, WiderFlatter, Enlarged };

// A picture whose size differs from its place in the window.
struct PictureFitFact {
  std::string place;  // the design component of the place, or of the one it lies in; "" the window
  PixelArea picture, placeSize;
  PixelArea shown;    // what of it shows: at its place's corner, or within the one it lies in when cut there
  bool cutAtEdge = false;
  StretchEffect effect = StretchEffect::None;
  std::vector<PixelArea> alsoOn;  // the Launch Movie button's pictures on Browse and Exit
  std::vector<std::string> covers, under;  // components a larger place covers, or lies under
};

// A picture's bottom-left pixel against most of its edge, as 0x00RRGGBB.
struct CornerColours {
  uint32_t corner = 0, edge = 0;
};

// Names listed together: keys, letters, characters.
struct NameList {
  std::vector<std::string> names;
};
struct CodePoints {
  std::vector<uint32_t> points;
};

// The typed part of a finding beyond its values: the trap's words (Traps.cpp)
// read the one their trap takes.
using FindingDetail = std::variant<std::monostate, NearMiss, PictureCause, LinkHidden, PathUser, IgnoredBecause,
                                   TextKind, Circumstance, PictureFitFact, CornerColours, NameList, CodePoints>;

struct Finding {
  TrapId id;
  std::string file;  // as the launcher names it, relative to the disc's root
  int line = 0;      // 0: the file as a whole
  // The section and key of the file it concerns (the disc description, the
  // skin file, autorun.inf): the section of its line and the key as the line
  // writes them, or as the launcher names a key the file lacks; a section's
  // trap has no key; "" for the file or the disc as a whole. Letter case is
  // the file's: compare them as the launcher does, without it.
  std::string section;
  std::string key;
  // What the disc and the launcher hold: names, paths, texts, numbers in
  // decimal, in the order the trap's words take them.
  std::vector<std::string> values;
  FindingDetail detail;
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

// Why a picture is not loaded or not shown, or what is not known of it.
enum class PictureNote {
  None,
  NoTitleStrip,        // the layout has no title strip
  TooLargeToMeasure,   // at full size
  NoMovieDescription,  // a description picture of a disc without one
  StartupStopped,      // at an earlier error
};

struct PictureFact {
  std::string section, key, value;
  int line = 0;
  std::string file;  // the path the launcher loads
  PictureState state = PictureState::NotLoaded;
  std::string kind;  // "bitmap", "icon", ... when decoded
  int width = 0, height = 0;
  std::string errorBox;  // the text of its error box
  PictureNote note = PictureNote::None;
};

enum class LinkKind { Trailer, Program, Readme };

struct LinkFact {
  LinkKind kind = LinkKind::Trailer;
  int number = 0;       // of a trailer or program
  std::string caption;  // as shown
  std::string target;
  bool shown = false;
  LinkHidden hidden;  // when hidden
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
// What a skin picture's row adds to its state: its note, else its error box's text.
std::string PictureDetailWords(const PictureFact& picture, WindowLayout layout);
// "1 error, 2 warnings, 0 notes"
std::string CountsLine(const DiscReport& report);

// A trap's message: its template in the table with its values and detail
// put in, in the table's words.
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
