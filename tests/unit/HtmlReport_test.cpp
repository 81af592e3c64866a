// The report page: what it escapes, the lines it shows around a trap (at the
// file's edges too), the order of its severities, and the page without
// pictures. How it looks is held in headless Chromium (tests/cli/report_html.sh).
#include "authoring/HtmlReport.h"

#include <gtest/gtest.h>

#include "DiscFolder.h"
#include "authoring/DiscFolderCheck.h"
#include "authoring/GreekCodePageFileSystem.h"
#include "posix/PosixHostFiles.h"

namespace {

using authoring::ContextLine;
using authoring::HtmlEscape;
using authoring::LinesAround;

TEST(HtmlEscape, MarkupAndControlsNeverReachThePage) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"Tom & \"Jerry\" 'n'", "Tom &amp; &quot;Jerry&quot; &#39;n&#39;"},
      {"&lt;", "&amp;lt;"},  // an entity in the disc's text is text
      {"a\x1b[31mb", "a\\x1b[31mb"},
      {"line\r\nend", "line\\x0d\\x0aend"},
      {"bad \xff byte", "bad \\xff byte"},
      {"\xCE\x97 \xCE\x9F\xCE\xB4\xCF\x8D\xCF\x83\xCF\x83\xCE\xB5\xCE\xB9\xCE\xB1", "\xCE\x97 \xCE\x9F\xCE\xB4\xCF\x8D\xCF\x83\xCF\x83\xCE\xB5\xCE\xB9\xCE\xB1"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlEscape(c.in), c.out) << c.in;
}

std::string Numbers(const std::vector<ContextLine>& lines) {
  std::string s;
  for (const ContextLine& l : lines) s += (s.empty() ? "" : " ") + std::to_string(l.number) + (l.marked ? "*" : "");
  return s;
}

TEST(LinesAround, TwoLinesEachSideCutAtTheFilesEdges) {
  const std::string file = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n";
  const struct {
    int line;
    const char* numbers;
  } cases[] = {
      {1, "1* 2 3"}, {2, "1 2* 3 4"}, {4, "2 3 4* 5 6"}, {6, "4 5 6* 7"}, {7, "5 6 7*"},
      {8, ""},  // past the last line: the file changed, no line to show
      {0, ""},  // the file as a whole
  };
  for (const auto& c : cases) EXPECT_EQ(Numbers(LinesAround(file, c.line)), c.numbers) << c.line;
}

TEST(LinesAround, LinesCountAsTheLaunchersReaderCountsThem) {
  // "\r", "\n" and "\r\n" each end one line; a last line without an end counts.
  const std::vector<ContextLine> lines = LinesAround("a\rb\nc\r\nd\n\re", 4, 5);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3].text, "d");
  EXPECT_TRUE(lines[3].marked);
  EXPECT_EQ(lines[4].text, "");
  EXPECT_EQ(lines[5].text, "e");
}

TEST(LinesAround, TextAsTheLauncherReadsIt) {
  // Windows-1253 bytes become Greek; a "Unicode" file is read through its
  // mark; tabs become blanks; a very long line is cut.
  EXPECT_EQ(LinesAround("Title=\xC7 \xCF\xE4\xFD\xF3\xF3\xE5\xE9\xE1\r\n", 1)[0].text,
            "Title=\xCE\x97 \xCE\x9F\xCE\xB4\xCF\x8D\xCF\x83\xCF\x83\xCE\xB5\xCE\xB9\xCE\xB1");
  const std::string utf16 = std::string("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\xA3\x03", 18);
  const std::vector<ContextLine> lines = LinesAround(utf16, 2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "[A]");
  EXPECT_EQ(lines[1].text, "k=\xCE\xA3");
  EXPECT_EQ(LinesAround("\tKey=1", 1)[0].text, "    Key=1");
  const std::string longLine = LinesAround("Descr=" + std::string(2000, 'x'), 1)[0].text;
  EXPECT_LT(longLine.size(), 400u);
  EXPECT_EQ(longLine.substr(longLine.size() - 3), "\xE2\x80\xA6");
}

// A disc with one trap of each severity and a title that is markup.
class HtmlPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // "&&" is one "&" in the window, so the page shows one, escaped.
    disc_.Add("movie.ini", "[Autorun]\r\nSkinsPath=Skin\r\n[Movie]\r\nTitle=<b>Tom && Jerry</b>\x1b\r\nTitel=x\r\n");
    disc_.Add("Skin/skin.ini", "[MainForm]\r\nMainBar=bar.png\r\n");
    disc_.Add("Skin/bar.png", "png");
  }
  std::string Page(const authoring::ReportPictures& pictures) {
    platform::PosixDiscFileSystem folder(disc_.Root());
    authoring::GreekCodePageFileSystem fs(folder);
    const authoring::DiscReport report = authoring::CheckDisc(fs, folder.DriveRoot());
    return authoring::RenderHtml(report, "/discs/<Summer>", pictures, fs);
  }
  DiscFolder disc_;
};

TEST_F(HtmlPage, TrapsGroupedBySeverityWithTheirLines) {
  const std::string page = Page(authoring::ReportPictures{});
  const size_t errors = page.find("<h3 id=\"errors\">Errors (2)</h3>");
  const size_t warnings = page.find("<h3 id=\"warnings\">Warnings (");
  const size_t notes = page.find("<h3 id=\"notes\">Notes (");
  ASSERT_NE(errors, std::string::npos) << page;
  ASSERT_NE(warnings, std::string::npos);
  ASSERT_NE(notes, std::string::npos);
  EXPECT_LT(errors, warnings);
  EXPECT_LT(warnings, notes);
  // The errors (the escape character, a PNG file the launcher cannot load)
  // under Errors, the second with its line marked.
  const size_t error = page.find("trap <code>picture-error</code>");
  ASSERT_NE(error, std::string::npos);
  EXPECT_GT(error, errors);
  EXPECT_LT(error, warnings);
  EXPECT_NE(page.find("Skin\\skin.ini, line 2 \xC2\xB7 MainBar"), std::string::npos);
  EXPECT_NE(page.find("<span class=\"l mark\"><span class=\"n\">\xE2\x96\xB6 2</span>MainBar=bar.png</span>", error),
            std::string::npos);
  // The misspelt key under Warnings, the lines around it from its own file.
  const size_t unknown = page.find("trap <code>unknown-key</code>");
  ASSERT_NE(unknown, std::string::npos);
  EXPECT_GT(unknown, warnings);
  EXPECT_NE(page.find("<span class=\"l mark\"><span class=\"n\">\xE2\x96\xB6 5</span>Titel=x</span>", unknown),
            std::string::npos);
  EXPECT_NE(page.find("<span class=\"n\">3</span>[Movie]</span>", unknown), std::string::npos);
}

TEST_F(HtmlPage, TheDiscsTextsAreEscaped) {
  const std::string page = Page(authoring::ReportPictures{});
  EXPECT_EQ(page.find("<b>Tom"), std::string::npos);
  EXPECT_EQ(page.find("<Summer>"), std::string::npos);
  EXPECT_EQ(page.find('\x1b'), std::string::npos);
  EXPECT_NE(page.find("<title>Disc report: &lt;b&gt;Tom &amp; Jerry&lt;/b&gt;\\x1b</title>"), std::string::npos);
  EXPECT_NE(page.find("/discs/&lt;Summer&gt;"), std::string::npos);
}

TEST_F(HtmlPage, WithoutPicturesItSaysWhyAndHow) {
  authoring::ReportPictures none;
  none.missing = "No pictures: Wine is not installed.\nInstall <wine>.";
  const std::string page = Page(none);
  EXPECT_EQ(page.find("<img"), std::string::npos);
  EXPECT_NE(page.find("<div class=\"missing\">No pictures: Wine is not installed.<br>Install &lt;wine&gt;.</div>"),
            std::string::npos);
}

TEST_F(HtmlPage, PicturesAreInsideThePage) {
  // PNG files as data: URIs, with the size from the file's header; the
  // three lengths of base64's last group.
  authoring::WindowPicture picture{3, 2, std::vector<uint32_t>(6, 0x336699)};
  authoring::ReportPictures pictures;
  pictures.drawnBy = "Drawn by a test.";
  pictures.shots = {{"main-menu.png", "Main Menu", authoring::EncodePng(picture)},
                    {"a.png", "One", "M"}, {"b.png", "Two", "Ma"}, {"c.png", "Three", "Man"}};
  const std::string page = Page(pictures);
  EXPECT_NE(page.find("<img src=\"data:image/png;base64,iVBORw0KGgo"), std::string::npos);
  EXPECT_NE(page.find("alt=\"Main Menu\" width=\"3\" height=\"2\"><figcaption>Main Menu</figcaption>"),
            std::string::npos);
  EXPECT_NE(page.find("base64,TQ==\" alt=\"One\">"), std::string::npos);
  EXPECT_NE(page.find("base64,TWE=\" alt=\"Two\">"), std::string::npos);
  EXPECT_NE(page.find("base64,TWFu\" alt=\"Three\">"), std::string::npos);
  EXPECT_NE(page.find("Drawn by a test."), std::string::npos);
  EXPECT_EQ(page.find("class=\"missing\""), std::string::npos);
  // Nothing outside the page: no script, no link to fetch.
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("src=\"http"), std::string::npos);
  EXPECT_EQ(page.find("<link"), std::string::npos);
}

}  // namespace
