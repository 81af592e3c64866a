// The disc editor's document: what each field reads as, which bytes an edit
// changes, the refusals, the conversion of a Unicode file and the findings'
// fields.
#include "authoring/editor/DiscDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "authoring/DiscCheck.h"
#include "authoring/Traps.h"
#include "base/LetterCase.h"
#include "config/IniFile.h"
#include "platform/Platform.h"

namespace {

using authoring::editor::DiscDocument;
using authoring::editor::DocumentFile;
using authoring::editor::Field;
using authoring::editor::FieldId;
using authoring::editor::FieldKind;
using authoring::editor::Fields;
using authoring::editor::FieldOfFinding;

// A description with something of everything an author leaves in a file:
// comments, an unknown key, a blank line, a key in lower case, CR LF.
const std::string kBase =
    "; made by hand\r\n"
    "[Autorun]\r\n"
    "SkinsPath=Skins\\Blue\r\n"
    "CloseLauncher=0\r\n"
    "Warnings=1\r\n"
    "HideBanner=0\r\n"
    "shutdownwindows = 0\r\n"
    "AutoPlay=1\r\n"
    "WithExtras=1\r\n"
    "WithPrograms=1\r\n"
    "MovieDescription=Two friends sail around the world.\r\n"
    "Producer=Nobody reads this\r\n"
    "\r\n"
    "[Options]\r\n"
    "Lang=English\r\n"
    "Skin=Ocean\r\n"
    "[main]\r\n"
    "version=1.00\r\n"
    "NumberCDs=2\r\n"
    "CD=1\r\n"
    "[Movie]\r\n"
    "Title=The Long Voyage\r\n"
    "[Programs]\r\n"
    "Prog1Name=Install the player\r\n"
    "Prog1Descr=Installs the player.\r\n"
    "Prog1Path=Setup\\player_setup.exe\r\n"
    "Prog2Name=XviD codec\r\n"
    "Prog2Descr=Needed to play the movie.\r\n"
    "Prog2Path=Setup\\xvid_setup.exe\r\n"
    "[Extras]\r\n"
    "ExtrasDescription=Trailers\r\n"
    "Descr1=Official trailer\r\n"
    "Path1=Extras\\trailer1.avi\r\n"
    "Descr2=Teaser\r\n"
    "Path2=Extras\\teaser.avi\r\n"
    "; the third trailer is still to come\r\n";

// Answers any path with the same bytes and success, so the name a caller opens does not matter and
// no test here touches a real disc through it. It holds its own copy of the bytes, which a caller
// may change afterwards.
class OneFile final : public platform::IFileSystem {
 public:
  explicit OneFile(std::string bytes) : bytes_(std::move(bytes)) {}
  bool FileExists(const std::string&) override { return true; }
  std::vector<std::string> FindAll(const std::string&) override { return {}; }
  std::string GetCurrentDir() override { return "D:\\"; }
  bool ReadWholeFile(const std::string&, std::string& data, int&) override {
    data = bytes_;
    return true;
  }

 private:
  std::string bytes_;
};

std::string Read(const std::string& bytes, const char* section, const char* key, const char* def = "<none>") {
  OneFile fs(bytes);
  return config::TIniFile(fs, "x.ini").IniReadText(section, key, def);
}

// Replaces the first occurrence alone, so a caller passes enough of the line to hit the right one.
// A text that is not found fails the test but still returns the input, so a mistyped case shows up
// here as well as in the comparison that follows.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// Every field of the description, one edit each: the expected file is the
// base with one line changed or added.
TEST(DiscDocumentEdit, EachFieldChangesItsOneLine) {
  struct Case {
    FieldId id;
    std::string value;  // "on"/"off" for a flag
    std::string from, to;
  };
  // The shutdownwindows row expects the key's lower case and the blanks around "=" to survive: an
  // edit replaces the value and does not write the line anew in the form's own spelling.
  const Case cases[] = {
      {FieldId::Title, "Night Train", "Title=The Long Voyage\r\n", "Title=Night Train\r\n"},
      {FieldId::Cd, "2", "CD=1\r\n", "CD=2\r\n"},
      {FieldId::NumberCds, "3", "NumberCDs=2\r\n", "NumberCDs=3\r\n"},
      {FieldId::MovieDescription, "Sea; wind.", "world.\r\n", "world.\r\n"},  // replaced below
      {FieldId::AutoPlay, "off", "AutoPlay=1\r\n", "AutoPlay=0\r\n"},
      {FieldId::CloseLauncher, "on", "CloseLauncher=0\r\n", "CloseLauncher=1\r\n"},
      {FieldId::ShutDownWindows, "on", "shutdownwindows = 0\r\n", "shutdownwindows = 1\r\n"},
      {FieldId::Warnings, "off", "Warnings=1\r\n", "Warnings=0\r\n"},
      {FieldId::HideBanner, "on", "HideBanner=0\r\n", "HideBanner=1\r\n"},
      {FieldId::Lang, "Greek", "Lang=English\r\n", "Lang=Greek\r\n"},
      {FieldId::PlayerVersion, "0.86", "version=1.00\r\n", "version=0.86\r\n"},
      {FieldId::PlayerSkin, "Coral", "Skin=Ocean\r\n", "Skin=Coral\r\n"},
      {FieldId::SkinsPath, "Skins\\Red", "SkinsPath=Skins\\Blue\r\n", "SkinsPath=Skins\\Red\r\n"},
      {FieldId::Prog1Name, "Player", "Prog1Name=Install the player\r\n", "Prog1Name=Player\r\n"},
      {FieldId::Prog1Descr, "Get it", "Prog1Descr=Installs the player.\r\n", "Prog1Descr=Get it\r\n"},
      {FieldId::Prog1Path, "Setup\\p.exe", "Prog1Path=Setup\\player_setup.exe\r\n", "Prog1Path=Setup\\p.exe\r\n"},
      {FieldId::Prog2Name, "DivX codec", "Prog2Name=XviD codec\r\n", "Prog2Name=DivX codec\r\n"},
      {FieldId::Prog2Descr, "Codec", "Prog2Descr=Needed to play the movie.\r\n", "Prog2Descr=Codec\r\n"},
      {FieldId::Prog2Path, "Setup\\d.exe", "Prog2Path=Setup\\xvid_setup.exe\r\n", "Prog2Path=Setup\\d.exe\r\n"},
      {FieldId::WithPrograms, "off", "WithPrograms=1\r\n", "WithPrograms=0\r\n"},
      {FieldId::ExtrasDescription, "Clips", "ExtrasDescription=Trailers\r\n", "ExtrasDescription=Clips\r\n"},
      {FieldId::Descr1, "Trailer", "Descr1=Official trailer\r\n", "Descr1=Trailer\r\n"},
      {FieldId::Path1, "t1.avi", "Path1=Extras\\trailer1.avi\r\n", "Path1=t1.avi\r\n"},
      {FieldId::Descr2, "Clip", "Descr2=Teaser\r\n", "Descr2=Clip\r\n"},
      {FieldId::Path2, "t2.avi", "Path2=Extras\\teaser.avi\r\n", "Path2=t2.avi\r\n"},
      // Missing keys: at the end of [Extras], after its last key line and
      // before the comment that closes the file.
      {FieldId::Descr3, "Making of", "Path2=Extras\\teaser.avi\r\n",
       "Path2=Extras\\teaser.avi\r\nDescr3=Making of\r\n"},
      {FieldId::Path3, "Extras\\making.avi", "Path2=Extras\\teaser.avi\r\n",
       "Path2=Extras\\teaser.avi\r\nPath3=Extras\\making.avi\r\n"},
      {FieldId::WithExtras, "off", "WithExtras=1\r\n", "WithExtras=0\r\n"},
  };
  // Looking up an id that was never stored yields false, which is what lets the loop at the end of
  // the test find a field without a case.
  std::map<FieldId, bool> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(Field(c.id).name);
    covered[c.id] = true;
    // A fresh document for each case keeps the edits from adding up, so every expected text can be
    // worked out from the base alone.
    DiscDocument doc(kBase);
    // Check boxes and texts have separate setters, and each refuses the other's kind of field, so
    // the kind has to choose the call.
    const auto r = Field(c.id).kind == FieldKind::Flag ? doc.SetFlag(c.id, c.value == "on") : doc.SetText(c.id, c.value);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_TRUE(r.changed);
    // The MovieDescription row replaces "world." with itself, which merely satisfies the search in
    // Replace; its real expectation is set just below and overrides this one.
    std::string expected = Replace(kBase, c.from, c.to);
    if (c.id == FieldId::MovieDescription)
      expected = Replace(kBase, "MovieDescription=Two friends sail around the world.\r\n", "MovieDescription=Sea; wind.\r\n");
    EXPECT_EQ(doc.Bytes(), expected);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.Value(c.id).line, r.line);
    EXPECT_EQ(Read(doc.Bytes(), Field(c.id).section, Field(c.id).key),
              Field(c.id).kind == FieldKind::Flag ? (c.value == "on" ? "1" : "0") : c.value);
  }
  // A field added to the description without a row above fails here by name. The fields of
  // autorun.inf are left out, as they need a document of the other kind and have their own test.
  for (const auto& f : Fields())
    if (f.file == DocumentFile::DiscDescription) EXPECT_TRUE(covered[f.id]) << f.name << " has no case";
}

TEST(DiscDocumentEdit, AutorunInfFields) {
  const std::string inf = "[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\nicon=disc.ico\r\n";
  struct Case {
    FieldId id;
    std::string value, expected;
  } cases[] = {
      {FieldId::AutorunOpen, "Setup\\start.exe", "[autorun]\r\nopen=Setup\\start.exe\r\nicon=disc.ico\r\n"},
      {FieldId::AutorunIcon, "Art\\d.ico", "[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\nicon=Art\\d.ico\r\n"},
      {FieldId::AutorunLabel, "THE VOYAGE",
       "[autorun]\r\nopen=Trelvan_Mirovex_Autorun.exe\r\nicon=disc.ico\r\nlabel=THE VOYAGE\r\n"},
  };
  for (const Case& c : cases) {
    // The second argument makes this document an autorun.inf, whose fields are open, icon and
    // label. The label is missing from the text and so goes after icon, the last key line of its
    // section.
    DiscDocument doc(inf, DocumentFile::AutorunInf);
    ASSERT_TRUE(doc.SetText(c.id, c.value).ok);
    EXPECT_EQ(doc.Bytes(), c.expected) << Field(c.id).name;
  }
}

// Where a new key goes, in the file's own line ends.
TEST(DiscDocumentEdit, NewKeysAndSections) {
  // A new line takes the line end the file already uses, and CR LF where there is none to copy, as
  // in an empty file or a lone "; x". "[Movie]\nA=1" gains "\nTitle=T" and still ends without a
  // line end, while a section added after "[Main]\nCD=1" closes with one.
  struct Case {
    const char* what;
    std::string in;
    FieldId id;
    std::string value, out;
    int line;
  } cases[] = {
      {"section right after its header", "[Movie]\n[Main]\nCD=1\n", FieldId::Title, "T", "[Movie]\nTitle=T\n[Main]\nCD=1\n", 2},
      {"blank lines stay after the key", "[Movie]\nA=1\n\n[Main]\n", FieldId::Title, "T", "[Movie]\nA=1\nTitle=T\n\n[Main]\n", 3},
      {"missing section at the end, CR", "[Main]\rCD=1\r", FieldId::Title, "T", "[Main]\rCD=1\r[Movie]\rTitle=T\r", 4},
      {"last line without a line end", "[Movie]\nA=1", FieldId::Title, "T", "[Movie]\nA=1\nTitle=T", 3},
      {"no line end at the end, missing section", "[Main]\nCD=1", FieldId::Title, "T", "[Main]\nCD=1\n[Movie]\nTitle=T\n", 4},
      {"an empty file", "", FieldId::Title, "T", "[Movie]\r\nTitle=T\r\n", 2},
      {"only a comment", "; x", FieldId::Title, "T", "; x\r\n[Movie]\r\nTitle=T\r\n", 3},
      {"the first of a section written twice", "[Movie]\nA=1\n[Main]\n[movie]\nB=2\n", FieldId::Title, "T",
       "[Movie]\nA=1\nTitle=T\n[Main]\n[movie]\nB=2\n", 3},
      {"a header with a tail", "[Movie] ; films\n", FieldId::Title, "T", "[Movie] ; films\nTitle=T\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiscDocument doc(c.in);
    const auto r = doc.SetText(c.id, c.value);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(doc.Bytes(), c.out);
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(doc.Value(c.id).line, c.line);
  }
}

// The line the launcher reads is the one edited, whatever else the file
// holds; the others stay as they are and are named.
TEST(DiscDocumentEdit, HiddenLinesEditedWhereTheLauncherReads) {
  // An edit keeps the blanks around the old value: "Title =   " becomes "Title =New   ", and a
  // bare "  title  " gets its "=" right behind the key. A quoted value is replaced together with
  // the tail after its closing quote, so "\"Old\" ; x" leaves just New.
  struct Case {
    const char* what;
    std::string in, out;
    std::vector<int> unread;
  } cases[] = {
      {"repeated key", "[Movie]\nTitle=A\nTitle=B\n", "[Movie]\nTitle=New\nTitle=B\n", {3}},
      {"repeated section", "[Movie]\nX=1\n[Movie]\nTitle=B\n", "[Movie]\nX=1\nTitle=New\n[Movie]\nTitle=B\n", {4}},
      {"bare key line hides a later one", "[Movie]\nTitle\nTitle=B\n", "[Movie]\nTitle=New\nTitle=B\n", {3}},
      {"bare key with blanks", "[Movie]\n  title  \r\n", "[Movie]\n  title=New  \r\n", {}},
      {"empty value with blanks", "[Movie]\nTitle =   \n", "[Movie]\nTitle =New   \n", {}},
      {"quoted value", "[Movie]\nTitle = \"Old\" ; x\n", "[Movie]\nTitle = New\n", {}},
      {"header with an extra bracket", "[Movie]]\nTitle=A\n[Movie]\nTitle=B\n",
       "[Movie]]\nTitle=A\n[Movie]\nTitle=New\n", {}},
      {"lines above the first header", "Title=A\n[Movie]\nTitle=B\n", "Title=A\n[Movie]\nTitle=New\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiscDocument doc(c.in);
    // The unread lines are asked for before the edit, while the numbers still match the input; an
    // added line would shift them.
    EXPECT_EQ(doc.Value(FieldId::Title).unreadLines, c.unread);
    ASSERT_TRUE(doc.SetText(FieldId::Title, "New").ok);
    EXPECT_EQ(doc.Bytes(), c.out);
    EXPECT_EQ(Read(doc.Bytes(), "Movie", "Title"), "New");
  }
}

// A caption takes "&" as the mark for an underlined letter, so a literal one is doubled: A&&B is
// stored with four. Outer blanks and outer quotes would be lost in reading, so such a value gets
// one more pair of quotes around it, which the reader takes off again.
TEST(DiscDocumentEdit, ValuesThatNeedQuotesOrEscapes) {
  struct Case {
    FieldId id;
    std::string typed, line;
  } cases[] = {
      {FieldId::Title, "Rock & Roll", "Title=Rock && Roll"},
      {FieldId::Descr1, "A&&B", "Descr1=A&&&&B"},
      {FieldId::MovieDescription, "Salt & pepper", "MovieDescription=Salt & pepper"},  // a memo shows "&"
      {FieldId::Title, "  wide  ", "Title=\"  wide  \""},
      {FieldId::Title, "\"quoted\"", "Title=\"\"quoted\"\""},
      {FieldId::Title, "'q'", "Title=\"'q'\""},
      {FieldId::Title, "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "Title=\xC1\xE8\xDE\xED\xE1"},  // Αθήνα
      {FieldId::Title, "", "Title="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // All three fields stand in the one text, so that any row can run on it, and they start as "x"
    // so that even the empty title is a real change.
    DiscDocument doc("[Movie]\r\nTitle=x\r\n[Extras]\r\nDescr1=x\r\n[Autorun]\r\nMovieDescription=x\r\n");
    ASSERT_TRUE(doc.SetText(c.id, c.typed).ok);
    // The line break in front and the CR LF behind pin down the whole line. Without them "Title="
    // would also be found in a line that still had a value.
    EXPECT_NE(doc.Bytes().find("\n" + c.line + "\r\n"), std::string::npos) << doc.Bytes();
    // The way back must undo the doubling and the quotes, or opening a file and saving it would
    // change what the author typed.
    EXPECT_EQ(doc.Value(c.id).formText, c.typed);
    EXPECT_TRUE(doc.Value(c.id).fits);
  }
}

TEST(DiscDocumentEdit, SameValueChangesNothing) {
  struct Case {
    const char* what;
    std::string in;
    FieldId id;
    std::string value;  // "on"/"off" for a flag
  } cases[] = {
      {"same text", kBase, FieldId::Title, "The Long Voyage"},
      {"same caption with &", "[Movie]\nTitle=A && B\n", FieldId::Title, "A & B"},
      {"flag off, key missing", kBase, FieldId::WithExtras, "on"},
      {"flag off, key missing", "[Autorun]\n", FieldId::ShutDownWindows, "off"},
      {"flag written 2 is on", "[Autorun]\nAutoPlay=2\n", FieldId::AutoPlay, "on"},
      {"missing text set empty", "", FieldId::PlayerSkin, ""},
      {"missing caption set to its default", "", FieldId::Descr3, "???"},
      {"missing language set to English", "", FieldId::Lang, "English"},
      {"bare key reads the default", "[Main]\nversion\n", FieldId::PlayerVersion, "0.86"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiscDocument doc(c.in);
    const auto r = Field(c.id).kind == FieldKind::Flag ? doc.SetFlag(c.id, c.value == "on") : doc.SetText(c.id, c.value);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(doc.Bytes(), c.in);
    EXPECT_FALSE(doc.Modified());
  }
}

TEST(DiscDocumentEdit, RefusalsChangeNothing) {
  struct Case {
    FieldId id;
    // The literals are built with care: "ar" stands apart because a hex escape would swallow the
    // "a", and the length 3 is given because a plain literal would end at the NUL. The length
    // limit counts the stored form: 1024 "&" double to 2048, one more than 2047. A leading blank
    // needs quotes, and the limit drops to 2046.
    std::string typed, reasonHas;
  } cases[] = {
      {FieldId::Title, "\xD0\x96" "ar", "\"\xD0\x96\" (U+0416) has no place in Windows-1253"},  // Ж
      {FieldId::Title, "smile \xF0\x9F\x98\x80", "(U+1F600) has no place in Windows-1253"},
      {FieldId::MovieDescription, "one\r\ntwo", "holds no line break"},
      {FieldId::Title, std::string("a\0b", 3), "NUL"},
      {FieldId::Title, "bad \xC3", "no UTF-8"},
      {FieldId::Lang, "greek", "Lang is one of \"English\" or \"Greek\""},
      {FieldId::PlayerVersion, "1.0", "version is one of \"0.86\" or \"1.00\""},
      {FieldId::Title, std::string(2048, 'x'), "keeps only the first 2047"},
      {FieldId::Title, std::string(1024, '&'), "keeps only the first 2047"},
      {FieldId::Title, " " + std::string(2046, 'x'), "keeps only the first 2046"},
      {FieldId::AutoPlay, "1", "check box"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reasonHas);
    DiscDocument doc(kBase);
    // CheckText gives its verdict before SetText runs on the same document, and the two must give
    // the same reason, so a form can warn while the author types and never be contradicted when
    // the value is set. AutoPlay is left out of that comparison.
    const auto checked = doc.CheckText(c.id, c.typed);
    const auto r = doc.SetText(c.id, c.typed);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.reason.find(c.reasonHas), std::string::npos) << r.reason;
    if (c.id != FieldId::AutoPlay) EXPECT_EQ(checked.reason, r.reason);
    EXPECT_EQ(doc.Bytes(), kBase);
    EXPECT_FALSE(doc.Modified());
  }
  DiscDocument doc(kBase);
  // The longest title that fits, one character below the 2048 refused above, so the limit is
  // tested from both sides.
  EXPECT_TRUE(doc.CheckText(FieldId::Title, std::string(2047, 'x')).ok);
  EXPECT_FALSE(doc.SetFlag(FieldId::Title, true).ok);
}

// What the form cannot hold is shown as the launcher reads it, with the
// checker's words, and stays in the file until the author edits the field.
TEST(DiscDocumentValue, WhatTheFormCannotHold) {
  using authoring::FormatTrap;
  using authoring::TrapId;
  struct Case {
    std::string in;
    FieldId id;
    // The problem is compared with the text FormatTrap builds from the same arguments, so the
    // editor and the checker cannot drift apart in wording. Some arguments come from other fields:
    // the complaint about NumberCDs without CD quotes the caption that results, "T /2", which
    // takes the title as well.
    std::string launcherText, problem;
    bool checked;
  } cases[] = {
      {"[Autorun]\nAutoPlay=yes\n", FieldId::AutoPlay, "yes", FormatTrap(TrapId::FlagWord, {"yes"}), false},
      {"[Autorun]\nAutoPlay=1 # on\n", FieldId::AutoPlay, "1 # on", FormatTrap(TrapId::FlagWord, {"1 # on"}), false},
      {"[Options]\nLang=greek\n", FieldId::Lang, "greek",
       FormatTrap(TrapId::LangSpelling, {"greek", " (only \"Greek\", spelled exactly so, selects Greek)"}), false},
      {"[main]\nversion=1.0\n", FieldId::PlayerVersion, "1.0", FormatTrap(TrapId::VersionText, {"1.0"}), false},
      {"[Movie]\nTitle=R&B\n", FieldId::Title, "R&B",
       FormatTrap(TrapId::Ampersand, {"R&B", "RB", ", with \"B\" underlined"}), false},
      {"[Main]\nNumberCDs=0\nCD=1\n", FieldId::NumberCds, "0",
       FormatTrap(TrapId::NumberCdsZero, {"0", "TRELVAN MIROVEX AUTORUN 1/0"}), false},
      {"[Main]\nNumberCDs=2\n[Movie]\nTitle=T\n", FieldId::NumberCds, "2",
       FormatTrap(TrapId::NumberCdsWithoutCd, {"2", "T /2"}), false},
      {"[Main]\nNumberCDs=2\nCD=3\n[Movie]\nTitle=T\n", FieldId::Cd, "3",
       FormatTrap(TrapId::CdBeyondNumberCds, {"3", "2", "T 3/2"}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    DiscDocument doc(c.in);
    const auto v = doc.Value(c.id);
    EXPECT_FALSE(v.fits);
    EXPECT_EQ(v.launcherText, c.launcherText);
    EXPECT_EQ(v.problem, c.problem);
    EXPECT_EQ(v.checked, c.checked);
    // Asking for a value the form cannot hold must not tidy it up in the file.
    EXPECT_EQ(doc.Bytes(), c.in);
  }
}

TEST(DiscDocumentValue, WhatTheFormShows) {
  struct Case {
    std::string in;
    FieldId id;
    std::string formText, launcherText;
    bool checked, present, bare;
  } cases[] = {
      {"", FieldId::Title, "", "TRELVAN MIROVEX AUTORUN", false, false, false},
      {"[Movie]\nTitle\n", FieldId::Title, "", "TRELVAN MIROVEX AUTORUN", false, true, true},
      {"[Movie]\nTitle=A && B\n", FieldId::Title, "A & B", "A && B", false, true, false},
      {"", FieldId::Descr2, "", "???", false, false, false},
      {"[Extras]\nDescr2=\n", FieldId::Descr2, "", "", false, true, false},
      {"", FieldId::Lang, "English", "English", false, false, false},
      {"[Options]\nLang=Greek\n", FieldId::Lang, "Greek", "Greek", false, true, false},
      {"[Autorun]\nAutoPlay=$10\n", FieldId::AutoPlay, "$10", "$10", true, true, false},
      {"[Autorun]\nAutoPlay=-1\n", FieldId::AutoPlay, "-1", "-1", true, true, false},
      {"[Autorun]\nAutoPlay=\n", FieldId::AutoPlay, "", "", false, true, false},
      {"[Movie]\nTitle=\xC1\xE8\xDE\xED\xE1\n", FieldId::Title, "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1",
       "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", false, true, false},
      {"[Main]\nNumberCDs=1\nCD=5\n", FieldId::Cd, "5", "5", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const auto v = DiscDocument(c.in).Value(c.id);
    EXPECT_TRUE(v.fits) << v.problem;
    EXPECT_EQ(v.formText, c.formText);
    EXPECT_EQ(v.launcherText, c.launcherText);
    EXPECT_EQ(v.checked, c.checked);
    EXPECT_EQ(v.present, c.present);
    EXPECT_EQ(v.bare, c.bare);
  }
}

// A marked file is edited in its own form, and reads as the launcher reads it.
TEST(DiscDocumentEncoding, MarkedFilesEditedInTheirOwnForm) {
  // Starts with the UTF-8 byte order mark, which must stay in front after the edits, and Greek
  // typed into this file must be stored as UTF-8 and not as Windows-1253 bytes.
  const std::string utf8 = "\xEF\xBB\xBF[Movie]\r\nTitle=\xCE\x91\xCE\xB8\r\n[Main]\r\nCD=1\r\n";
  DiscDocument doc(utf8);
  EXPECT_EQ(doc.Value(FieldId::Title).formText, "\xCE\x91\xCE\xB8");
  ASSERT_TRUE(doc.SetText(FieldId::Title, "\xCE\x92").ok);  // Β
  EXPECT_EQ(doc.Bytes(), "\xEF\xBB\xBF[Movie]\r\nTitle=\xCE\x92\r\n[Main]\r\nCD=1\r\n");
  // Works on the result of the edit before it, so the expected text holds both changes. The file
  // has no [Options], and the header and key are added at the end in its CR LF.
  ASSERT_TRUE(doc.SetText(FieldId::PlayerSkin, "\xCE\xA9").ok);  // Ω, a new section
  EXPECT_EQ(doc.Bytes(), "\xEF\xBB\xBF[Movie]\r\nTitle=\xCE\x92\r\n[Main]\r\nCD=1\r\n[Options]\r\nSkin=\xCE\xA9\r\n");

  auto utf16 = [](const std::string& ascii, const std::u16string& tail = u"") {
    // Each call puts the mark FF FE in front, even for an empty text. The pieces joined below
    // therefore carry a second one in the middle of the file, and it has to survive the edit like
    // any other bytes.
    std::string out = "\xFF\xFE";
    // The braces make a string of two characters, the low byte first. Parentheses would mean as
    // many NULs as the character's code.
    for (char c : ascii) out += std::string{c, '\0'};
    for (char16_t c : tail) out += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return out;
  };
  // The bytes 3D D8 are half of a surrogate pair with no second half, which no conversion to UTF-8
  // and back would keep. The edit of the title must leave that line's bytes alone.
  DiscDocument wide(utf16("[Movie]\r\nTitle=A\r\n") + std::string("\x3D\xD8", 2) + utf16("", u"\r\n"));
  ASSERT_TRUE(wide.SetText(FieldId::Title, "\xCE\x93").ok);  // Γ
  EXPECT_EQ(wide.Bytes(), utf16("[Movie]\r\nTitle=", u"\u0393\r\n") + std::string("\x3D\xD8", 2) + utf16("", u"\r\n"));
  EXPECT_EQ(wide.Value(FieldId::Title).launcherText, "\xCE\x93");
}

TEST(DiscDocumentEncoding, ConversionToWindows1253) {
  struct Case {
    const char* what;
    std::string in, out;
    // Whether the text is UTF-8 that carries no mark. Such a file is read as Windows-1253 until it
    // is converted, whereas a marked one is read in its own encoding from the start.
    bool unmarked;
  } cases[] = {
      {"UTF-8 with a mark", "\xEF\xBB\xBF[Movie]\nTitle=\xCE\x91\xCE\xB8\n; \xCE\xB1\n", "[Movie]\nTitle=\xC1\xE8\n; \xE1\n", false},
      {"UTF-8 without a mark", "[Movie]\r\nTitle=\xCE\x91\xCE\xB8\r\n", "[Movie]\r\nTitle=\xC1\xE8\r\n", true},
      {"UTF-16 with a mark", std::string("\xFF\xFEx\0\x91\x03\n\0", 8), "x\xC1\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiscDocument doc(c.in);
    EXPECT_TRUE(doc.OffersConversion());
    EXPECT_EQ(doc.IsUtf8WithoutMark(), c.unmarked);
    // Before the conversion each two-byte Greek letter reads as two characters: CE 91 shows as a
    // capital Xi and a quotation mark. This is what the launcher would display, and why the
    // conversion is offered.
    if (c.unmarked) EXPECT_EQ(doc.Value(FieldId::Title).formText, "\xCE\x9E\xE2\x80\x98\xCE\x9E\xCE\x88");  // Ξ‘ΞΈ
    const auto r = doc.ConvertToWindows1253();
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(doc.Bytes(), c.out);
    // The converted text holds Windows-1253 bytes without a mark, so the offer must not come up a
    // second time.
    EXPECT_FALSE(doc.OffersConversion());
  }
  // One character that the code page lacks keeps the whole file as it is.
  const std::string cyrillic = "\xEF\xBB\xBF[Movie]\nTitle=ok\n; \xD0\x96\n";
  // The character that stops the conversion stands in a comment, which no field shows; the
  // comments are converted too, so it counts, and the reason names its line, 3.
  DiscDocument doc(cyrillic);
  const auto r = doc.ConvertToWindows1253();
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.reason.find("line 3: \"\xD0\x96\" (U+0416)"), std::string::npos) << r.reason;
  EXPECT_EQ(doc.Bytes(), cyrillic);
  // Windows-1253 text is no UTF-8 and offers nothing.
  DiscDocument greek("[Movie]\nTitle=\xC1\xE8\xDE\n");
  EXPECT_FALSE(greek.OffersConversion());
  // Plain ASCII has the same bytes in UTF-8 and Windows-1253, so there is nothing to convert.
  EXPECT_FALSE(DiscDocument("[Movie]\nTitle=plain\n").OffersConversion());
}

// Odd files of the reader's kind, made from a seed: opening changes no byte,
// setting a field to what it holds changes nothing, and one edit changes the
// one line the launcher reads while every other key reads as before.
TEST(DiscDocumentProperty, OddFilesKeepEveryOtherByte) {
  const char* const sections[] = {"Movie", "movie", "MOVIE", "Main", "Extras", "Movie]", "Moive"};
  const char* const keys[] = {"Title", "title", "CD", "Descr1", "Titel", "X"};
  // The empty string is listed twice so that lines without odd blanks come up more often. The same
  // pick is used at every place in a line, around the key as well as around the value.
  const char* const blanks[] = {"", "", " ", "\t", "\v", "\x1A", "\xA0"};
  const char* const values[] = {"1", "v", "a=b", "x;y", "\"q\"", "'q'", "\"", "", "\xE1\xE2", "R&B", "$10"};
  const char* const ends[] = {"\r\n", "\n", "\r"};
  // A fixed seed, so a file that fails comes back on the next run and can be looked into.
  uint64_t state = 36;
  auto below = [&](int n) {
    // A linear congruential generator that wraps at 64 bits. Its low bits repeat after short
    // cycles, so the shift keeps the upper 31, and the remainder always fits an int.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((state >> 33) % static_cast<uint64_t>(n));
  };
  int refused = 0;
  for (int file = 0; file < 400; ++file) {
    std::string text;
    const int lines = 1 + below(12);
    const char* end = ends[below(3)];
    for (int i = 0; i < lines; ++i) {
      const std::string b = blanks[below(7)];
      // The numbers 4 and 5 both fall to the default, which makes a third of the lines ordinary
      // key lines; the rest are headers, bare keys, commented keys and empty lines.
      switch (below(6)) {
        case 0: text += b + "[" + sections[below(7)] + "]" + (below(4) ? "" : " ; c"); break;
        case 1: text += b + keys[below(6)] + b; break;
        case 2: text += ";" + std::string(keys[below(6)]) + "=x"; break;
        case 3: text += ""; break;
        default: text += b + keys[below(6)] + b + "=" + b + values[below(11)] + b; break;
      }
      // Lines inside the file always get an end, the last one about half of the time. One end in
      // eight is drawn anew, so some files mix CR LF, LF and CR.
      if (i + 1 < lines || below(2)) text += below(8) ? end : ends[below(3)];
    }
    SCOPED_TRACE(::testing::PrintToString(text));
    DiscDocument doc(text);
    EXPECT_EQ(doc.Bytes(), text);
    for (FieldId id : {FieldId::Title, FieldId::Cd, FieldId::Descr1}) {
      const auto v = doc.Value(id);
      // A value the form cannot hold has no text that could be typed back to mean the same, so
      // setting it would be a real edit.
      if (!v.fits) continue;
      // A key that is missing or bare shows an empty form text but reads as its default. Typing
      // the empty text would ask for an empty value, so the default is given back here instead.
      EXPECT_FALSE(doc.SetText(id, v.present && !v.bare ? v.formText : v.launcherText).changed);
    }
    EXPECT_EQ(doc.Bytes(), text);
    EXPECT_FALSE(doc.Modified());

    const auto r = doc.SetText(FieldId::Title, "New One");
    if (!r.ok) {  // only a file the launcher would not read back so
      EXPECT_EQ(doc.Bytes(), text);
      ++refused;
      continue;
    }
    EXPECT_EQ(Read(doc.Bytes(), "Movie", "Title"), "New One");
    // Compares 36 of the 42 pairs of section and key; the six left out are the spellings of Movie
    // with those of Title. "Movie]" is a different section and stays in, so an edit that landed
    // there would show.
    for (const char* s : sections)
      for (const char* k : keys)
        if (!(base::EqualsNoCase(s, "Movie") && base::EqualsNoCase(k, "Title")))
          EXPECT_EQ(Read(doc.Bytes(), s, k), Read(text, s, k)) << s << " " << k;
    // Only the one line differs, or one line (or a header and a line) is added.
    auto split = [](const std::string& s) {
      std::vector<std::string> out;
      size_t pos = 0;
      while (pos < s.size()) {
        // CR, LF and CR LF each end one line, and empty lines are kept: "A\r\n\nB" gives "A", ""
        // and "B". The line ends themselves are dropped, so this comparison sees only the text of
        // the lines.
        size_t e = s.find_first_of("\r\n", pos);
        if (e == std::string::npos) e = s.size();
        out.push_back(s.substr(pos, e - pos));
        pos = e + 1;
        if (e < s.size() && s[e] == '\r' && pos < s.size() && s[pos] == '\n') ++pos;
      }
      return out;
    };
    const auto before = split(text), after = split(doc.Bytes());
    size_t differ = 0;
    if (before.size() == after.size()) {
      for (size_t i = 0; i < before.size(); ++i) differ += before[i] != after[i];
      EXPECT_EQ(differ, 1u);
    } else {
      // Should the edit ever lose a line, the unsigned difference wraps to a huge number and fails
      // here as well.
      EXPECT_LE(after.size() - before.size(), 2u);
    }
  }
  // A refusal skips the checks after it, so with 400 files at least 361 have to get through the
  // whole loop.
  EXPECT_LT(refused, 40) << "the edit is refused too often to test much";
}

// Every INI file the project holds (the demo disc, the release's template,
// the reader's tests' own files) opens and saves byte for byte.
TEST(DiscDocumentProperty, ProjectFilesOpenUnchanged) {
  namespace fs = std::filesystem;
  // TRELVAN_GUIDE is the path of a file one folder below the project's root, so dropping the
  // file's name and then its folder gives the root.
  const fs::path root = fs::path(TRELVAN_GUIDE).parent_path().parent_path();
  int files = 0;
  for (const char* folder : {"demo", "release", "tests", "player"}) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = base::LowerCase(entry.path().extension().string());
      if (!entry.is_regular_file() || (ext != ".ini" && ext != ".inf" && ext != ".mvi")) continue;
      // Opened as binary, as a text mode could turn CR LF into LF and the comparison would no
      // longer be about the file's own bytes.
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      DiscDocument doc(bytes.str(), ext == ".inf" ? DocumentFile::AutorunInf : DocumentFile::DiscDescription);
      for (const auto& f : Fields()) {
        if (f.file != doc.File()) continue;
        const auto v = doc.Value(f.id);
        if (!v.fits) continue;
        // The results are not looked at here; a setter that changed anything would show in the two
        // checks on the bytes and the modified state below.
        if (f.kind == FieldKind::Flag) doc.SetFlag(f.id, v.checked);
        else doc.SetText(f.id, v.present && !v.bare ? v.formText : v.launcherText);
      }
      EXPECT_EQ(doc.Bytes(), bytes.str()) << entry.path();
      EXPECT_FALSE(doc.Modified()) << entry.path();
      ++files;
    }
  }
  // Folders that do not exist are skipped above, so without this lower limit the test would pass
  // even if it had opened nothing.
  EXPECT_GE(files, 3);  // the demo disc's description and autorun.inf, the release's template
}

TEST(DiscDocumentFindings, MapToTheirFields) {
  DiscDocument description(
      "[Autorun]\nTitle=Wrong place\nAutoPlay=yes\n[Movie]\nTitle=A\nTitle=B\nTitel=C\n[Extras]\nPath1=x.avi\n");
  // The name under which findings speak of this description. It is compared without letter case,
  // so "DISC.INI" matches, while "other.mvi" leads to no field. The autorun.inf document needs no
  // such call and goes by its fixed name.
  description.SetDiscName("disc.ini");
  const DiscDocument autorun("[autorun]\nopen=x.exe\n", DocumentFile::AutorunInf);
  // A finding names its section and key; the field follows from them, not
  // from what the document holds at the finding's line.
  struct Case {
    const char* what;
    std::string file;
    std::string section;
    std::string key;
    const DiscDocument* doc;
    // No field for a key the form does not know, such as Titel, for a header or the file as a
    // whole, or for another file. A key in the wrong section still leads to its field: Title under
    // [Autorun] opens the title, where the author has to put it right.
    std::optional<FieldId> field;
  } cases[] = {
      {"a flag's word", "disc.ini", "Autorun", "AutoPlay", &description, FieldId::AutoPlay},
      {"a repeated key", "disc.ini", "Movie", "Title", &description, FieldId::Title},
      {"letter case as written", "disc.ini", "MOVIE", "title", &description, FieldId::Title},
      {"a key in another section", "disc.ini", "Autorun", "Title", &description, FieldId::Title},
      {"a misspelt key", "disc.ini", "Movie", "Titel", &description, std::nullopt},
      {"a key the file lacks", "disc.ini", "Autorun", "SkinsPath", &description, FieldId::SkinsPath},
      {"a trailer's path", "DISC.INI", "Extras", "Path1", &description, FieldId::Path1},
      {"the file as a whole", "disc.ini", "", "", &description, std::nullopt},
      {"a section header", "disc.ini", "Movie", "", &description, std::nullopt},
      {"autorun.inf's open", "AUTORUN.INF", "autorun", "open", &autorun, FieldId::AutorunOpen},
      {"autorun.inf's open it lacks", "autorun.inf", "autorun", "icon", &autorun, FieldId::AutorunIcon},
      {"another description's finding", "other.mvi", "Autorun", "AutoPlay", &description, std::nullopt},
      {"another file's finding", "Skins\\Blue\\blue.ini", "Main", "Color", &description, std::nullopt},
      {"the description's finding against autorun.inf", "disc.ini", "autorun", "open", &autorun, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FieldOfFinding(c.file, c.section, c.key, *c.doc), c.field) << c.what;
  }
  // The finding's own section and key, whatever line it names.
  const authoring::Finding finding{authoring::TrapId::FlagWord, "disc.ini", 9, "Autorun", "AutoPlay", {"yes"}, {}};
  EXPECT_EQ(FieldOfFinding(finding, description), FieldId::AutoPlay);
}

}  // namespace
