// The disc checker: what the launcher will show and do for a disc folder,
// and every trap in it, found by running the launcher's own start-up and
// Launch Movie on the folder and by reading its files with the launcher's
// own INI reader and picture decoders.
#pragma once
#include <string>
#include <vector>

#include "authoring/Preview.h"
#include "authoring/Traps.h"
#include "platform/Platform.h"

namespace authoring {

struct Finding {
  TrapId id;
  std::string file;  // as the launcher names it, relative to the disc's root
  int line = 0;      // 0: the file as a whole
  std::string key;   // "" when none
  std::string message;
};

struct PictureFact {
  std::string section, key, value;
  int line = 0;
  std::string file;   // the path the launcher loads
  std::string state;  // "loaded", "not loaded", "not reached", "missing", "error", "folder"
  std::string kind;   // "bitmap", "icon", ... when decoded
  int width = 0, height = 0;
  std::string detail;  // the error box's text, or why it is not loaded
};

struct LinkFact {
  std::string what;     // "Trailer 1", "Program 2", "Readme"
  std::string caption;  // as shown
  std::string target;
  bool shown = false;
  std::string why;   // when hidden
  std::string kind;  // "trailer", "program", "readme"
  int number = 0;    // of a trailer or program
};

struct DiscReport {
  std::string launcherDir;
  // Disc description.
  std::string description;  // the name read, "" when none
  std::string descriptionEncoding;
  std::vector<std::string> ignoredDescriptions;  // "name (why)"
  // The window.
  std::string layout;  // full, compact, light
  int width = 0, height = 0;
  std::string banner;  // name and kind, "" without
  std::string title;
  std::string language;
  bool movieDescription = false;
  bool extrasTab = false, programsTab = false;
  std::vector<LinkFact> links;
  std::string skinFolder, skinFile, skinEncoding;
  std::vector<PictureFact> pictures;
  std::vector<std::string> errorBoxes;
  std::string autoPlay;
  // Launch Movie.
  std::string player;
  bool playerOnDisc = false;
  std::vector<std::string> starts;
  std::string warnings;
  std::vector<std::string> checks;
  std::string afterwards;
  // Traps, in the order found.
  std::vector<Finding> findings;
  // The window's pictures, made when the checker has the system's renderer.
  Preview preview;

  // The same facts as data for scripts: names from fixed sets, numbers and
  // flags, where the fields above are sentences for people.
  std::string descriptionEncodingId, skinEncodingId;  // "cp1253", "utf16le-bom", ...
  struct Ignored {
    std::string file, reason;  // "mvi-wins", "not-first"
  };
  std::vector<Ignored> ignoredDescriptionFiles;
  std::string descriptionText;  // MovieDescription as the memo holds it
  std::string bannerFile, bannerKind;
  long long bannerBytes = -1;  // -1: not read
  int bannerWidth = 0, bannerHeight = 0;  // from its header; 0: not known
  bool autoPlayOn = false;
  int autoPlaySeconds = 0;
  struct Colour {
    std::string key;
    int32_t value = 0;  // as the launcher takes it, the default for a word
    bool given = true;  // false: not a number, so the default
  };
  std::vector<Colour> colours;
  std::string playerPath, playerRegistryKey;
  struct Start {
    std::string verb, file, parameter;
    bool player = false;
  };
  std::vector<Start> startList;
  bool warningsOn = false;
  std::vector<std::string> checkIds;  // "version", "player-skin", "divx", "xvid"
  std::vector<std::string> bareBoxes;  // the texts a computer without them shows
  std::string afterwardsId;           // "stays-open", "closes", "end-of-movie-watch"
  int closeSeconds = 0;
  uint32_t watchDelayMs = 0;

  int Count(Severity s) const;
};

// fs shows the disc folder with its root as the current directory; the
// launcher lies in launcherDir (ending with "\"). With the system's renderer
// the report holds the window's pictures and tells every text that does not
// fit its place.
// namesCodePage: the code page in which fs reads the disc description's paths
// and gives names (the Windows checker runs on any Windows; the Linux one
// shows the disc as a Greek Windows does).
DiscReport CheckDisc(platform::IFileSystem& fs, const std::string& launcherDir, WindowRenderer* renderer = nullptr,
                     unsigned namesCodePage = 1253);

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
// "1 error, 2 warnings, 0 notes"
std::string CountsLine(const DiscReport& report);

// One trap as the text report lists it: severity, FILE:LINE: KEY: and the message.
std::string RenderFinding(const Finding& finding);

// Exit code of "trelvan-disc check": 1 with an error, else 0.
int ExitCode(const DiscReport& report);

// UTF-8 text with every control character (C0, DEL, C1) and every byte that
// is no well-formed UTF-8 written as \xHH, so that nothing a disc's file
// holds can steer the terminal it is printed on.
std::string TerminalSafe(const std::string& text);

}  // namespace authoring
