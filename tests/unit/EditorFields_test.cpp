// The editor's form table against the launcher's own list of keys, and its
// labels' access keys.
#include "authoring/editor/EditorFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "authoring/KeyCatalogue.h"

namespace {

using namespace authoring::editor;

TEST(EditorFields, EveryKeyTheLauncherReadsHasOneField) {
  for (const authoring::KnownKey& k : authoring::DiscDescriptionKeys())
    EXPECT_TRUE(FieldAt(DocumentFile::DiscDescription, k.section, k.key)) << k.section << " " << k.key;
  for (const FieldInfo& f : Fields()) {
    if (f.file == DocumentFile::AutorunInf) continue;
    const authoring::KnownKey* k = authoring::FindKey(authoring::DiscDescriptionKeys(), f.section, f.key);
    ASSERT_NE(k, nullptr) << f.name << " is no key the launcher reads";
    const bool flag = k->kind == authoring::KeyKind::Flag;
    EXPECT_EQ(f.kind == FieldKind::Flag, flag) << f.name;
    if (k->kind == authoring::KeyKind::Path) EXPECT_TRUE(f.kind == FieldKind::FilePath || f.kind == FieldKind::Folder);
  }
  for (const char* key : {"label", "open", "icon"}) EXPECT_TRUE(FieldAt(DocumentFile::AutorunInf, "AUTORUN", key));
}

TEST(EditorFields, IdsNamesAndGroupsAreInOrder) {
  ASSERT_EQ(Fields().size(), static_cast<size_t>(FieldId::kCount));
  std::set<std::string> names;
  FieldGroup group = FieldGroup::Title;
  for (size_t i = 0; i < Fields().size(); ++i) {
    const FieldInfo& f = Fields()[i];
    EXPECT_EQ(static_cast<size_t>(f.id), i);
    EXPECT_EQ(&Field(f.id), &f);
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
    EXPECT_GE(f.group, group) << f.name << " breaks its group's run";
    group = f.group;
    EXPECT_EQ(f.kind == FieldKind::Choice, !f.choices.empty()) << f.name;
    EXPECT_EQ(f.file == DocumentFile::AutorunInf, f.group == FieldGroup::Autorun) << f.name;
  }
  EXPECT_EQ(Field(FieldId::MovieDescription).kind, FieldKind::MultiLine);
  EXPECT_EQ(Field(FieldId::SkinsPath).kind, FieldKind::Folder);
  EXPECT_EQ(Field(FieldId::Lang).choices, (std::vector<std::string>{"English", "Greek"}));
}

// The labels whose text goes into one of the window's labels, and no other:
// the memo and the paths draw "&" as it stands.
TEST(EditorFields, CaptionsAreTheWindowsLabels) {
  std::set<FieldId> captions;
  for (const FieldInfo& f : Fields())
    if (f.caption) captions.insert(f.id);
  EXPECT_EQ(captions, (std::set<FieldId>{FieldId::Title, FieldId::Cd, FieldId::NumberCds, FieldId::Prog1Name,
                                         FieldId::Prog1Descr, FieldId::Prog2Name, FieldId::Prog2Descr,
                                         FieldId::ExtrasDescription, FieldId::Descr1, FieldId::Descr2,
                                         FieldId::Descr3}));
}

// A control of the editor's window that Alt reaches: a label, a check box
// or a button, by its text with "&" before its key.
struct Keyed {
  std::string text;
  bool exempt = false;  // the default button (Enter) and Close (Esc)
};

// The fields of a numbered row take the row's number as their key: the
// label names it ("Program &1 file:").
bool KeyIsRowNumber(const std::string& label) {
  static const std::regex row("^(Program|Trailer) &[1-9] .*");
  return std::regex_match(label, row);
}

// What is wrong with the keys of one window: a control without a key, and a
// key that Alt would take to whichever of its controls comes next after the
// focus (a number shared by the fields of its row is the one exception).
std::vector<std::string> KeyProblems(const std::vector<Keyed>& controls) {
  std::vector<std::string> problems;
  std::map<char, std::vector<std::string>> byKey;
  for (const Keyed& c : controls) {
    if (c.exempt) continue;
    const char key = AccessKey(c.text.c_str());
    if (key == 0) problems.push_back("no access key: " + c.text);
    else byKey[key].push_back(c.text);
  }
  for (const auto& [key, texts] : byKey) {
    if (texts.size() < 2) continue;
    const bool rows = std::all_of(texts.begin(), texts.end(), KeyIsRowNumber);
    if (rows) continue;
    std::string all;
    for (const std::string& t : texts) all += " \"" + t + "\"";
    problems.push_back(std::string("'") + key + "' is the key of" + all);
  }
  return problems;
}

// The editor's window as Editor.rc and the field table make it: the
// template's own texts, and in place of each empty label or check box of a
// field the table's label, which the window puts there.
std::vector<Keyed> EditorWindowControls() {
  std::ifstream rc(TRELVAN_EDITOR_RC);
  EXPECT_TRUE(rc) << TRELVAN_EDITOR_RC;
  std::vector<Keyed> controls;
  bool inEditor = false;
  static const std::regex control(R"re(^\s*(LTEXT|AUTOCHECKBOX|PUSHBUTTON|DEFPUSHBUTTON)\s+"([^"]*)",\s*(\w+)(.*)$)re");
  for (std::string line; std::getline(rc, line);) {
    if (line.rfind("IDD_EDITOR ", 0) == 0) inEditor = true;
    else if (inEditor && line.rfind("END", 0) == 0) break;
    std::smatch m;
    if (!inEditor || !std::regex_match(line, m, control)) continue;
    const std::string kind = m[1], text = m[2], id = m[3], rest = m[4];
    // Filled in from the table, a text that no "&" marks, a label never shown,
    // and a "..." button (reached with Tab after its field).
    if (text.empty() || rest.find("SS_NOPREFIX") != std::string::npos ||
        rest.find("NOT WS_VISIBLE") != std::string::npos || text == "\xE2\x80\xA6")
      continue;
    controls.push_back(Keyed{text, kind == "DEFPUSHBUTTON" || id == "IDCANCEL"});
  }
  for (const FieldInfo& f : Fields()) controls.push_back(Keyed{f.label, false});
  return controls;
}

TEST(EditorFields, AccessKeysOfOneWindow) {
  const struct {
    const char* what;
    std::vector<Keyed> controls;
    size_t problems;
  } cases[] = {
      {"each its own", {{"&Title:"}, {"&Save"}, {"Close", true}}, 0},
      {"a label without", {{"Title:"}, {"&Save"}}, 1},
      {"one letter twice", {{"&Title:"}, {"&Trailer 1 file:"}}, 1},
      {"in another letter case", {{"&Title:"}, {"Las&t"}}, 1},
      {"a row's number", {{"Program &1 name:"}, {"Program &1 file:"}, {"Trailer &1 file:"}}, 0},
      {"a number that is no row's", {{"Program &1 name:"}, {"Close &10 seconds"}}, 1},
      {"a row's letter", {{"Program 1 &name:"}, {"Program 2 &name:"}}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyProblems(c.controls).size(), c.problems) << c.what;

  const std::vector<Keyed> window = EditorWindowControls();
  // The template's own: Page, Findings, Try it, Report, Make image, Save, Close.
  ASSERT_GE(window.size(), Fields().size() + 7);
  for (const std::string& p : KeyProblems(window)) ADD_FAILURE() << p;
}

TEST(EditorFields, AccessKeyAndLookups) {
  EXPECT_EQ(AccessKey("&Title:"), 'T');
  EXPECT_EQ(AccessKey("R&&B &sound"), 'S');
  EXPECT_EQ(AccessKey("none"), 0);
  EXPECT_EQ(FieldAt(DocumentFile::DiscDescription, "MAIN", "version"), FieldId::PlayerVersion);
  EXPECT_EQ(FieldAt(DocumentFile::DiscDescription, "Autorun", "Title"), std::nullopt);
  EXPECT_EQ(FieldAt(DocumentFile::AutorunInf, "Movie", "Title"), std::nullopt);
  EXPECT_EQ(FieldNamed(DocumentFile::DiscDescription, "path2"), FieldId::Path2);
  EXPECT_EQ(FieldNamed(DocumentFile::DiscDescription, "open"), std::nullopt);
  EXPECT_THROW(Field(FieldId::kCount), std::logic_error);
}

}  // namespace
