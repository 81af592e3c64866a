// The disc editor's document: one disc description or autorun.inf as its
// bytes, read by the launcher's own INI reader and edited line by line.
//
// Nothing is lost: the bytes out equal the bytes in until an edit, and an
// edit rewrites the value of the one line the launcher reads (a repeated
// section's first header, a repeated key's first line, a bare key line that
// hides a later one), leaving comments, unknown keys, order, blank lines,
// line ends, the letter case of names and every other byte as they were. A
// key the file lacks goes at the end of its section (the section is added at
// the end of the file when missing), with the file's own line end.
//
// Values cross the boundary as UTF-8. They are written as the launcher reads
// them: in Windows-1253 in an unmarked file, in the file's own Unicode form
// in a marked one (the launcher converts it to Windows-1253). What cannot be
// written so is refused, with the reason, before anything changes.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "authoring/editor/EditorFields.h"
#include "config/TextEncoding.h"

namespace authoring { struct Finding; }

namespace authoring::editor {

// What a field holds as the launcher reads it.
struct FieldValue {
  // The line the launcher reads the value from (1-based; may be a key line
  // without "=", which reads as the default); 0 when it reads none.
  int line = 0;
  bool present = false;  // line != 0
  bool bare = false;     // that line has no "=": the launcher takes the default
  // What the launcher reads, default included, as UTF-8; a caption's "&"
  // marks stay as written.
  std::string launcherText;
  // What the form's control shows: the text as written, a caption's "&&" as
  // "&"; "" when the key is missing (a Choice: its first choice). For a flag,
  // the text as written ("" when missing).
  std::string formText;
  bool checked = false;  // a flag as the launcher reads it
  // False when the control cannot hold what the launcher reads (a flag
  // written "yes", a language spelled "greek", a lone "&" in a caption, a
  // NumberCDs that makes the title "1/0"): the window shows launcherText and
  // problem beside the field, and writes nothing until the author edits it.
  bool fits = true;
  std::string problem;  // the checker's words for what is wrong, or ""
  // Other lines of the same key (a repeated key, the key under a section's
  // second header) that the launcher never reads.
  std::vector<int> unreadLines;
};

struct EditResult {
  bool ok = true;       // false: refused, nothing changed
  std::string reason;   // why it was refused, in the author's words
  bool changed = false; // the bytes changed
  int line = 0;         // the line written (after the edit)
};

struct ConversionResult {
  bool ok = true;
  std::string reason;
  bool changed = false;
};

class DiscDocument {
 public:
  DiscDocument() = default;
  // The file's bytes as read from the disc; a missing file is "" (the
  // first edit then makes it, in Windows-1253 with CR LF line ends).
  explicit DiscDocument(std::string bytes, DocumentFile file = DocumentFile::DiscDescription);

  DocumentFile File() const { return file_; }
  const std::string& Bytes() const { return bytes_; }
  // The bytes differ from those opened or last marked saved.
  bool Modified() const { return bytes_ != saved_; }
  void MarkSaved() { saved_ = bytes_; }

  config::TextEncoding Encoding() const;
  // An unmarked file whose text is well-formed UTF-8 with characters
  // beyond ASCII: the launcher reads its bytes as Windows-1253 and shows
  // other letters.
  bool IsUtf8WithoutMark() const;
  // The file is in a form the editor offers to convert to Windows-1253:
  // UTF-8 with or without a mark, or UTF-16 with a mark.
  bool OffersConversion() const;
  // Rewrites the whole file in Windows-1253: the mark goes and each
  // character becomes its Windows-1253 byte; every other byte stays. A
  // character the code page lacks refuses the whole conversion.
  ConversionResult ConvertToWindows1253();
  // The text as the window will show it, as UTF-8 (an unmarked UTF-8 file
  // shows its bytes as Windows-1253 letters).
  std::string ShownText() const;

  FieldValue Value(FieldId id) const;
  // Whether the text could be written into the field, without writing it:
  // for refusing a character as it is typed.
  EditResult CheckText(FieldId id, const std::string& utf8) const;
  // Writes the field's value: a Text, MultiLine, Choice, FilePath or Folder
  // takes the text as the form shows it (a caption's "&" is written "&&");
  // a value equal to what the field holds changes nothing.
  EditResult SetText(FieldId id, const std::string& utf8);
  // A flag: written 1 or 0, as the launcher's flag rule reads it.
  EditResult SetFlag(FieldId id, bool on);

  // The file's name as the checker names it in its findings (relative to
  // the disc's root: "disc.ini", "autorun.inf"); OpenDocument sets it.
  void SetDiscName(std::string name) { discName_ = std::move(name); }
  const std::string& DiscName() const { return discName_; }

 private:
  // Writes value (Windows-1253, as the launcher is to read it) at the line
  // the launcher reads, or at the end of the section.
  EditResult Write(FieldId id, const std::string& value);

  DocumentFile file_ = DocumentFile::DiscDescription;
  std::string bytes_;
  std::string saved_;
  std::string discName_;
};

// The field a checker's finding in that document is about, for listing the
// findings under the picture and jumping to the field: the field of the
// finding's section and key, else (a key written in a section where the
// launcher never reads it) the field of that key; none for a finding about
// the file as a whole, a section, or a key the form does not hold. file is
// the finding's file as the checker names it; doc is the document of that
// file (its DiscName, when set, must be that name).
std::optional<FieldId> FieldOfFinding(const std::string& file, const std::string& section, const std::string& key,
                                      const DiscDocument& doc);
std::optional<FieldId> FieldOfFinding(const Finding& finding, const DiscDocument& doc);

}  // namespace authoring::editor
