// The disc editor's form as data: every key that the launcher reads from the
// disc description, and the three keys of autorun.inf that Windows reads,
// each with the place it has in the form, the file, section and key it is
// written under, what kind of control edits it and its label. The window
// builds its pages from this table and nothing else, so a key the launcher
// reads cannot be missing from the form.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace authoring::editor {

// Stable for the window's lifetime and across versions: the window keeps
// its controls by these, and new fields are only ever added at the end.
enum class FieldId {
  // Title
  Title,
  Cd,
  NumberCds,
  // Description
  MovieDescription,
  // Options
  AutoPlay,
  CloseLauncher,
  ShutDownWindows,
  Warnings,
  HideBanner,
  Lang,
  PlayerVersion,  // [main] version
  PlayerSkin,     // [Options] Skin
  SkinsPath,
  // Programs
  Prog1Name,
  Prog1Descr,
  Prog1Path,
  Prog2Name,
  Prog2Descr,
  Prog2Path,
  WithPrograms,
  // Extras
  ExtrasDescription,
  Descr1,
  Path1,
  Descr2,
  Path2,
  Descr3,
  Path3,
  WithExtras,
  // autorun.inf
  AutorunLabel,
  AutorunOpen,
  AutorunIcon,
  kCount
};

// The pages of the form, in the order the window shows them.
enum class FieldGroup { Title, Description, Options, Programs, Extras, Autorun };

enum class DocumentFile { DiscDescription, AutorunInf };

enum class FieldKind {
  Text,       // one line
  MultiLine,  // one line of the file, shown wrapped as the window's memo wraps it
  Flag,       // a check box; written 1 or 0
  Choice,     // one of FieldInfo::choices
  FilePath,   // a file on the disc, with a "..." button
  Folder,     // a folder on the disc, chosen from a list (the skin folders)
};

struct FieldInfo {
  FieldId id;
  const char* name;  // stable text name ("title", "prog1-path"), for scripts and tests
  FieldGroup group;
  DocumentFile file;
  const char* section;  // as a new section header is written
  const char* key;      // as a new key line is written
  FieldKind kind;
  // The label before the control, "&" before its access key ("&Title:").
  // Every page of the form shows at once, in one dialog with the window's
  // own labels and buttons (Editor.rc), so an access key is one of the whole
  // window: no letter is the key of two controls, or Alt with it would go
  // to whichever comes next after the focus. The window has more controls
  // than its labels have letters: the fields of a numbered row (Program 1,
  // Trailer 1) take the row's number, and Alt with it goes to the row's
  // first field, then to its next ones.
  const char* label;
  // True when the window draws the value as a label's caption, where "&"
  // marks the next letter: the form writes a typed "&" as "&&".
  bool caption;
  // For a Choice: the values the form offers, the one the launcher takes
  // when the key is missing first.
  std::vector<std::string> choices;
};

// Every field, in FieldId order (which is reading order within each group).
const std::vector<FieldInfo>& Fields();
const FieldInfo& Field(FieldId id);
// The field written under section and key of that file (names without
// letter case), or none.
std::optional<FieldId> FieldAt(DocumentFile file, const std::string& section, const std::string& key);
// The field of that key name alone in that file (the launcher's keys have
// one name each), or none.
std::optional<FieldId> FieldNamed(DocumentFile file, const std::string& key);

// The page's heading ("Title", "Description", "Options", "Programs",
// "Extras", "autorun.inf").
const char* GroupTitle(FieldGroup group);
// The character after the single "&" of a label (upper case), or 0.
char AccessKey(const char* label);

}  // namespace authoring::editor
