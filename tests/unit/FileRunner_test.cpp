/*
 * Runs the launcher's file runner against a recording shell and recording message boxes, and
 * checks what it asks the system to open and what it tells the user on failure. A test sets
 * FileName and Parameters on the runner that the main window holds, calls Execute, then reads
 * shell.calls and boxes.shown. What the shell returns is chosen through resultFn, so one runner
 * can be led through success and failure in turn. Runner() follows shell::FrmMain, so it can be
 * used only after SetUp has started the launcher.
 */
#include "TestWindow.h"
#include "launch/FileRunner.h"

namespace {

// A shell whose failure texts the test chooses.
class TextShell : public fakes::RecordingShell {
 public:
  // Keeps the code it was asked about, so a test can tell that the shell's own result was turned
  // into the text.
  std::string SystemErrorMessage(int code) override {
    codesAsked.push_back(code);
    return text;
  }
  std::string text;
  std::vector<int> codesAsked;
};

}  // namespace

class FileRunnerTest : public TestWindow {
 protected:
  void SetUp() override {
    TestWindow::SetUp();
    StartLauncher();
  }
  launch::TFileRunner& Runner() { return *shell::FrmMain->FileRunner; }
};

TEST_F(FileRunnerTest, EmptyFileDoesNothing) {
  Runner().FileName = "";
  Runner().Parameters = " C:\\DISC\\setup.exe";
  Runner().Execute();
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FileRunnerTest, OpensWithoutOwnerInNoFolder) {
  Runner().FileName = "C:\\DISC\\Extras\\trailer one.avi";
  Runner().Parameters = " C:\\DISC\\Extras\\trailer one.avi";
  Runner().Execute();
  ASSERT_EQ(shell.calls.size(), 1u);
  const fakes::ShellCall& c = shell.calls[0];
  EXPECT_FALSE(c.owned);
  EXPECT_EQ(c.verb, "open");
  EXPECT_EQ(c.file, "C:\\DISC\\Extras\\trailer one.avi");
  EXPECT_EQ(c.params, " C:\\DISC\\Extras\\trailer one.avi");
  EXPECT_EQ(c.dir, "");
  EXPECT_EQ(c.show, 1);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FileRunnerTest, CodesUpTo32AreFailures) {
  struct Case {
    intptr_t code;
    bool failed;
  };
  // 32 and 33 are the two sides of the limit: ShellExecute reports success with a value above 32.
  const std::vector<Case> cases = {{0, true}, {2, true}, {31, true}, {32, true}, {33, false}, {42, false}};
  Runner().FileName = "C:\\DISC\\setup.exe";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Boxes pile up over the loop; without this a success after a failure would still count one
    // box.
    boxes.shown.clear();
    shell.resultFn = [&](const fakes::ShellCall&) { return c.code; };
    Runner().Execute();
    EXPECT_EQ(ErrorBoxTexts().size(), c.failed ? 1u : 0u);
  }
}

TEST_F(FileRunnerTest, FailureTextIsTheSystemsTextTrimmed) {
  struct Case {
    std::string system, shown;
  };
  // Blanks, line ends and full stops come off the end, then one full stop goes on: "Wait... \n\n"
  // becomes "Wait" and then "Wait.". A text that ends in a quote gets none, and neither does one
  // with nothing left.
  const std::vector<Case> cases = {
      {"File not found.\r\n", "File not found."},
      {"Access is denied. \r\n", "Access is denied."},
      {"Wait... \n\n", "Wait."},
      {"No association\r\n", "No association."},
      {"Ends in a quote'\r\n", "Ends in a quote'"},
      {"Version 1.0 missing\r\n", "Version 1.0 missing."},
      {" .\r\n", ""},
  };
  TextShell textShell;
  platform::Sys().shell = &textShell;
  textShell.resultFn = [](const fakes::ShellCall&) -> intptr_t { return 5; };
  Runner().FileName = "C:\\DISC\\setup.exe";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    boxes.shown.clear();
    textShell.text = c.system;
    EXPECT_NO_THROW(Runner().Execute());
    EXPECT_EQ(ErrorBoxTexts(), std::vector<std::string>{c.shown});
  }
  EXPECT_EQ(textShell.codesAsked.back(), 5);
}

// The system writes its messages in its own language (UTF-8 here); the box
// must know which bytes are the system's and leave the rest Windows-1253.
TEST_F(FileRunnerTest, FailureTextIsMarkedAsTheSystemsOwn) {
  TextShell textShell;
  platform::Sys().shell = &textShell;
  textShell.resultFn = [](const fakes::ShellCall&) -> intptr_t { return 2; };
  textShell.text = "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB \xD0\xBD\xD0\xB5 \xD0\xBD\xD0\xB0\xD0\xB9\xD0\xB4\xD0\xB5\xD0\xBD.\r\n";  // "Файл не найден."
  Runner().FileName = "C:\\DISC\\setup.exe";
  Runner().Execute();
  ASSERT_EQ(boxes.shown.size(), 1u);
  const fakes::BoxShown& box = boxes.shown[0];
  // Three characters go: the full stop, \r and \n.
  const std::string message = textShell.text.substr(0, textShell.text.size() - 3);
  EXPECT_EQ(box.text, message + ".");
  EXPECT_EQ(box.systemText.begin, 0u);
  EXPECT_EQ(box.systemText.end, message.size());  // the full stop is the box's own
}

TEST_F(FileRunnerTest, DeletedFileShowsTheErrorBoxAndTheWindowGoesOn) {
  AddDiscFile("trailer.avi");
  // Answers 2 once the file is gone and 42 while it exists, so the same shell serves both starts
  // below.
  shell.resultFn = [this](const fakes::ShellCall& c) -> intptr_t { return fs.FileExists(c.file) ? 42 : 2; };
  fs.Remove("C:\\DISC\\trailer.avi");
  Runner().FileName = "C:\\DISC\\trailer.avi";
  Runner().Execute();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "The system cannot find the file specified.");
  EXPECT_EQ(boxes.shown[0].caption, "Trelvan Mirovex Autorun");
  EXPECT_EQ(boxes.shown[0].flags, 0x10u);

  // The next start with another file goes through with its own values.
  AddDiscFile("other.avi");
  Runner().FileName = "C:\\DISC\\other.avi";
  Runner().Parameters = " C:\\DISC\\other.avi";
  Runner().Execute();
  ASSERT_EQ(shell.calls.size(), 2u);
  EXPECT_EQ(shell.calls[1].file, "C:\\DISC\\other.avi");
  EXPECT_EQ(shell.calls[1].params, " C:\\DISC\\other.avi");
  EXPECT_EQ(boxes.shown.size(), 1u);
}
