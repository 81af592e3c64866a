/*
 * Pins the launcher's Greek and English texts against literals. Each test creates the window,
 * applies one language and reads back both places where texts live: the shared message record and
 * the captions and hints of the window's controls. The window has to exist before a language is
 * applied, because the apply calls take no argument and write to the controls of FrmMain. Greek is
 * compared as hex of its bytes, English as plain strings.
 */
#include "TestWindow.h"
#include "shell/WindowSettings.h"

#include <cstdio>

using config::LanguageTexts;
using config::TLanguageTexts;
using shell::ApplyEnglishTexts;
using shell::ApplyGreekTexts;
using shell::FrmMain;

namespace {

// Windows-1253 bytes of the Greek texts, pinned as hex so that an editor or a
// code-page slip in the sources shows up here.
std::string Hex(const std::string& s) {
  // Gives two lowercase digits per byte, so a text of n bytes becomes 2n characters.
  std::string out;
  // Room for two digits and the terminating null.
  char buf[3];
  // The unsigned type matters: where plain char is signed, byte 0xb8 would widen to a negative
  // int, print as ffffffb8 and be cut to "ff" by the small buffer.
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02x", c);
    out += buf;
  }
  return out;
}

using LanguagesTest = TestWindow;

TEST_F(LanguagesTest, GreekMessageTextsByteForByte) {
  CreateWindowOnly();
  ApplyGreekTexts();
  // Each row pairs a pointer to a member with its expected bytes, so one loop can check them all.
  // A new message field is covered only once it has a row here.
  const std::pair<std::string TLanguageTexts::*, const char*> cases[] = {
      {&TLanguageTexts::MsgOldVersion, "b8f7e5f4e520f0e1ebe1e9dc20ddeae4eff3e720f4eff5204d69726f766578"},
      {&TLanguageTexts::MsgCaution, "d0f1eff3eff7de21"},
      {&TLanguageTexts::MsgClosing, "caebe5dff3e9ecef20f3e520363020e4e5f5f42e2e2e"},
      {&TLanguageTexts::MsgPlayerNotFound, "c4e5ed20e2f1dde8e7eae520ef204d69726f766578"},
      {&TLanguageTexts::MsgInstallPlayer, "c5e3eae1f4e1f3f4def3f4e520f4efed204d69726f76657820e1f0fc20f4e7ed20f0e5f1e9eff7de2022d0f1efe3f1dcecece1f4e122"},
      {&TLanguageTexts::MsgSkinMissing, "c4e5ed20ddf7e5f4e520e5e3eae1f4e5f3f4e7ecddedef20f4ef20e1f0e1f1e1dff4e7f4ef20736b696e2e20d3f5edddf7e5e9e13b"},
      {&TLanguageTexts::MsgDivXMissing, "d4ef204469765820636f64656320e4e5ed20e5dfede1e920e5e3eae1f4e5f3f4e7ecddedef2e20c5e3eae1f4e1f3f4def3f4e520f4ef20e1f0fc20f4e7ed20f0e5f1e9eff7de2022d0f1efe3f1dcecece1f4e122"},
      {&TLanguageTexts::MsgXviDMissing, "d4ef205876694420636f64656320e4e5ed20e5dfede1e920e5e3eae1f4e5f3f4e7ecddedef2e20c5e3eae1f4e1f3f4def3f4e520f4ef20e1f0fc20f4e7ed20f0e5f1e9eff7de2022d0f1efe3f1dcecece1f4e122"},
      {&TLanguageTexts::MsgLoadAnother, "c8ddebe5f4e520ede120f6eff1f4fef3e5f4e520dcebebef20e1f1f7e5dfef20696e692f766964656f3b"},
      {&TLanguageTexts::MsgChangePath, "c1ebebe1e3de20696e692f766964656f20e1f1f7e5dfeff5"},
      {&TLanguageTexts::MsgTermination, "d4e5f1ece1f4e9f3ecfcf23a20c5ede5f1e3fcf2"},
  };
  for (const auto& [field, hex] : cases) EXPECT_EQ(Hex(LanguageTexts().*field), hex);
}

TEST_F(LanguagesTest, GreekWindowTextsByteForByte) {
  CreateWindowOnly();
  ApplyGreekTexts();
  const std::pair<const char*, const char*> labels[] = {
      {"LblPlay", "c1ede1f0e1f1e1e3f9e3de"},
      {"LblBrowse", "c5eee5f1e5fdede7f3e7"},
      {"LblExit", "20b8eeefe4eff2"},
      {"LblReadme", "c4e5f220f4ef20e1f1f7e5dfef20eae5e9ecddedeff5"},
      {"LblDes", "d0e5f1e9e3f1e1f6de"},
  };
  for (const auto& [name, hex] : labels) {
    // The cast gives null when no control has that name or when it is not a label. The assertion
    // then ends the test before the pointer is used, and names the control.
    auto* lbl = dynamic_cast<vcl::TLabel*>(FrmMain->FindControl(name));
    ASSERT_NE(lbl, nullptr) << name;
    EXPECT_EQ(Hex(lbl->Caption()), hex) << name;
  }
  EXPECT_EQ(Hex(FrmMain->GrBoxName->Caption()), "d4dff4ebeff220c2dfedf4e5ef3a20");
  const std::pair<vcl::TTabSheet*, const char*> tabs[] = {
      {FrmMain->TabSMain, "caf5f1dff9f220ece5edeffd"},
      {FrmMain->TabSProgs, "d0f1efe3f1dcecece1f4e1"},
      {FrmMain->TabSExtras, "b8eef4f1e1"},
  };
  for (const auto& [tab, hex] : tabs) EXPECT_EQ(Hex(tab->Caption()), hex) << tab->Name;
  EXPECT_EQ(Hex(FrmMain->ImgClock->Hint), "d3f4e1ecdcf4e120f4ef20f1efebfce921");
  // The Greek Exit caption begins with a blank; the three "Programs" texts quote it with 0x22.
  EXPECT_EQ(FrmMain->LblExit->Caption()[0], ' ');
  // A \x escape takes in every hex digit that follows it. Here each one is ended by the next
  // backslash; a plain letter from a to f placed directly after one would change the byte.
  EXPECT_NE(LanguageTexts().MsgInstallPlayer.find("\"\xd0\xf1\xef\xe3\xf1\xdc\xec\xec\xe1\xf4\xe1\""), std::string::npos);
}

TEST_F(LanguagesTest, EnglishTexts) {
  CreateWindowOnly();
  ApplyEnglishTexts();
  EXPECT_EQ(LanguageTexts().MsgOldVersion, "You have an old version of Mirovex");
  EXPECT_EQ(LanguageTexts().MsgCaution, "Caution!");
  EXPECT_EQ(LanguageTexts().MsgClosing, "Closing in 60 sec...");
  EXPECT_EQ(LanguageTexts().MsgPlayerNotFound, "Cannot find Mirovex path");
  EXPECT_EQ(LanguageTexts().MsgInstallPlayer, "Please install Mirovex through programs section");
  EXPECT_EQ(LanguageTexts().MsgSkinMissing, "You don't have installed the required skin. Continue?");
  EXPECT_EQ(LanguageTexts().MsgDivXMissing, "DivX codec isn't installed. Install it through programs section");
  EXPECT_EQ(LanguageTexts().MsgXviDMissing, "XviD codec isn't installed. Install it through programs section");
  EXPECT_EQ(LanguageTexts().MsgLoadAnother, "Do you want to load another ini/video file;");
  EXPECT_EQ(LanguageTexts().MsgChangePath, "Changing ini/video path");
  EXPECT_EQ(LanguageTexts().MsgTermination, "Termination: Enabled");
  // English leaves the button, tab and description captions as designed.
  EXPECT_EQ(FrmMain->GrBoxName->Caption(), "Video Title: ");
  // These captions hold because the window is new. English does not write them, so Greek captions
  // applied earlier to the same window would still be there.
  EXPECT_EQ(FrmMain->LblPlay->Caption(), "Launch Movie");
  EXPECT_EQ(FrmMain->LblBrowse->Caption(), "Browse");
  EXPECT_EQ(FrmMain->LblExit->Caption(), "Exit");
  EXPECT_EQ(FrmMain->LblDes->Caption(), "Desrcription");
  EXPECT_EQ(FrmMain->TabSMain->Caption(), "Main Menu");
  EXPECT_EQ(FrmMain->TabSExtras->Caption(), "Extras");
  EXPECT_EQ(FrmMain->TabSProgs->Caption(), "Programs");
  EXPECT_EQ(FrmMain->LblReadme->Caption(), "View the Readme file");
  EXPECT_EQ(FrmMain->ImgClock->Hint, "Stop the clock!");
}

}  // namespace
