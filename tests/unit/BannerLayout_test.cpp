#include "shell/BannerLayout.h"

#include <cstdlib>

#include "PictureFixtures.h"
#include "TestWindow.h"
#include "vcl/Application.h"

using namespace vcl;
using config::LauncherState;
using shell::ApplyBannerLayout;
using shell::ApplyLightLayoutAfterF3;
using shell::ApplyLightLayoutAtStart;
using shell::FrmMain;
using shell::TFrmMain;

namespace {

enum class Content { Jpeg, Bitmap, Folder, Text };

struct Entry {
  std::string path;  // relative to the disc folder unless absolute
  Content content;
  uint32_t rgb = 0;
};

std::string Bytes(Content c, uint32_t rgb) {
  switch (c) {
    case Content::Jpeg: return fixtures::MakeJpeg(8, 8, rgb);
    case Content::Bitmap: return fixtures::MakeBmp24(6, 9, rgb);
    default: return "not a picture";
  }
}

bool Near(uint32_t argb, uint32_t rgb) {
  for (int shift : {0, 8, 16}) {
    int a = (argb >> shift) & 0xFF, b = (rgb >> shift) & 0xFF;
    if (std::abs(a - b) > 8) return false;
  }
  return true;
}

}  // namespace

class BannerLayoutTest : public TestWindow {
 protected:
  void SetUp() override {
    TestWindow::SetUp();
    CreateWindowOnly();
  }
  void Add(const Entry& e) {
    const std::string path = e.path.size() > 1 && e.path[1] == ':' ? e.path : kDiscDir + e.path;
    if (e.content == Content::Folder) fs.AddFolder(path);
    else fs.AddFile(path, Bytes(e.content, e.rgb));
  }
  // As the creation handler and the F3 handler call it: an error goes to the
  // application error box.
  void Banner(const std::string& dir = "") {
    LauncherState().BannerDir = dir;
    Application().Dispatch([] { ApplyBannerLayout(); });
  }
  bool FullLayout() const { return FrmMain->Width() == 425 && FrmMain->ImgBar->Visible(); }
  bool CompactLayout() const { return FrmMain->Width() == 202 && FrmMain->PageControl1->Height() == 270; }
};

// Every value of the four arrangements, reached in the orders a run takes:
// start (banner or not, then maybe the light layout) and F3 (banner layout of
// the new folder, then maybe the light layout after F3).
TEST_F(BannerLayoutTest, ArrangementsSetEveryValueInTheOrdersOfARun) {
  enum Step { BannerHere, BannerWith, BannerWithout, LightAtStart, LightAfterF3 };
  struct Expected {
    int playTop, browseTop, exitTop, panel1Left, barLeft, nameLeft;
    const char* caption;
    bool barShown;
    int pagesLeft, pagesHeight, width, height;
    bool titleBoxesFollowWindow;  // false once the compact layout gave them a colour
  };
  const Expected full{120, 183, 240, 6, 390, 128, "Trelvan Mirovex Autorun", true, 232, 297, 425, 335, true};
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Expected expected;
  };
  const std::vector<Case> cases = {
      {"full", {BannerHere}, full},
      {"compact", {BannerWithout},
       {114, 170, 220, 400, 167, 14, "Trelvan Mirovex Autorun V2", false, 8, 270, 202, 300, false}},
      {"light at start over full", {BannerHere, LightAtStart},
       {114, 170, 220, 400, 170, 8, "Trelvan Mirovex Autorun Light", false, 8, 270, 202, 300, true}},
      {"light at start over compact", {BannerWithout, LightAtStart},
       {114, 170, 220, 400, 170, 8, "Trelvan Mirovex Autorun Light", false, 8, 270, 202, 300, false}},
      {"F3 light into a folder with banner", {BannerWithout, BannerWith, LightAfterF3},
       {120, 183, 240, 400, 170, 8, "Trelvan Mirovex Autorun Light", false, 8, 285, 202, 320, false}},
      {"F3 light into a folder without banner", {BannerHere, BannerWithout, LightAfterF3},
       {114, 170, 220, 400, 170, 8, "Trelvan Mirovex Autorun Light", false, 8, 285, 202, 320, false}},
      {"F3 without HideBanner after a banner folder", {BannerHere, BannerWithout},
       {114, 170, 220, 400, 167, 14, "Trelvan Mirovex Autorun V2", false, 8, 270, 202, 300, false}},
      {"F3 back to full after the light layout", {BannerHere, LightAtStart, BannerWith}, full},
      {"F3 back to full after light after F3", {BannerHere, BannerWith, LightAfterF3, BannerHere}, full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Add({"banner.bmp", Content::Bitmap, 0x00FF00});
    Add({"C:\\WITH\\cover.jpg", Content::Jpeg, 0x0000FF});
    Add({"C:\\WITHOUT\\readme.txt", Content::Text});
    for (Step s : c.steps) {
      switch (s) {
        case BannerHere: Banner(); break;
        case BannerWith: Banner("C:\\WITH\\"); break;
        case BannerWithout: Banner("C:\\WITHOUT\\"); break;
        case LightAtStart: ApplyLightLayoutAtStart(); break;
        case LightAfterF3: ApplyLightLayoutAfterF3(); break;
      }
    }
    EXPECT_TRUE(ErrorBoxTexts().empty());
    const Expected& e = c.expected;
    TFrmMain* f = FrmMain;
    EXPECT_EQ(f->PanelPlay->Top(), e.playTop);
    EXPECT_EQ(f->PanelBrowse->Top(), e.browseTop);
    EXPECT_EQ(f->PanelExit->Top(), e.exitTop);
    EXPECT_EQ(f->Panel1->Left(), e.panel1Left);
    EXPECT_TRUE(f->Panel1->Visible()) << "moved out of the window, never hidden";
    EXPECT_EQ(f->PanelBar->Left(), e.barLeft);
    EXPECT_EQ(f->LblName->Left(), e.nameLeft);
    EXPECT_EQ(f->LblName->Caption(), e.caption);
    EXPECT_EQ(f->ImgBar->Visible(), e.barShown);
    EXPECT_EQ(f->PageControl1->Left(), e.pagesLeft);
    EXPECT_EQ(f->PageControl1->Height(), e.pagesHeight);
    EXPECT_EQ(f->Width(), e.width);
    EXPECT_EQ(f->Height(), e.height);
    EXPECT_EQ(f->Left(), 294) << "the top-left corner stays on the screen";
    EXPECT_EQ(f->Top(), 297);
    // Followers take a later window colour; an own colour does not.
    f->SetColor(RgbColor(1, 2, 3));
    EXPECT_EQ(f->LblVideoName->Color() == RgbColor(1, 2, 3), e.titleBoxesFollowWindow);
    EXPECT_EQ(f->GrBoxName->Color() == RgbColor(1, 2, 3), e.titleBoxesFollowWindow);
  }
}

TEST_F(BannerLayoutTest, CompactLayoutGivesTheTitleBoxesTheWindowsCurrentColour) {
  FrmMain->SetColor(RgbColor(10, 20, 30));
  Banner();
  EXPECT_EQ(FrmMain->LblVideoName->Color(), RgbColor(10, 20, 30));
  EXPECT_EQ(FrmMain->GrBoxName->Color(), RgbColor(10, 20, 30));
  EXPECT_FALSE(FrmMain->LblVideoName->ParentColor());
  EXPECT_FALSE(FrmMain->GrBoxName->ParentColor());
}

// Which file becomes the banner, from the two separate first-match searches.
TEST_F(BannerLayoutTest, BannerSearchTakesTheFirstMatchOfEachPatternAndPrefersJpeg) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;  // in listing order
    std::string bannerDir;
    bool full;
    PictureKind kind;
    uint32_t rgb;  // colour of the picture shown
  };
  const std::vector<Case> cases = {
      {"JPEG beats a bitmap listed before it",
       {{"b.bmp", Content::Bitmap, 0x00FF00}, {"a.jpg", Content::Jpeg, 0xFF0000}}, "", true,
       PictureKind::Jpeg, 0xFF0000},
      {"bitmap alone", {{"a.bmp", Content::Bitmap, 0x00FF00}}, "", true, PictureKind::Bitmap, 0x00FF00},
      {"first of two JPEGs in listing order",
       {{"zz.jpg", Content::Jpeg, 0x0000FF}, {"aa.jpg", Content::Jpeg, 0xFF0000}}, "", true,
       PictureKind::Jpeg, 0x0000FF},
      {"a folder as first JPEG match hides a later JPEG; the bitmap is used",
       {{"x.jpg", Content::Folder}, {"real.jpg", Content::Jpeg, 0xFF0000}, {"b.bmp", Content::Bitmap, 0x00FF00}},
       "", true, PictureKind::Bitmap, 0x00FF00},
      {"a folder as first JPEG match and no bitmap",
       {{"x.jpg", Content::Folder}, {"real.jpg", Content::Jpeg, 0xFF0000}}, "", false, PictureKind::None, 0},
      {"a folder as first bitmap match",
       {{"y.bmp", Content::Folder}, {"z.bmp", Content::Bitmap, 0x00FF00}}, "", false, PictureKind::None, 0},
      {"extensions match without letter case",
       {{"BANNER.JPG", Content::Jpeg, 0xFF0000}}, "", true, PictureKind::Jpeg, 0xFF0000},
      {"other picture extensions are not searched",
       {{"a.jpeg", Content::Jpeg, 0xFF0000}, {"b.png", Content::Bitmap, 0x00FF00}}, "", false,
       PictureKind::None, 0},
      {"no pictures at all", {{"readme.txt", Content::Text}}, "", false, PictureKind::None, 0},
      {"the chosen folder, not the working directory",
       {{"here.jpg", Content::Jpeg, 0xFF0000}, {"C:\\F3\\cover.bmp", Content::Bitmap, 0x00FF00}},
       "C:\\F3\\", true, PictureKind::Bitmap, 0x00FF00},
      {"a chosen folder without banner, though the working directory has one",
       {{"here.jpg", Content::Jpeg, 0xFF0000}, {"C:\\F3\\movie.ini", Content::Text}}, "C:\\F3\\", false,
       PictureKind::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    for (const Entry& e : c.entries) Add(e);
    Banner(c.bannerDir);
    EXPECT_TRUE(ErrorBoxTexts().empty());
    EXPECT_EQ(FullLayout(), c.full);
    EXPECT_EQ(CompactLayout(), !c.full);
    const PicturePtr& pic = FrmMain->ImgBanner->Picture();
    ASSERT_EQ(pic ? pic->Kind : PictureKind::None, c.kind);
    if (pic) EXPECT_TRUE(Near(pic->PixelAt(0, 0), c.rgb)) << std::hex << pic->PixelAt(0, 0);
    // Any picture is stretched into the same box.
    EXPECT_EQ(FrmMain->ImgBanner->Width(), 210);
    EXPECT_EQ(FrmMain->ImgBanner->Height(), 305);
  }
}

// A large banner is decoded for the box it takes on the screen, which grows
// with the window's density: JPEG by DCT scaling in eighths, a bitmap by
// area averaging, never below that box.
TEST_F(BannerLayoutTest, LargeBannerIsDecodedForItsBoxAtTheWindowsDensity) {
  struct Case {
    int dpi;
    const char* name;
    std::string bytes;
    int width, height;
  };
  const std::string jpeg = fixtures::MakeJpeg(1680, 2440, 0x336699);  // eight times the box
  const std::string bitmap = fixtures::MakeBmp24(840, 1220, 0x336699);
  const std::vector<Case> cases = {
      {96, "a.jpg", jpeg, 210, 305},   {120, "a.jpg", jpeg, 420, 610},  // 262.5 x 381: two eighths
      {144, "a.jpg", jpeg, 420, 610},  {192, "a.jpg", jpeg, 420, 610},
      {288, "a.jpg", jpeg, 630, 915},  {96, "a.bmp", bitmap, 210, 305},
      {120, "a.bmp", bitmap, 263, 382}, {144, "a.bmp", bitmap, 316, 458},  // boxes 263 x 381, 315 x 458
      {192, "a.bmp", bitmap, 420, 610},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " dpi, " + c.name);
    TearDown();
    SetUp();
    host.pixelsPerInch = c.dpi;
    fs.AddFile(std::string(kDiscDir) + c.name, c.bytes);
    Banner();
    EXPECT_TRUE(ErrorBoxTexts().empty());
    const PicturePtr& pic = FrmMain->ImgBanner->Picture();
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->Width, c.width);
    EXPECT_EQ(pic->Height, c.height);
    // The component keeps the design's box; only the picture in it is finer.
    EXPECT_EQ(FrmMain->ImgBanner->Width(), 210);
    EXPECT_EQ(FrmMain->ImgBanner->Height(), 305);
  }
}

// A window moved to a monitor of another density after start-up decodes its
// banner again from the file, for the box at the new density; a banner that
// does not show is left alone.
TEST_F(BannerLayoutTest, BannerIsDecodedAgainWhenTheDensityChanges) {
  struct Case {
    const char* name;
    std::string bytes;
    int dpi;
    bool light;
    int width, height;  // of the picture after the change
  };
  const std::string jpeg = fixtures::MakeJpeg(1680, 2440, 0x336699);
  const std::string bitmap = fixtures::MakeBmp24(840, 1220, 0x336699);
  const std::vector<Case> cases = {
      {"a.jpg", jpeg, 192, false, 420, 610},  {"a.bmp", bitmap, 192, false, 420, 610},
      {"a.bmp", bitmap, 144, false, 316, 458}, {"a.jpg", jpeg, 96, false, 210, 305},
      {"a.jpg", jpeg, 192, true, 210, 305},  // the light layout shows no banner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " dpi, " + c.name + (c.light ? ", light" : ""));
    TearDown();
    SetUp();
    fs.AddFile(std::string(kDiscDir) + c.name, c.bytes);
    Banner();
    if (c.light) Application().Dispatch([] { ApplyLightLayoutAtStart(); });
    ASSERT_EQ(FrmMain->ImgBanner->Picture()->Width, 210);
    host.pixelsPerInch = c.dpi;
    FrmMain->OnAfterMonitorDpiChanged(FrmMain);
    EXPECT_TRUE(ErrorBoxTexts().empty());
    EXPECT_EQ(FrmMain->ImgBanner->Picture()->Width, c.width);
    EXPECT_EQ(FrmMain->ImgBanner->Picture()->Height, c.height);
    EXPECT_EQ(FrmMain->ImgBanner->Width(), 210);
  }
}

TEST_F(BannerLayoutTest, CompactLayoutKeepsTheLastBannerPicture) {
  Add({"a.bmp", Content::Bitmap, 0x00FF00});
  Add({"C:\\EMPTY\\x.txt", Content::Text});
  Banner();
  Banner("C:\\EMPTY\\");
  EXPECT_TRUE(CompactLayout());
  ASSERT_TRUE(FrmMain->ImgBanner->Picture());
  EXPECT_TRUE(Near(FrmMain->ImgBanner->Picture()->PixelAt(0, 0), 0x00FF00));
}

// A banner that cannot be decoded: the full layout is already in force, the
// old picture stays, and the decoder's message reaches the error box.
TEST_F(BannerLayoutTest, DamagedBannerLeavesFullLayoutAndOldPicture) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string message;  // expected start of the error box text
  };
  const std::string jpegHead = fixtures::MakeJpeg(8, 8, 0xFF0000).substr(0, 30);
  const std::vector<Case> cases = {
      {"damaged JPEG", {{"a.jpg", jpegHead}}, "JPEG error #"},
      {"damaged bitmap", {{"a.bmp", "BM not really a bitmap"}}, "Bitmap image is not valid."},
      {"damaged JPEG with a good bitmap beside it",
       {{"a.jpg", "garbage"}, {"b.bmp", fixtures::MakeBmp24(4, 4, 0x00FF00)}}, "JPEG error #"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Banner();  // compact first, so the switch to full is visible
    FrmMain->ImgBanner->SetPicture(fixtures::SolidPicture(3, 3, 0x123456));
    for (const auto& [name, bytes] : c.files) AddDiscFile(name, bytes);
    Banner();
    ASSERT_EQ(ErrorBoxTexts().size(), 1u);
    EXPECT_EQ(ErrorBoxTexts()[0].rfind(c.message, 0), 0u) << ErrorBoxTexts()[0];
    EXPECT_TRUE(FullLayout());
    ASSERT_TRUE(FrmMain->ImgBanner->Picture());
    EXPECT_EQ(FrmMain->ImgBanner->Picture()->PixelAt(0, 0), 0xFF123456u);
  }
}

TEST_F(BannerLayoutTest, DamagedBannerAtStartSkipsTheRestOfStartUp) {
  TearDown();
  TestWindow::SetUp();
  AddDiscFile("banner.bmp", "BM broken");
  StartLauncher();
  ASSERT_EQ(ErrorBoxTexts(), std::vector<std::string>{"Bitmap image is not valid."});
  EXPECT_TRUE(FullLayout());
  EXPECT_FALSE(FrmMain->ImgBanner->Picture());
  // The language table comes after the skin; neither ran.
  EXPECT_EQ(FrmMain->GrBoxName->Caption(), "Video Name: ");
}

// The description view is unknown to the layouts: F3 still moves the panels.
TEST_F(BannerLayoutTest, BannerLayoutMovesMenuPanelsWhileTheDescriptionIsOpen) {
  FrmMain->MemoDescr->SetText("A story.");
  FrmMain->ImgDescrLowClick(FrmMain->LblDes);
  ASSERT_EQ(FrmMain->PanelPlay->Top(), 260);
  Banner();
  EXPECT_EQ(FrmMain->PanelPlay->Top(), 114);
  EXPECT_EQ(FrmMain->PanelBrowse->Top(), 170);
  EXPECT_EQ(FrmMain->PanelExit->Top(), 220);
  EXPECT_TRUE(FrmMain->MemoDescr->Visible());
}
