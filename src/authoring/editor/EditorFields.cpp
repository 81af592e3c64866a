/*
 * Holds the table of the form's fields and the lookups that read it. The table is the one shared
 * state: it is built once and constant afterwards, so the lookups can be called in any order. One
 * lookup goes from an id to its row by position, which ties the row order to the enum; two others
 * scan the rows to turn a section and key, or a key alone, back into an id. The last two functions
 * supply display text: a group's heading, and the access key taken out of a label.
 */
#include "authoring/editor/EditorFields.h"

#include <cctype>
#include <stdexcept>

#include "base/LetterCase.h"

namespace authoring::editor {

namespace {

using G = FieldGroup;
using K = FieldKind;
// The file is part of a field's identity: section names match without letter case, so "Autorun" in
// the disc description and "autorun" in the other file differ by this value alone.
constexpr DocumentFile kDisc = DocumentFile::DiscDescription;
constexpr DocumentFile kAutorun = DocumentFile::AutorunInf;

}  // namespace

// The rows are a function-local static, built on the first call, so code that runs during static
// initialisation elsewhere can use them too. Each row fills FieldInfo by position: section, key
// and label are all plain strings, so swapping two of them still compiles. Rows must stand in
// FieldId order, because Field() uses the id as an index; a row put in the wrong place makes
// Field() throw for every id it displaces.
const std::vector<FieldInfo>& Fields() {
  // The labels speak of what the viewer sees ("Video Title", "Launch Movie",
  // "Extras", "Programs"), not of the keys. Their access keys and the
  // window's own (Editor.rc) are one set: no letter twice; a numbered row's
  // fields share its number (EditorFields.h).
  static const std::vector<FieldInfo> fields = {
      {FieldId::Title, "title", G::Title, kDisc, "Movie", "Title", K::Text, "&Title:", true, {}},
      {FieldId::Cd, "cd", G::Title, kDisc, "Main", "CD", K::Text, "This &CD:", true, {}},
      {FieldId::NumberCds, "number-cds", G::Title, kDisc, "Main", "NumberCDs", K::Text, "&Number of CDs:", true, {}},
      {FieldId::MovieDescription, "movie-description", G::Description, kDisc, "Autorun", "MovieDescription",
       K::MultiLine, "&Description:", false, {}},
      {FieldId::AutoPlay, "auto-play", G::Options, kDisc, "Autorun", "AutoPlay", K::Flag,
       "&Auto-play: Launch Movie after a countdown", false, {}},
      {FieldId::CloseLauncher, "close-launcher", G::Options, kDisc, "Autorun", "CloseLauncher", K::Flag,
       "Close &60 seconds after Launch Movie", false, {}},
      {FieldId::ShutDownWindows, "shut-down-windows", G::Options, kDisc, "Autorun", "ShutDownWindows", K::Flag,
       "Sh&ut down Windows when the movie ends", false, {}},
      {FieldId::Warnings, "warnings", G::Options, kDisc, "Autorun", "Warnings", K::Flag,
       "&Warnings: check player, skin and codec before Launch Movie", false, {}},
      {FieldId::HideBanner, "hide-banner", G::Options, kDisc, "Autorun", "HideBanner", K::Flag,
       "&Hide the banner (light layout)", false, {}},
      {FieldId::Lang, "lang", G::Options, kDisc, "Options", "Lang", K::Choice, "&Language:", false,
       {"English", "Greek"}},
      {FieldId::PlayerVersion, "player-version", G::Options, kDisc, "Main", "version", K::Choice,
       "Mirovex &version the disc needs:", false, {"0.86", "1.00"}},
      {FieldId::PlayerSkin, "player-skin", G::Options, kDisc, "Options", "Skin", K::Text,
       "Mirovex s&kin the disc needs:", false, {}},
      {FieldId::SkinsPath, "skins-path", G::Options, kDisc, "Autorun", "SkinsPath", K::Folder, "&Skin folder:",
       false, {}},
      {FieldId::Prog1Name, "prog1-name", G::Programs, kDisc, "Programs", "Prog1Name", K::Text, "Program &1 name:",
       true, {}},
      {FieldId::Prog1Descr, "prog1-descr", G::Programs, kDisc, "Programs", "Prog1Descr", K::Text,
       "Program &1 description:", true, {}},
      {FieldId::Prog1Path, "prog1-path", G::Programs, kDisc, "Programs", "Prog1Path", K::FilePath,
       "Program &1 file:", false, {}},
      {FieldId::Prog2Name, "prog2-name", G::Programs, kDisc, "Programs", "Prog2Name", K::Text, "Program &2 name:",
       true, {}},
      {FieldId::Prog2Descr, "prog2-descr", G::Programs, kDisc, "Programs", "Prog2Descr", K::Text,
       "Program &2 description:", true, {}},
      {FieldId::Prog2Path, "prog2-path", G::Programs, kDisc, "Programs", "Prog2Path", K::FilePath,
       "Program &2 file:", false, {}},
      {FieldId::WithPrograms, "with-programs", G::Programs, kDisc, "Autorun", "WithPrograms", K::Flag,
       "With Pro&grams", false, {}},
      {FieldId::ExtrasDescription, "extras-description", G::Extras, kDisc, "Extras", "ExtrasDescription", K::Text,
       "&Extras heading:", true, {}},
      {FieldId::Descr1, "descr1", G::Extras, kDisc, "Extras", "Descr1", K::Text, "Trailer &1 caption:", true, {}},
      {FieldId::Path1, "path1", G::Extras, kDisc, "Extras", "Path1", K::FilePath, "Trailer &1 file:", false, {}},
      {FieldId::Descr2, "descr2", G::Extras, kDisc, "Extras", "Descr2", K::Text, "Trailer &2 caption:", true, {}},
      {FieldId::Path2, "path2", G::Extras, kDisc, "Extras", "Path2", K::FilePath, "Trailer &2 file:", false, {}},
      {FieldId::Descr3, "descr3", G::Extras, kDisc, "Extras", "Descr3", K::Text, "Trailer &3 caption:", true, {}},
      {FieldId::Path3, "path3", G::Extras, kDisc, "Extras", "Path3", K::FilePath, "Trailer &3 file:", false, {}},
      {FieldId::WithExtras, "with-extras", G::Extras, kDisc, "Autorun", "WithExtras", K::Flag, "With E&xtras",
       false, {}},
      {FieldId::AutorunLabel, "autorun-label", G::Autorun, kAutorun, "autorun", "label", K::Text, "Disc la&bel:",
       false, {}},
      {FieldId::AutorunOpen, "autorun-open", G::Autorun, kAutorun, "autorun", "open", K::FilePath,
       "&Open when the disc is inserted:", false, {}},
      {FieldId::AutorunIcon, "autorun-icon", G::Autorun, kAutorun, "autorun", "icon", K::FilePath, "Disc &icon:",
       false, {}},
  };
  return fields;
}

// Returns a reference into the static table, so it stays valid while the program runs.
const FieldInfo& Field(FieldId id) {
  const auto& fields = Fields();
  const size_t at = static_cast<size_t>(id);
  // The size test must come first, since it guards the indexing after it. It also stops kCount,
  // which equals the number of rows, and a negative id, which becomes a huge size_t. The id test
  // catches a table that has drifted from the enum.
  if (at >= fields.size() || fields[at].id != id) throw std::logic_error("no such editor field");
  return fields[at];
}

// All three parts must match: key Path1 under section Programs finds nothing here, though
// FieldNamed() finds it by the key alone.
std::optional<FieldId> FieldAt(DocumentFile file, const std::string& section, const std::string& key) {
  for (const FieldInfo& f : Fields())
    if (f.file == file && base::EqualsNoCase(section, f.section) && base::EqualsNoCase(key, f.key)) return f.id;
  return std::nullopt;
}

// Takes the first row that matches, so the answer is unambiguous only while no two rows of one
// file share a key name.
std::optional<FieldId> FieldNamed(DocumentFile file, const std::string& key) {
  for (const FieldInfo& f : Fields())
    if (f.file == file && base::EqualsNoCase(key, f.key)) return f.id;
  return std::nullopt;
}

const char* GroupTitle(FieldGroup group) {
  switch (group) {
    case G::Title: return "Title";
    case G::Description: return "Description";
    case G::Options: return "Options";
    case G::Programs: return "Programs";
    case G::Extras: return "Extras";
    case G::Autorun: return "autorun.inf";
  }
  // Reached only by a value outside the enumerators. With no default case, compilers that check
  // switches over enums can warn when a new group has no heading.
  return "";
}

char AccessKey(const char* label) {
  for (const char* p = label; *p; ++p) {
    if (*p != '&') continue;
    // "&&" stands for a literal ampersand, so both characters are passed over: "A && &b" gives
    // 'B', not '&'.
    if (p[1] == '&') {
      ++p;
      continue;
    }
    // The cast keeps toupper defined for characters above 127 where char is signed. Digits come
    // back unchanged, so "Close &60 seconds" gives '6'; an "&" that ends the label reads the
    // terminator and gives 0, as if there were no access key.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(p[1])));
  }
  return 0;
}

}  // namespace authoring::editor
