// The preview's states, its contact sheet, its PNG files and the text-fit
// traps, with a renderer that notes what the window showed when it was drawn.
#include "authoring/Preview.h"

#include <gtest/gtest.h>

#include <map>

#include "DiscFolder.h"
#include "authoring/DiscCheck.h"
#include "authoring/DiscFolderCheck.h"
#include "posix/PosixHostFiles.h"
#include "shell/AutorunUnit1.h"
#include "config/LauncherState.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "stb_image.h"

namespace {

using authoring::TextCut;
using authoring::TrapId;
using authoring::WindowPicture;

// What the window showed at a drawing.
struct Seen {
  // Name of the page that was active in the page control.
  std::string page;
  bool memo = false;
  bool hoverPicture = false, hoverIcon = false;
  vcl::TColor playColour = 0;
  // Launcher-wide hover colour at the same moment, copied so that a test can compare it with
  // playColour after the preview has ended.
  vcl::TColor fontOver = 0;
};

// Stands in for the real renderer: it records the form's state at each Render, reports the cuts a
// test has planted and returns pictures of one flat shade. Text has a fixed size per character, so
// the layout sums in the tests can be done by hand.
class NotingRenderer : public authoring::WindowRenderer {
 public:
  platform::TextSize MeasureText(const platform::FontDescription&, const std::string& text) override {
    // Every byte is 7 pixels wide and each text 14 high, so "Main Menu" measures 63 by 14.
    return platform::TextSize{static_cast<int>(text.size()) * 7, 14};
  }
  WindowPicture Render(const vcl::TForm& form, std::vector<TextCut>& cuts) override {
    // Unchecked cast: this renderer may only be given the launcher's main form.
    const auto& f = static_cast<const shell::TFrmMain&>(form);
    seen.push_back(Seen{f.PageControl1->ActivePage()->Name, f.MemoDescr->Showing(), f.ImgPlay1->Visible(),
                        f.ImgPlayIcon1->Visible(), f.LblPlay->Font().Color, config::LauncherState().FontOverColor});
    // Each component that shows is cut as the test says.
    for (const auto& [name, cut] : cutsOf)
      if (const vcl::TControl* c = form.FindControl(name); c && c->Showing()) cuts.push_back(cut);
    // The number of the drawing, from 1, fills the whole picture, so that no two drawings are
    // alike.
    const uint32_t shade = static_cast<uint32_t>(seen.size());
    return WindowPicture{form.Width(), form.Height(), std::vector<uint32_t>(size_t(form.Width()) * form.Height(), shade)};
  }
  void DrawLine(WindowPicture& picture, int x, int y, const vcl::TFont&, const std::string& text) override {
    lines.push_back(text);
    // Marks just the text's top-left pixel, which is enough for a test to find where a title was
    // placed.
    picture.pixels[size_t(y) * picture.width + x] = 0xABCDEF;
  }
  std::vector<Seen> seen;
  std::vector<std::string> lines;
  // Planted by a test before the check, keyed by component name.
  std::map<std::string, TextCut> cutsOf;
};

// The file system lives only for this call, so callers use nothing but the returned shots and what
// the renderer noted.
authoring::Preview PreviewOf(const DiscFolder& disc, NotingRenderer& renderer) {
  platform::PosixDiscFileSystem fs(disc.Root());
  return authoring::PreviewWindow(fs, fs.DriveRoot(), renderer);
}

std::vector<std::string> Files(const authoring::Preview& p) {
  std::vector<std::string> out;
  for (const auto& s : p.shots) out.push_back(s.file);
  return out;
}

// Has a description, an extra and a program, and so leads to all five states. The two paths name
// files that a test must add to the disc itself.
const char* kFullDisc =
    "[Autorun]\r\nWithExtras=1\r\nWithPrograms=1\r\nMovieDescription=A voyage.\r\n"
    "[Extras]\r\nDescr1=Trailer\r\nPath1=t.avi\r\n[Programs]\r\nProg1Name=Setup\r\nProg1Path=setup.exe\r\n";

struct StatesCase {
  const char* name;
  const char* ini;
  std::vector<std::string> files;
};

// GoogleTest finds this by argument type and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const StatesCase& c, std::ostream* os) { *os << c.name; }

class PreviewStatesTest : public ::testing::TestWithParam<StatesCase> {};

// The media files are on the disc in every case, so it is the settings in disc.ini that decide
// which states appear. The list is compared in order, and one drawing per shot is required.
TEST_P(PreviewStatesTest, EveryStateTheDiscHasAndNoOther) {
  DiscFolder disc;
  disc.Add("disc.ini", GetParam().ini);
  disc.Add("t.avi", "x");
  disc.Add("setup.exe", "MZ");
  NotingRenderer renderer;
  const authoring::Preview p = PreviewOf(disc, renderer);
  EXPECT_EQ(Files(p), GetParam().files);
  ASSERT_EQ(p.shots.size(), renderer.seen.size());
  // The window's size in every state (without a banner, the compact layout).
  for (const auto& s : p.shots) {
    EXPECT_EQ(s.picture.width, 202) << s.file;
    EXPECT_EQ(s.picture.height, 300) << s.file;
    EXPECT_EQ(s.picture.pixels.size(), size_t(s.picture.width) * s.picture.height) << s.file;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Discs, PreviewStatesTest,
    ::testing::Values(
        StatesCase{"Full", kFullDisc,
                   {"main-menu.png", "description.png", "extras.png", "programs.png", "launch-movie-pointer.png"}},
        StatesCase{"NoDescriptionNoTabs", "[Movie]\r\nTitle=Plain\r\n", {"main-menu.png", "launch-movie-pointer.png"}},
        StatesCase{"ExtrasOnly", "[Autorun]\r\nWithExtras=1\r\n[Extras]\r\nDescr1=T\r\nPath1=t.avi\r\n",
                   {"main-menu.png", "extras.png", "launch-movie-pointer.png"}}));

TEST(PreviewTest, EachStateIsReachedThroughThePointerFromAFreshStart) {
  DiscFolder disc;
  disc.Add("disc.ini", kFullDisc);
  disc.Add("t.avi", "x");
  disc.Add("setup.exe", "MZ");
  NotingRenderer renderer;
  PreviewOf(disc, renderer);
  // The indexes below follow the order of the shots: main menu, description, extras, programs,
  // pointer. The check is fatal because they would otherwise run past the end.
  ASSERT_EQ(renderer.seen.size(), 5u);
  const Seen& rest = renderer.seen[0];
  EXPECT_EQ(rest.page, "TabSMain");
  EXPECT_FALSE(rest.memo);
  EXPECT_FALSE(rest.hoverIcon);
  EXPECT_TRUE(renderer.seen[1].memo);
  EXPECT_EQ(renderer.seen[1].page, "TabSMain");
  EXPECT_EQ(renderer.seen[2].page, "TabSExtras");
  EXPECT_EQ(renderer.seen[3].page, "TabSProgs");
  // Under the pointer: the hover picture, the hover icon and the label's
  // hover colour, on a Main Menu that no earlier state changed.
  const Seen& pointer = renderer.seen[4];
  EXPECT_EQ(pointer.page, "TabSMain");
  EXPECT_FALSE(pointer.memo);
  EXPECT_TRUE(pointer.hoverPicture);
  EXPECT_TRUE(pointer.hoverIcon);
  // The colour is compared with the launcher's own hover colour, and then with the first drawing,
  // because equality alone would also hold if the label had that colour all the time.
  EXPECT_EQ(pointer.playColour, pointer.fontOver);
  EXPECT_NE(rest.playColour, pointer.playColour);
}

TEST(PreviewTest, TheContactSheetHoldsEveryShotUnderItsTitle) {
  NotingRenderer renderer;
  std::vector<authoring::PreviewShot> shots = {
      {"a.png", "Main Menu", WindowPicture{3, 2, std::vector<uint32_t>(6, 0x111111)}},
      {"b.png", "A title wider than its picture", WindowPicture{2, 4, std::vector<uint32_t>(8, 0x222222)}},
  };
  // Index 5 in a picture 3 wide is x = 2, y = 1. The odd pixel shows that rows are copied in place
  // and not merely filled with one colour.
  shots[0].picture.pixels[5] = 0x333333;  // bottom right
  const WindowPicture sheet = authoring::ContactSheet(shots, renderer);
  EXPECT_EQ(renderer.lines, (std::vector<std::string>{"Main Menu", "A title wider than its picture"}));
  // Reads a pixel by column and row from the sheet's row-by-row array.
  auto at = [&](int x, int y) { return sheet.pixels[size_t(y) * sheet.width + x]; };
  // Margin 12, titles 20 high, 16 between; the first title (9 characters
  // of 7 pixels) is wider than its picture.
  const int top = 12 + 20;
  // The first picture starts at the left margin, directly below the title band at y = 32. Its
  // marked corner is therefore expected at (14, 33).
  EXPECT_EQ(at(12, top), 0x111111u);
  EXPECT_EQ(at(14, top + 1), 0x333333u);
  EXPECT_EQ(at(12, 12), 0xABCDEFu);  // where the first title was drawn
  // 12 + 63 + 16 = 91: the column is as wide as the title, not as the 3-pixel picture.
  const int second = 12 + 9 * 7 + 16;
  EXPECT_EQ(at(second, 12), 0xABCDEFu);
  // The bottom right pixel of the 2 by 4 picture. The next one to the right must already be
  // outside it, even though the title above is much wider.
  EXPECT_EQ(at(second + 1, top + 3), 0x222222u);
  EXPECT_NE(at(second + 2, top + 3), 0x222222u);
  // The second title has 30 characters, which gives 91 + 210 + 12 = 313. The height follows the
  // taller picture: 32 + 4 + 12 = 48.
  EXPECT_EQ(sheet.width, second + 30 * 7 + 12);
  EXPECT_EQ(sheet.height, top + 4 + 12);
}

TEST(PreviewTest, PngHoldsThePixelsInTheirColours) {
  // Pixels are 0xRRGGBB. Pure red, green and blue as well as 0x123456 would expose swapped
  // channels, and two rows would expose a wrong row order.
  const WindowPicture p{3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000}};
  const std::string png = authoring::EncodePng(p);
  int w = 0, h = 0, channels = 0;
  // The final 3 asks for three bytes per pixel whatever the file holds. The buffer belongs to
  // stb_image and goes back through stbi_image_free.
  unsigned char* rgb = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                             static_cast<int>(png.size()), &w, &h, &channels, 3);
  ASSERT_NE(rgb, nullptr) << stbi_failure_reason();
  ASSERT_EQ(w, 3);
  ASSERT_EQ(h, 2);
  for (int i = 0; i < 6; ++i) {
    const uint32_t got = (uint32_t(rgb[i * 3]) << 16) | (uint32_t(rgb[i * 3 + 1]) << 8) | rgb[i * 3 + 2];
    EXPECT_EQ(got, p.pixels[size_t(i)]) << "pixel " << i;
  }
  stbi_image_free(rgb);
  // A picture without pixels gives an empty string instead of a PNG.
  EXPECT_TRUE(authoring::EncodePng(WindowPicture{}).empty());
}

// A text that does not fit is told where the disc writes it; the window's
// own captions at the language's line.
struct FitCase {
  const char* name;
  std::string ini;
  const char* component;
  TextCut cut;
  TrapId id;
  // Counted from 1 over all lines of the ini text, section headers included; 0 when no line of the
  // disc decides the text.
  int line;
  const char* key;
  const char* message;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class TextFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitTest, IsToldAtTheLineThatWritesIt) {
  const FitCase& c = GetParam();
  DiscFolder disc;
  disc.Add("disc.ini", c.ini);
  disc.Add("t.avi", "x");
  NotingRenderer renderer;
  // Planted before CheckDisc runs, since the renderer hands it out while the states are being
  // drawn.
  renderer.cutsOf[c.component] = c.cut;
  platform::PosixDiscFileSystem fs(disc.Root());
  const authoring::DiscReport r = authoring::CheckDisc(fs, fs.DriveRoot(), &renderer);
  // These point into r.findings, so r must stay alive and unchanged while they are used.
  std::vector<const authoring::Finding*> told;
  for (const auto& f : r.findings)
    if (authoring::Trap(f.id).name == std::string("text-cut") || authoring::Trap(f.id).name == std::string("design-text-cut"))
      told.push_back(&f);
  // Seen in several states, told once.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0]->id, c.id);
  EXPECT_EQ(told[0]->file, "disc.ini");
  EXPECT_EQ(told[0]->line, c.line);
  EXPECT_EQ(authoring::TrapLabelOf(*told[0]), c.key);
  EXPECT_EQ(authoring::FindingMessage(*told[0]), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, TextFitTest,
    ::testing::Values(
        FitCase{"TrailerWider", "[Autorun]\r\nWithExtras=1\r\n[Extras]\r\nPath1=t.avi\r\nDescr1=Too long\r\n", "LblTr1",
                TextCut{"LblTr1", "Too long", 34, 0}, TrapId::TextCutWider, 5, "Descr1",
                "the caption is 34 pixels wider than its place and is cut"},
        FitCase{"TitleTaller", "[Main]\r\nversion=1.00\r\n[Movie]\r\nTitle=Long\r\n", "LblVideoName",
                TextCut{"LblVideoName", "Long", 0, 9}, TrapId::TextCutTaller, 4, "Title",
                "the caption is 9 pixels taller than its place and is cut"},
        FitCase{"DefaultTitle", "[Options]\r\nLang=English\r\n", "LblVideoName",
                TextCut{"LblVideoName", "TRELVAN MIROVEX AUTORUN", 5, 0}, TrapId::DesignTextCutWider, 2, "Lang",
                "the window's own caption \"TRELVAN MIROVEX AUTORUN\" (the title) is 5 pixels wider than its place and is cut"},
        FitCase{"GreekButton", "[Movie]\r\nTitle=T\r\n[Options]\r\nLang=Greek\r\n", "LblPlay",
                TextCut{"LblPlay", "\xC1\xED\xE1", 3, 0}, TrapId::DesignTextCutWider, 4, "Lang",
                "the window's own caption \"\xC1\xED\xE1\" (the Launch Movie button) is 3 pixels wider than its place and is cut"},
        FitCase{"NoLanguageLine", "[Movie]\r\nTitle=T\r\n", "TabSMain", TextCut{"TabSMain", "Main Menu", 0, 2},
                TrapId::DesignTextCutTaller, 0, "",
                "the window's own caption \"Main Menu\" (the Main Menu page's tab) is 2 pixels taller than its place and is cut"}));

}  // namespace
