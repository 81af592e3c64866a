/*
 * Checks what the launcher asks the shell to open when a program, readme, trailer or browse label
 * is clicked, and which message boxes follow. The handlers run against a fake file system, a fake
 * shell that records its calls and a recorder of boxes. Calls and boxes are flattened to strings,
 * so a table row can state its expected outcome as plain text. The fake shell answers from the
 * same fake file system, so a test puts its files in place before it clicks.
 */
#include "TestWindow.h"
#include "launch/FileRunner.h"
#include "vcl/Application.h"

using config::LauncherState;
using config::TLauncherState;
using shell::FrmMain;
using shell::TFrmMain;

namespace {

// The owner becomes a word, "main" or "none", and the three texts are quoted so that blanks at
// their edges show in a failed comparison.
std::string Describe(const fakes::ShellCall& c) {
  return std::string(c.owned ? "main" : "none") + " " + c.verb + " '" + c.file + "' '" + c.params + "' '" + c.dir +
         "' " + std::to_string(c.show);
}
std::string Opened(const std::string& file, const std::string& path) {
  // The parameters repeat the path behind one blank, with no owner, no folder and show value 1:
  // Opened("setup.exe", "setup.exe") gives none open 'setup.exe' ' setup.exe' '' 1.
  return Describe({false, "open", file, " " + path, "", 1});
}

}  // namespace

class SecondaryLaunchTest : public TestWindow {
 protected:
  // The answer function goes in after the launcher has started, so it serves the clicks and not
  // start-up. ShellExecute reports success with values above 32, hence 42; 2 is its file-not-found
  // code.
  void SetUp() override {
    TestWindow::SetUp();
    StartLauncher();
    // The shell finds what the file system holds, as Windows would.
    shell.resultFn = [this](const fakes::ShellCall& c) -> intptr_t { return fs.FileExists(c.file) ? 42 : 2; };
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const auto& c : shell.calls) out.push_back(Describe(c));
    return out;
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& b : boxes.shown) out.push_back(b.caption + " | " + b.text + " | " + std::to_string(b.flags));
    return out;
  }
};

TEST_F(SecondaryLaunchTest, HandlersTable) {
  using Handler = void (TFrmMain::*)(TObject*);
  // The two boxes belong to different stages: rows with this one expect no shell call, while rows
  // with missingFile expect one call that the shell answered with 2. The last number is the flags;
  // 16 is the Win32 error icon.
  const std::string notFound = "No Path | File not found | 0";
  const std::string missingFile = "Trelvan Mirovex Autorun | The system cannot find the file specified. | 16";
  struct Case {
    const char* name;
    Handler handler;
    std::function<void(TLauncherState&, fakes::FakeFileSystem&)> setup;
    std::vector<std::string> calls, boxes;
  };
  // Programs and the readme are looked up first, so a missing file or an empty name stops before
  // the shell. A trailer goes to the shell unchecked, except that an empty path gives neither call
  // nor box.
  const std::vector<Case> cases = {
      {"program 1", &TFrmMain::LblProg1NameClick,
       [](auto& s, auto& f) { s.Prog1Path = "C:\\DISC\\Mirovex\\setup.exe"; f.AddFile(s.Prog1Path); },
       {Opened("C:\\DISC\\Mirovex\\setup.exe", "C:\\DISC\\Mirovex\\setup.exe")}, {}},
      {"program 2 with blanks, unquoted", &TFrmMain::LblProg2NameClick,
       [](auto& s, auto& f) { s.Prog2Path = "C:\\DISC\\Codec Files\\DivX Setup.exe"; f.AddFile(s.Prog2Path); },
       {Opened("C:\\DISC\\Codec Files\\DivX Setup.exe", "C:\\DISC\\Codec Files\\DivX Setup.exe")}, {}},
      {"program 1 relative to the working directory", &TFrmMain::LblProg1NameClick,
       [](auto& s, auto& f) { s.Prog1Path = "setup.exe"; f.AddFile("C:\\DISC\\setup.exe"); },
       {Opened("setup.exe", "setup.exe")}, {}},
      {"program 1 is a folder", &TFrmMain::LblProg1NameClick,
       [](auto& s, auto& f) { s.Prog1Path = "C:\\DISC\\Mirovex"; f.AddFolder(s.Prog1Path); }, {}, {notFound}},
      {"program 1 empty", &TFrmMain::LblProg1NameClick, [](auto& s, auto&) { s.Prog1Path = ""; }, {}, {notFound}},
      {"program 2 gone since start-up", &TFrmMain::LblProg2NameClick,
       [](auto& s, auto&) { s.Prog2Path = "C:\\DISC\\xvid.exe"; }, {}, {notFound}},
      {"readme with notepad", &TFrmMain::LblReadmeClick,
       [](auto& s, auto& f) {
         // The readme goes to notepad by its bare name, unquoted even with a blank in it.
         s.ReadmeName = "read me.txt";
         f.AddFile("C:\\DISC\\read me.txt");
         f.AddFile("C:\\WINDOWS\\notepad.exe");
       },
       {Opened("C:\\WINDOWS\\notepad.exe", "read me.txt")}, {}},
      {"readme without notepad", &TFrmMain::LblReadmeClick,
       [](auto& s, auto& f) {
         s.ReadmeName = "readme.txt";
         f.AddFile("C:\\DISC\\readme.txt");
       },
       {Opened("C:\\WINDOWS\\notepad.exe", "readme.txt")}, {missingFile}},
      {"no readme", &TFrmMain::LblReadmeClick, [](auto& s, auto&) { s.ReadmeName = ""; }, {}, {notFound}},
      {"readme gone since start-up", &TFrmMain::LblReadmeClick, [](auto& s, auto&) { s.ReadmeName = "readme.txt"; },
       {}, {notFound}},
      {"trailer 1", &TFrmMain::LblTr1Click,
       [](auto& s, auto& f) { s.Path1 = "C:\\DISC\\Extras\\one.avi"; f.AddFile(s.Path1); },
       {Opened("C:\\DISC\\Extras\\one.avi", "C:\\DISC\\Extras\\one.avi")}, {}},
      {"trailer 2", &TFrmMain::LblTr2Click,
       [](auto& s, auto& f) { s.Path2 = "C:\\DISC\\Extras\\two.avi"; f.AddFile(s.Path2); },
       {Opened("C:\\DISC\\Extras\\two.avi", "C:\\DISC\\Extras\\two.avi")}, {}},
      {"trailer 3", &TFrmMain::LblTr3Click,
       [](auto& s, auto& f) { s.Path3 = "C:\\DISC\\Extras\\three.avi"; f.AddFile(s.Path3); },
       {Opened("C:\\DISC\\Extras\\three.avi", "C:\\DISC\\Extras\\three.avi")}, {}},
      {"trailer deleted: the system's text", &TFrmMain::LblTr2Click,
       [](auto& s, auto&) { s.Path2 = "C:\\DISC\\Extras\\gone.avi"; },
       {Opened("C:\\DISC\\Extras\\gone.avi", "C:\\DISC\\Extras\\gone.avi")}, {missingFile}},
      {"trailer with an empty path", &TFrmMain::LblTr3Click, [](auto& s, auto&) { s.Path3 = ""; }, {}, {}},
      {"browse", &TFrmMain::LblBrowseClick, [](auto&, auto&) {},
       {Describe({true, "explore", "C:\\DISC\\", "", "C:\\DISC\\", 10})}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell.calls.clear();
    boxes.shown.clear();
    // The fixture is set up once for the whole table, so the files of the row before must go, or
    // "program 2 gone since start-up" could find a leftover. The launcher state does carry over,
    // which is why a row sets the path its handler reads.
    fs.Remove("C:\\DISC");
    fs.Remove("C:\\WINDOWS");
    fs.AddFolder(kDiscDir);
    c.setup(LauncherState(), fs);
    vcl::Application().Dispatch([&] { (FrmMain->*c.handler)(FrmMain); });
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(Boxes(), c.boxes);
  }
}

TEST_F(SecondaryLaunchTest, BrowseReportsNothing) {
  // Replaces the fixture's answer so that the folder seems to be missing: the call is still made,
  // and its failure stays silent.
  shell.resultFn = [](const fakes::ShellCall&) -> intptr_t { return 2; };
  FrmMain->LblBrowseClick(FrmMain);
  EXPECT_EQ(shell.calls.size(), 1u);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SecondaryLaunchTest, ReadmeEditorComesFromTheWindowsFolder) {
  shell.windowsDir = "D:\\WINNT";
  AddDiscFile("readme.txt");
  LauncherState().ReadmeName = "readme.txt";
  FrmMain->LblReadmeClick(FrmMain);
  // No notepad.exe is put in D:\WINNT, so the shell answers 2, yet the recorded call still shows
  // which folder was used.
  EXPECT_EQ(Calls(), std::vector<std::string>{Opened("D:\\WINNT\\notepad.exe", "readme.txt")});
}

TEST_F(SecondaryLaunchTest, TwoTrailersInARowEachOpenTheirOwn) {
  LauncherState().Path1 = "C:\\DISC\\one.avi";
  LauncherState().Path2 = "C:\\DISC\\two.avi";
  AddDiscFile("one.avi");
  AddDiscFile("two.avi");
  FrmMain->LblTr1Click(FrmMain);
  FrmMain->LblTr2Click(FrmMain);
  EXPECT_EQ(Calls(), (std::vector<std::string>{Opened("C:\\DISC\\one.avi", "C:\\DISC\\one.avi"),
                                               Opened("C:\\DISC\\two.avi", "C:\\DISC\\two.avi")}));
  // The runner object outlives a click and is left with the path of the last one.
  EXPECT_EQ(FrmMain->FileRunner->FileName, "C:\\DISC\\two.avi");
}
