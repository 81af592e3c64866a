/*
 * Checks that a skin's INI file sets the window's colours and pictures, and what remains when a
 * part of it is missing or cannot be decoded. A run stores the skin folder in LauncherState(),
 * loads the skin from there and applies it to FrmMain inside a dispatch, so errors arrive as
 * boxes. The fixture first gives the images pictures of known sizes and puts the window in a
 * hovered state; a later size or colour then tells whether something was kept, replaced, copied or
 * reset. Tables rebuild the fixture for each row with TearDown() and SetUp().
 */
#include "skin/SkinUnit.h"

#include <initializer_list>

#include "PictureFixtures.h"
#include "TestWindow.h"
#include "shell/WindowSettings.h"
#include "vcl/Application.h"

using namespace vcl;
using config::LanguageTexts;
using config::LauncherState;
using shell::ApplySkin;
using shell::FrmMain;
using shell::TFrmMain;

namespace {

// Compares content and not identity, since a copied picture is a separate object. Two images
// without a picture count as equal, one without and one with do not.
bool SamePicture(const TImage* a, const TImage* b) {
  const PicturePtr& x = a->Picture();
  const PicturePtr& y = b->Picture();
  if (!x || !y) return !x && !y;
  return x->Kind == y->Kind && x->Width == y->Width && x->Height == y->Height && x->Pixels == y->Pixels;
}

std::pair<int, int> SizeOf(const TImage* img) {
  // An image without a picture reports 0 by 0, a size that no fixture picture has.
  return img->Picture() ? std::pair{img->Picture()->Width, img->Picture()->Height} : std::pair{0, 0};
}

// The skin keys in the order they are applied, with the image each one fills.
struct PictureKey {
  const char* section;
  const char* key;
  const char* image;
};
// The order matters: SetUp() derives each picture's width from the position, and the error test
// expects entries before the failing one to be loaded and later ones not. Note that the image
// numbers run against the states: PlayImage fills ImgPlay2 and PlayImageClick fills ImgPlay0.
const std::vector<PictureKey> kPictureKeys = {
    {"MainForm", "MainBar", "ImgBar"},
    {"MainForm", "PlayImage", "ImgPlay2"},
    {"MainForm", "PlayImageOver", "ImgPlay1"},
    {"MainForm", "PlayImageClick", "ImgPlay0"},
    {"MainForm", "MovDescrUp1Image", "ImgDescrTop"},
    {"MainForm", "MovDescrUp2Image", "ImgDescrLow"},
    {"MainForm", "MovDescrDownImage", "ImgDescrLowDown"},
    {"Icons", "PlayIcon", "ImgPlayIcon0"},
    {"Icons", "PlayIconOver", "ImgPlayIcon1"},
    {"Icons", "ExitIcon", "ImgExitIcon0"},
    {"Icons", "ExitIconOver", "ImgExitIcon1"},
    {"Icons", "ReadMe", "ImgReadme"},
    {"Icons", "Prog1Icon", "ImgPr1"},
    {"Icons", "Prog2Icon", "ImgPr2"},
};

// The controls that are given the skin's window colour one by one. Panel1 is not among them
// because it follows the window, and PanelPlay keeps its own colour.
const char* const kTwelve[] = {"LblVideoName", "PanelBrowse", "GrBoxName", "PanelBar", "PanelExit", "MemoDescr",
                               "LblTr1",       "LblTr2",      "LblTr3",    "PanReadMe", "PanProg1", "PanProg2"};

constexpr TColor kBefore = RgbColor(1, 2, 3);  // a window colour no skin gives

}  // namespace

class SkinUnitTest : public TestWindow {
 protected:
  // Leaves each test with a window that no skin has touched but that differs visibly from a
  // skinned one. Start-up is not run, so a test calls RunLoadSkin() itself.
  void SetUp() override {
    TestWindow::SetUp();
    CreateWindowOnly();
    TFrmMain* f = FrmMain;
    // Pictures of their own on every image a skin may touch, so that a kept,
    // replaced or copied picture can be told apart.
    // The n-th key's image gets a picture n pixels wide and 1 high.
    for (size_t i = 0; i < kPictureKeys.size(); ++i) {
      // Counting starts at 1, so ImgBar is 1 pixel wide and ImgPr2, the last of fourteen, is 14.
      // The width alone thus identifies a picture that was kept.
      const int n = static_cast<int>(i) + 1;
      Image(kPictureKeys[i].image)->SetPicture(fixtures::SolidPicture(n, 1, 0x010101u * n));
    }
    // These six have no key of their own and are filled by copying the Play pictures. At 2 by 2
    // they differ from the fixture's Play pictures, which are 1 high, so a missing copy shows.
    for (TImage* img : {f->ImgBrowse0, f->ImgBrowse1, f->ImgBrowse2, f->ImgExit0, f->ImgExit1, f->ImgExit2})
      img->SetPicture(fixtures::SolidPicture(2, 2, 0xABCDEF));
    f->SetColor(kBefore);
    // Hover state that a finished run returns to rest.
    f->ImgPlay1->Show();
    f->ImgMinCl->Show();
    f->LblExit->SetFontColor(RgbColor(0, 128, 0));
  }

  // Gives null for a control that is not an image. Callers use the result unchecked, so names in
  // the tables must be those of image controls.
  TImage* Image(const std::string& name) const { return dynamic_cast<TImage*>(FrmMain->FindControl(name)); }
  TControl* Control(const std::string& name) const { return FrmMain->FindControl(name); }

  // The folder travels through LauncherState(), as the lambda captures nothing. An error raised
  // while loading or applying does not reach the test; it is found in ErrorBoxTexts() afterwards.
  void RunLoadSkin(const std::string& skinDir) {
    LauncherState().SkinDir = skinDir;
    Application().Dispatch([] { ApplySkin(skin::LoadSkin(LauncherState().SkinDir)); });
  }

  // The numbers match on both sides: Browse and Exit 0, 1 and 2 hold the content of Play 0, 1 and
  // 2.
  bool CopiesMade() const {
    TFrmMain* f = FrmMain;
    return SamePicture(f->ImgBrowse0, f->ImgPlay0) && SamePicture(f->ImgBrowse1, f->ImgPlay1) &&
           SamePicture(f->ImgBrowse2, f->ImgPlay2) && SamePicture(f->ImgExit0, f->ImgPlay0) &&
           SamePicture(f->ImgExit1, f->ImgPlay1) && SamePicture(f->ImgExit2, f->ImgPlay2);
  }
  // The exact reverse of the hover state made at the end of SetUp().
  bool AtRest() const {
    return !FrmMain->ImgPlay1->Visible() && !FrmMain->ImgMinCl->Visible() &&
           FrmMain->LblExit->Font().Color == clWindowText;
  }
};

TEST_F(SkinUnitTest, WorkedExampleAppliesColoursAndEveryPicture) {
  // Colours are written with blue in the high byte: $00F0E0D0 is blue 240, green 224 and red 208,
  // the same as RgbColor(208, 224, 240) below.
  const std::string ini =
      "[MainForm]\r\nColor=$00F0E0D0\r\nTitleFont=$000000FF\r\nFontOver=0x00008000\r\nMainBar=bar.jpg\r\n"
      "PlayImage=button.bmp\r\nPlayImageOver=button_hot.bmp\r\nPlayImageClick=button_down.bmp\r\n"
      "MovDescrUp1Image=descr_top.bmp\r\nMovDescrUp2Image=descr_low.bmp\r\nMovDescrDownImage=descr_close.bmp\r\n"
      "[Icons]\r\nPlayIcon=play.ico\r\nPlayIconOver=play_hot.ico\r\nExitIcon=exit.bmp\r\nExitIconOver=exit_hot.bmp\r\n"
      "ReadMe=readme.bmp\r\nProg1Icon=setup.bmp\r\nProg2Icon=codec.bmp\r\n";
  struct File {
    const char* name;
    std::string bytes;
    const char* image;
    int w, h;
    PictureKind kind;
  };
  // No two widths are the same, so a picture that lands on the wrong image is noticed. Each size
  // also differs from what SetUp() put there.
  const std::vector<File> files = {
      {"bar.jpg", fixtures::MakeJpeg(40, 17, 0x808080), "ImgBar", 40, 17, PictureKind::Jpeg},
      {"button.bmp", fixtures::MakeBmp24(10, 5, 0xFF0000), "ImgPlay2", 10, 5, PictureKind::Bitmap},
      {"button_hot.bmp", fixtures::MakeBmp24(11, 5, 0x00FF00), "ImgPlay1", 11, 5, PictureKind::Bitmap},
      {"button_down.bmp", fixtures::MakeBmp24(12, 5, 0x0000FF), "ImgPlay0", 12, 5, PictureKind::Bitmap},
      {"descr_top.bmp", fixtures::MakeBmp24(13, 3, 0x111111), "ImgDescrTop", 13, 3, PictureKind::Bitmap},
      {"descr_low.bmp", fixtures::MakeBmp24(14, 3, 0x222222), "ImgDescrLow", 14, 3, PictureKind::Bitmap},
      {"descr_close.bmp", fixtures::MakeBmp24(15, 3, 0x333333), "ImgDescrLowDown", 15, 3, PictureKind::Bitmap},
      {"play.ico", fixtures::MakeIco(16), "ImgPlayIcon0", 16, 16, PictureKind::Icon},
      {"play_hot.ico", fixtures::MakeIco(24), "ImgPlayIcon1", 24, 24, PictureKind::Icon},
      {"exit.bmp", fixtures::MakeBmp24(17, 4, 0x444444), "ImgExitIcon0", 17, 4, PictureKind::Bitmap},
      {"exit_hot.bmp", fixtures::MakeBmp24(18, 4, 0x555555), "ImgExitIcon1", 18, 4, PictureKind::Bitmap},
      {"readme.bmp", fixtures::MakeBmp24(19, 4, 0x666666), "ImgReadme", 19, 4, PictureKind::Bitmap},
      {"setup.bmp", fixtures::MakeBmp24(20, 4, 0x777777), "ImgPr1", 20, 4, PictureKind::Bitmap},
      {"codec.bmp", fixtures::MakeBmp24(21, 4, 0x888888), "ImgPr2", 21, 4, PictureKind::Bitmap},
  };
  // The second pass leaves the memo empty, which keeps the skin from replacing the three
  // description pictures.
  for (bool described : {true, false}) {
    SCOPED_TRACE(described ? "with a movie description" : "without a movie description");
    TearDown();
    SetUp();
    AddDiscFile("Skins\\Blue\\blue.ini", ini);
    for (const File& file : files) AddDiscFile(std::string("Skins\\Blue\\") + file.name, file.bytes);
    if (described) FrmMain->MemoDescr->SetText("A story.");

    RunLoadSkin("Skins\\Blue\\");

    // The streamed text is evaluated only when the check fails, so the first element is not
    // touched while the list is empty.
    ASSERT_TRUE(ErrorBoxTexts().empty()) << ErrorBoxTexts()[0];
    TFrmMain* f = FrmMain;
    const TColor lightBlue = RgbColor(208, 224, 240);
    EXPECT_EQ(f->Color(), lightBlue);
    for (const char* name : kTwelve) EXPECT_EQ(Control(name)->Color(), lightBlue) << name;
    EXPECT_EQ(f->Panel1->Color(), lightBlue) << "follows the window";
    EXPECT_EQ(f->PanelPlay->Color(), clBtnFace);
    for (TLabel* caption : {f->LblPlay, f->LblBrowse, f->LblExit}) EXPECT_EQ(caption->Color(), clDesign);
    EXPECT_EQ(LauncherState().FontOverColor, RgbColor(0, 128, 0));

    for (const File& file : files) {
      // A search held to position 0 is a test for a prefix; it matches ImgDescrTop, ImgDescrLow
      // and ImgDescrLowDown.
      const bool descrPicture = std::string(file.image).rfind("ImgDescr", 0) == 0;
      TImage* img = Image(file.image);
      if (descrPicture && !described) {
        // The fixture's pictures are 1 high and the skin's description pictures 3, so the height
        // tells them apart.
        EXPECT_EQ(SizeOf(img).second, 1) << file.image << " keeps its own picture";
        continue;
      }
      ASSERT_TRUE(img->Picture()) << file.image;
      EXPECT_EQ(img->Picture()->Kind, file.kind) << file.image;
      EXPECT_EQ(SizeOf(img), (std::pair{file.w, file.h})) << file.image;
    }
    EXPECT_TRUE(CopiesMade());
    // CopiesMade() has already compared the content; this compares the pointers, so that a shared
    // picture would not pass as a copy.
    EXPECT_NE(f->ImgBrowse2->Picture(), f->ImgPlay2->Picture()) << "each image has its own copy";
    EXPECT_TRUE(AtRest());
    // The descriptions pictures' visibility is the description's business.
    EXPECT_FALSE(f->ImgDescrTop->Visible());
  }
}

// Situations in which no skin file is read: nothing of the table changes,
// yet the copies to Browse and Exit and the return to rest still happen.
TEST_F(SkinUnitTest, SkinFileSearchAndWhenASkinApplies) {
  struct Case {
    const char* name;
    std::string skinDir;
    std::vector<std::pair<std::string, std::string>> files;  // path (from the disc folder or absolute), content
    std::vector<std::string> folders;
    bool applied;
    TColor window, fontOver;
  };
  // If this skin were read where it should not be, the window would turn red (255 is the low byte)
  // and ImgPlay2 would become 30 by 3 wherever b.bmp lies beside it.
  const std::string redSkin = "[MainForm]\nColor=255\nFontOver=0x00008000\nPlayImage=b.bmp\n";
  const std::string bmp = fixtures::MakeBmp24(30, 3, 0x00FF00);
  // A row without a skin keeps kBefore and a hover colour of 0. A skin that names no FontOver
  // gives blue instead, and one that names no Color gives clDesign, as the root row shows with a
  // description that has no MainForm section.
  const std::vector<Case> cases = {
      {"no disc description: the working directory's INI is no skin", "",
       {{"disc.ini", redSkin}, {"b.bmp", bmp}}, {}, false, kBefore, 0},
      {"skin folder without INI file", "Skins\\Empty\\", {{"Skins\\Empty\\b.bmp", bmp}}, {}, false, kBefore, 0},
      {"skin folder missing", "Skins\\Gone\\", {}, {}, false, kBefore, 0},
      {"first INI entry is a folder", "Skins\\Odd\\", {{"Skins\\Odd\\real.ini", redSkin}, {"Skins\\Odd\\b.bmp", bmp}},
       {"Skins\\Odd\\a.ini"}, false, kBefore, 0},
      {"first of two INI files in listing order", "Skins\\Two\\",
       {{"Skins\\Two\\zz.ini", "[MainForm]\nColor=$00D0E0F0\n"}, {"Skins\\Two\\aa.ini", redSkin}}, {}, true,
       RgbColor(240, 224, 208), RgbColor(0, 0, 255)},
      {"INI name in capitals", "Skins\\Caps\\", {{"Skins\\Caps\\SKIN.INI", "[MainForm]\nColor=$00D0E0F0\n"}}, {},
       true, RgbColor(240, 224, 208), RgbColor(0, 0, 255)},
      {"colour-only skin", "Skins\\Plain\\", {{"Skins\\Plain\\plain.ini", "[MainForm]\nColor=$00D0E0F0\n"}}, {},
       true, RgbColor(240, 224, 208), RgbColor(0, 0, 255)},
      {"root of the drive: the disc description read as skin", "\\",
       {{"C:\\autorun.ini", "[Autorun]\nSkinsPath=\n[Movie]\nTitle=X\n"}}, {}, true, clDesign, RgbColor(0, 0, 255)},
      {"absolute skin folder", "C:\\SKINS\\", {{"C:\\SKINS\\s.ini", "[MainForm]\nColor=$00D0E0F0\n"}}, {}, true,
       RgbColor(240, 224, 208), RgbColor(0, 0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Folders go in before files because the listing order decides: a.ini, the folder, must come
    // ahead of real.ini.
    for (const std::string& folder : c.folders) fs.AddFolder(kDiscDir + folder);
    for (const auto& [path, content] : c.files) {
      // A colon in second place marks a path with a drive letter, which is used as it stands;
      // other paths are put below the disc folder.
      if (path.size() > 1 && path[1] == ':') fs.AddFile(path, content);
      else AddDiscFile(path, content);
    }
    const auto play2 = SizeOf(FrmMain->ImgPlay2);

    RunLoadSkin(c.skinDir);

    EXPECT_TRUE(ErrorBoxTexts().empty());
    EXPECT_EQ(FrmMain->Color(), c.window);
    // Without a skin the panel still has its own clBtnFace, although the window colour was changed
    // in SetUp().
    EXPECT_EQ(FrmMain->PanelBrowse->Color(), c.applied ? c.window : clBtnFace);
    EXPECT_EQ(LauncherState().FontOverColor, c.fontOver);
    EXPECT_EQ(SizeOf(FrmMain->ImgPlay2), play2) << "no picture of the skin named here is loaded";
    EXPECT_TRUE(CopiesMade());
    EXPECT_TRUE(AtRest());
  }
}

TEST_F(SkinUnitTest, ColourValuesInEveryForm) {
  struct Case {
    const char* color;
    const char* fontOver;
    TColor window, hover;
  };
  // One colour is written in several ways: 0xE4DFE0 and 14999520 are the same number, clDesign.
  // 16711680 is 0xFF0000 and so blue, 65280 is 0x00FF00 and green. As 32 bits, -16777201 is
  // 0xFF00000F, whose low byte 0F selects clBtnFace, and -2147483640 is 0x80000008, which gives
  // clWindowText.
  const std::vector<Case> cases = {
      {"$00D0E0F0", "0x00008000", RgbColor(240, 224, 208), RgbColor(0, 128, 0)},
      {"0xE4DFE0", "16711680", clDesign, RgbColor(0, 0, 255)},
      {"14999520", "$FF0000", clDesign, RgbColor(0, 0, 255)},
      {"255", "65280", RgbColor(255, 0, 0), RgbColor(0, 255, 0)},
      {"-16777201", "$80000008", clBtnFace, clWindowText},  // system colours by their low byte
      {"$8000000F", "-2147483640", clBtnFace, clWindowText},
      {"teal", "", clDesign, RgbColor(0, 0, 255)},  // what does not convert takes the default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    TearDown();
    SetUp();
    AddDiscFile("Skin\\s.ini", std::string("[MainForm]\nColor=") + c.color + "\nFontOver=" + c.fontOver + "\n");
    RunLoadSkin("Skin\\");
    EXPECT_EQ(FrmMain->Color(), c.window);
    for (const char* name : kTwelve) EXPECT_EQ(Control(name)->Color(), c.window) << name;
    EXPECT_EQ(LauncherState().FontOverColor, c.hover);
    // The hover colour is what a hovered caption gets.
    FrmMain->ImgExit0MouseMove(FrmMain->LblExit, 0, 1, 1);
    // SetUp() painted this caption in the green that the first row expects, but loading the skin
    // resets it, so the colour must come from the mouse move.
    EXPECT_EQ(FrmMain->LblExit->Font().Color, c.hover);
  }
}

// Pictures of every type through the picture rule, and the files a decoder
// must refuse: the error box shows the decoder's message and the image keeps
// its picture.
TEST_F(SkinUnitTest, PictureRuleLoadsEveryTypeAndReportsBadFiles) {
  // The header claims ten thousand million pixels with only 64 bytes behind it, so the decoder has
  // to refuse on the stated size.
  fixtures::BmpSpec huge;
  huge.width = 100000;
  huge.height = 100000;
  huge.pixels = std::string(64, '\0');
  // Here the width is what must be refused; a negative height would be legal in a bitmap, where it
  // means rows stored from the top.
  fixtures::BmpSpec negative;
  negative.width = -5;
  negative.height = 4;
  negative.pixels = std::string(64, '\0');
  const std::string jpeg = fixtures::MakeJpeg(9, 7, 0x336699);
  struct Case {
    const char* value;  // of MainBar
    const char* file;   // where the bytes lie, in the skin folder ("" for none)
    // May contain NULs. The broken icon therefore passes its length, 13, explicitly: six header
    // bytes and the seven of "garbage"; without it the text would end at the first byte.
    std::string bytes;
    PictureKind kind;     // None: the image keeps its picture
    std::string message;  // expected start of the error box text, "" for none
  };
  // A picture that is missing, unnamed or really a folder is passed over without a box. An unknown
  // extension is reported as the skin spelled it, ".Png" included, and a name without one gives
  // "(.)". For known extensions the content is what fails.
  const std::vector<Case> cases = {
      {"bar.bmp", "bar.bmp", fixtures::MakeBmp24(9, 7, 0x336699), PictureKind::Bitmap, ""},
      {"BAR.BMP", "BAR.BMP", fixtures::MakeBmp24(9, 7, 0x336699), PictureKind::Bitmap, ""},
      {"bar.jpg", "bar.jpg", jpeg, PictureKind::Jpeg, ""},
      {"Bar.JPEG", "Bar.JPEG", jpeg, PictureKind::Jpeg, ""},
      {"bar.ico", "bar.ico", fixtures::MakeIco(16), PictureKind::Icon, ""},
      {"bar.wmf", "bar.wmf", fixtures::MakeWmf(true), PictureKind::Metafile, ""},
      {"plain.wmf", "plain.wmf", fixtures::MakeWmf(false), PictureKind::Metafile, ""},
      {"bar.emf", "bar.emf", fixtures::MakeEmf(), PictureKind::EnhMetafile, ""},
      {"..\\shared.bmp", "..\\shared.bmp", fixtures::MakeBmp24(9, 7, 0x336699), PictureKind::Bitmap, ""},
      {"missing.bmp", "", "", PictureKind::None, ""},
      {"", "", "", PictureKind::None, ""},
      {"sub.bmp", "sub.bmp\\x.txt", "a folder named like a picture", PictureKind::None, ""},
      {"bar.png", "bar.png", "\x89PNG", PictureKind::None, "Unknown picture file extension (.png)"},
      {"bar.Png", "bar.Png", "\x89PNG", PictureKind::None, "Unknown picture file extension (.Png)"},
      {"bar", "bar", "BM", PictureKind::None, "Unknown picture file extension (.)"},
      {"bar.bmp", "bar.bmp", "BM garbage", PictureKind::None, "Bitmap image is not valid."},
      {"bar.bmp", "bar.bmp", "", PictureKind::None, "Bitmap image is not valid."},
      {"bar.bmp", "bar.bmp", fixtures::MakeBmp(huge), PictureKind::None, "Bitmap image is not valid."},
      {"bar.bmp", "bar.bmp", fixtures::MakeBmp(negative), PictureKind::None, "Bitmap image is not valid."},
      {"bar.bmp", "bar.bmp", fixtures::MakeBmp24(9, 7, 0).substr(0, 40), PictureKind::None,
       "Bitmap image is not valid."},
      {"bar.jpg", "bar.jpg", jpeg.substr(0, 20), PictureKind::None, "JPEG error #"},
      {"bar.jpg", "bar.jpg", "not a jpeg at all", PictureKind::None, "JPEG error #"},
      {"bar.ico", "bar.ico", std::string("\0\0\1\0\1\0garbage", 13), PictureKind::None, "Icon image is not valid."},
      {"bar.ico", "bar.ico", fixtures::MakeIco(16).substr(0, 30), PictureKind::None, "Icon image is not valid."},
      {"bar.wmf", "bar.wmf", "garbage that is no metafile", PictureKind::None, "Metafile is not valid."},
      {"bar.emf", "bar.emf", fixtures::MakeEmf().substr(0, 50), PictureKind::None, "Metafile is not valid."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " / " + c.message);
    TearDown();
    SetUp();
    AddDiscFile("Skin\\s.ini", std::string("[MainForm]\nMainBar=") + c.value + "\n");
    if (*c.file) AddDiscFile(std::string("Skin\\") + c.file, c.bytes);
    // The fixture's picture for ImgBar, 1 by 1, so a decoded picture is recognised by its size
    // alone.
    const auto before = SizeOf(FrmMain->ImgBar);

    RunLoadSkin("Skin\\");

    const std::vector<std::string> boxes = ErrorBoxTexts();
    if (c.message.empty()) {
      EXPECT_TRUE(boxes.empty()) << boxes[0];
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      // A message ending in # is compared as a beginning only, because an error number follows it.
      // Reading the last character is allowed here since the empty message was handled above.
      if (c.message.back() == '#') EXPECT_EQ(boxes[0].rfind(c.message, 0), 0u) << boxes[0];
      else EXPECT_EQ(boxes[0], c.message);
    }
    if (c.kind == PictureKind::None) {
      EXPECT_EQ(SizeOf(FrmMain->ImgBar), before);
      // The fixture's picture is a bitmap, so this kind together with the old size means that the
      // failed load left it in place.
      EXPECT_EQ(FrmMain->ImgBar->Picture()->Kind, PictureKind::Bitmap);
    } else {
      ASSERT_TRUE(FrmMain->ImgBar->Picture());
      EXPECT_EQ(FrmMain->ImgBar->Picture()->Kind, c.kind);
      EXPECT_NE(SizeOf(FrmMain->ImgBar), before);
    }
  }
}

// A picture that fails ends the run where it stands: what came before stays,
// nothing after it happens (not even the copies and the return to rest).
TEST_F(SkinUnitTest, PictureErrorEndsTheRunAtThatKey) {
  // Each key in turn gets the bad file while the other thirteen get good ones, so the run is
  // stopped once at each position.
  for (size_t failing = 0; failing < kPictureKeys.size(); ++failing) {
    SCOPED_TRACE(kPictureKeys[failing].key);
    TearDown();
    SetUp();
    // Without a description the three description pictures would not be loaded, and a bad file at
    // their keys would raise no error.
    FrmMain->MemoDescr->SetText("A story.");
    std::string ini = "[MainForm]\nColor=$00D0E0F0\nFontOver=0x00008000\n";
    std::string section = "MainForm";
    for (size_t i = 0; i < kPictureKeys.size(); ++i) {
      const PictureKey& k = kPictureKeys[i];
      // The MainForm header is already written, so a new header is added only where the section
      // changes: once, before PlayIcon. The assignment inside the expression records the section
      // just opened.
      if (k.section != section) ini += std::string("[") + (section = k.section) + "]\n";
      // The name alone causes the failure, as the bytes written for bad.png are a valid bitmap.
      const std::string file = i == failing ? "bad.png" : std::string(k.key) + ".bmp";
      ini += std::string(k.key) + "=" + file + "\n";
      // Width 40 lies well above the fixture's 1 to 14, so one look at the width separates loaded
      // from kept.
      AddDiscFile("Skin\\" + file, fixtures::MakeBmp24(40, 2 + static_cast<int>(i), 0x00FF00));
    }
    AddDiscFile("Skin\\s.ini", ini);
    // A marker colour, so it can be seen whether the run got as far as colouring the controls.
    FrmMain->LblVideoName->SetColor(RgbColor(9, 9, 9));

    RunLoadSkin("Skin\\");

    EXPECT_EQ(ErrorBoxTexts(), std::vector<std::string>{"Unknown picture file extension (.png)"});
    // The window and hover colours hold even when the very first picture fails, so they are set
    // before any picture is loaded.
    EXPECT_EQ(FrmMain->Color(), RgbColor(240, 224, 208));
    EXPECT_EQ(LauncherState().FontOverColor, RgbColor(0, 128, 0));
    // The colour run comes right after the title bar picture.
    EXPECT_EQ(FrmMain->LblVideoName->Color(), failing == 0 ? RgbColor(9, 9, 9) : RgbColor(240, 224, 208));
    EXPECT_EQ(FrmMain->PanelBrowse->Color(), failing == 0 ? clBtnFace : RgbColor(240, 224, 208));
    for (size_t i = 0; i < kPictureKeys.size(); ++i) {
      const int width = SizeOf(Image(kPictureKeys[i].image)).first;
      // With failing at 2, ImgBar and ImgPlay2 are 40 wide, while ImgPlay1 and ImgPlay0 still have
      // their 3 and 4.
      EXPECT_EQ(width, i < failing ? 40 : static_cast<int>(i) + 1) << kPictureKeys[i].image;
    }
    EXPECT_EQ(SizeOf(FrmMain->ImgBrowse2), (std::pair{2, 2})) << "no copies";
    EXPECT_EQ(SizeOf(FrmMain->ImgExit0), (std::pair{2, 2}));
    EXPECT_FALSE(AtRest());
  }
}

// Everything that start-up would have done after the skin is missing: the
// readme, the language, the description tab, the light layout, the tab rules
// and the auto-play; the tabs keep what the disc description's flags gave.
TEST_F(SkinUnitTest, PictureErrorAtStartUpSkipsTheRestOfStartUp) {
  // Takes down the fixture's bare window and repeats only the base set-up, because StartLauncher()
  // runs the whole start-up itself and the fixture's pictures would be in the way.
  TearDown();
  TestWindow::SetUp();
  AddDiscFile("disc.ini",
              "[Autorun]\nSkinsPath=Skins\\Blue\nHideBanner=1\nAutoPlay=1\nWithExtras=1\nWithPrograms=0\n"
              "MovieDescription=A story\n[Movie]\nTitle=Blue\n[Extras]\nDescr1=One\nPath1=a.avi\n");
  // The trailer and the readme really exist, so their controls staying hidden below is due to the
  // interrupted start-up and not to missing files.
  AddDiscFile("a.avi");
  AddDiscFile("readme.txt");
  AddDiscFile("Skins\\Blue\\blue.ini", "[MainForm]\nColor=$00F0E0D0\nMainBar=bar.png\n");
  AddDiscFile("Skins\\Blue\\bar.png", "\x89PNG");
  StartLauncher();
  EXPECT_EQ(ErrorBoxTexts(), std::vector<std::string>{"Unknown picture file extension (.png)"});
  EXPECT_EQ(FrmMain->Color(), RgbColor(208, 224, 240));
  EXPECT_EQ(FrmMain->GrBoxName->Caption(), "Video Name: ") << "the language table comes later";
  EXPECT_EQ(LanguageTexts().MsgCaution, "");
  EXPECT_EQ(LanguageTexts().Language, "") << "no table was applied";
  EXPECT_EQ(LauncherState().ReadmeName, "");
  EXPECT_FALSE(FrmMain->ImgDescrLow->Visible());
  EXPECT_FALSE(FrmMain->LblDes->Visible());
  EXPECT_EQ(FrmMain->PageControl1->Height(), 270) << "compact, not light";
  EXPECT_EQ(FrmMain->LblName->Caption(), "Trelvan Mirovex Autorun V2");
  // The tabs follow WithExtras=1 and WithPrograms=0 from the description, which was applied before
  // the skin was loaded.
  EXPECT_TRUE(FrmMain->TabSExtras->TabVisible());
  EXPECT_FALSE(FrmMain->TabSProgs->TabVisible());
  EXPECT_FALSE(FrmMain->LblTr1->Visible());
  EXPECT_FALSE(FrmMain->PanReadMe->Visible());
  // AutoPlay=1 is set in the description, but the step that would start the timer is never
  // reached.
  EXPECT_FALSE(FrmMain->Timer1->Enabled());
  EXPECT_FALSE(FrmMain->ImgClock->Visible());
}

// After F3 a second skin sets every colour again, but only the pictures it
// names; the rest keep the first skin's.
TEST_F(SkinUnitTest, SecondSkinResetsColoursButKeepsEarlierPictures) {
  AddDiscFile("A\\a.ini",
              "[MainForm]\nColor=255\nFontOver=0x00008000\nPlayImage=a.bmp\nPlayImageOver=a_hot.bmp\n");
  AddDiscFile("A\\a.bmp", fixtures::MakeBmp24(31, 3, 0xFF0000));
  AddDiscFile("A\\a_hot.bmp", fixtures::MakeBmp24(32, 3, 0xFF0000));
  // Names no colours, one picture that does not exist and one that does, so the three possible
  // outcomes of a second skin show up in a single run.
  AddDiscFile("B\\b.ini", "[MainForm]\nPlayImage=missing.bmp\nPlayImageOver=b_hot.bmp\n");
  AddDiscFile("B\\b_hot.bmp", fixtures::MakeBmp24(33, 3, 0x0000FF));

  RunLoadSkin("A\\");
  ASSERT_EQ(LauncherState().FontOverColor, RgbColor(0, 128, 0));
  RunLoadSkin("B\\");

  EXPECT_TRUE(ErrorBoxTexts().empty());
  EXPECT_EQ(FrmMain->Color(), clDesign);
  EXPECT_EQ(FrmMain->PanelExit->Color(), clDesign);
  EXPECT_EQ(LauncherState().FontOverColor, RgbColor(0, 0, 255));
  // The missing file leaves the first skin's 31 in place without a box, while the hover picture
  // goes from 32 to 33.
  EXPECT_EQ(SizeOf(FrmMain->ImgPlay2).first, 31);
  EXPECT_EQ(SizeOf(FrmMain->ImgPlay1).first, 33);
  // The copies are made again on the second run from whatever Play holds then, so they mix both
  // skins in the same way.
  EXPECT_EQ(SizeOf(FrmMain->ImgBrowse2).first, 31);
  EXPECT_EQ(SizeOf(FrmMain->ImgExit1).first, 33);
}
