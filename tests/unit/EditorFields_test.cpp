// The editor's form table against the launcher's own list of keys, and its
// labels' access keys.
#include "authoring/editor/EditorFields.h"

#include <gtest/gtest.h>

#include <map>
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

TEST(EditorFields, EveryLabelHasAnAccessKeyUniqueOnItsPage) {
  std::map<FieldGroup, std::set<char>> used;
  for (const FieldInfo& f : Fields()) {
    const char key = AccessKey(f.label);
    ASSERT_NE(key, 0) << f.label;
    EXPECT_TRUE(used[f.group].insert(key).second) << f.label << ": '" << key << "' is taken on " << GroupTitle(f.group);
  }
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
