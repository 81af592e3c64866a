#include "PictureFixtures.h"
#include "TestWindow.h"
#include "playback/KeyCommands.h"
#include "shell/WindowSettings.h"

#include "shell/Trelvan_Mirovex_Autorun.h"

#include "vcl/Application.h"

#include <cstdlib>
#include <set>
#include <type_traits>
#include <variant>

using config::LanguageTexts;
using config::LauncherState;
using config::TLauncherState;
using shell::ApplyEnglishTexts;
using shell::DesignOf;
using shell::FrmMain;
using shell::TComponentDesign;
using shell::TFrmMain;
using shell::TLauncher;
using shell::WindowDesign;
using shell::kApplicationTitle;

namespace {

using AutorunUnit1Test = TestWindow;

TEST_F(AutorunUnit1Test, WindowAsDesigned) {
  CreateWindowOnly();
  EXPECT_EQ(FrmMain->ComponentCount(), 61u);
  EXPECT_EQ(FrmMain->Caption(), "Trelvan Mirovex Autorun");
  EXPECT_EQ(FrmMain->Left(), 294);
  EXPECT_EQ(FrmMain->Top(), 297);
  EXPECT_EQ(FrmMain->Width(), 425);
  EXPECT_EQ(FrmMain->Height(), 335);
  EXPECT_EQ(FrmMain->Color(), 14999520);
  EXPECT_TRUE(FrmMain->KeyPreview);

  // name, parent, left, top, width, height, visible
  struct Case { const char* name; const char* parent; int l, t, w, h; bool visible; };
  const Case cases[] = {
      {"ImgBar", "FrmMain", 0, 0, 425, 17, true},
      {"PageControl1", "FrmMain", 232, 24, 193, 297, true},
      {"Panel1", "FrmMain", 6, 24, 217, 313, true},
      {"PanelBar", "FrmMain", 390, 0, 33, 17, true},
      {"ImgBanner", "Panel1", 2, 0, 210, 305, true},
      {"ImgClose", "PanelBar", 18, 3, 13, 13, true},
      {"ImgMinOver", "PanelBar", 3, 3, 13, 13, false},
      {"ImgCloseCl", "PanelBar", 18, 3, 13, 13, false},
      {"ImgDescrLowDown", "TabSMain", 56, 240, 60, 14, false},
      {"MemoDescr", "TabSMain", 8, 104, 153, 137, false},
      {"GrBoxName", "TabSMain", 8, 8, 150, 89, true},
      {"LblVideoName", "GrBoxName", 7, 16, 138, 65, true},
      {"ImgDescrTop", "GrBoxName", 48, 79, 61, 11, false},
      {"ImgClock", "GrBoxName", 128, 8, 17, 17, false},
      {"PanelPlay", "TabSMain", 32, 120, 105, 49, true},
      {"ImgPlay2", "PanelPlay", 0, 0, 105, 49, true},
      {"ImgPlay0", "PanelPlay", 0, 0, 105, 49, false},
      {"PanelBrowse", "TabSMain", 32, 183, 113, 41, true},
      {"LblBrowse", "PanelBrowse", 8, 8, 89, 25, true},
      {"PanelExit", "TabSMain", 32, 240, 121, 33, true},
      {"LblExit", "PanelExit", 24, 7, 57, 17, true},
      {"LblTr1", "TabSExtras", 8, 56, 137, 57, false},
      {"LblExtras", "TabSExtras", 8, 8, 153, 33, true},
      {"LblTr3", "TabSExtras", 8, 208, 137, 57, false},
      {"LblProg2Descr", "TabSProgs", 8, 200, 145, 81, false},
      {"PanReadMe", "TabSProgs", 8, 16, 145, 25, false},
      {"PanProg2", "TabSProgs", 8, 176, 145, 25, false},
  };
  for (const Case& c : cases) {
    vcl::TControl* ctl = FrmMain->FindControl(c.name);
    ASSERT_NE(ctl, nullptr) << c.name;
    EXPECT_EQ(ctl->Parent()->Name, c.parent) << c.name;
    EXPECT_EQ(ctl->Left(), c.l) << c.name;
    EXPECT_EQ(ctl->Top(), c.t) << c.name;
    EXPECT_EQ(ctl->Width(), c.w) << c.name;
    EXPECT_EQ(ctl->Height(), c.h) << c.name;
    EXPECT_EQ(ctl->Visible(), c.visible) << c.name;
  }
  EXPECT_EQ(FrmMain->PageControl1->ActivePage(), FrmMain->TabSMain);
  EXPECT_EQ(FrmMain->Timer1->Interval(), 2000u);
  EXPECT_EQ(FrmMain->Timer2->Interval(), 1500u);
  EXPECT_EQ(FrmMain->Timer3->Interval(), 500u);
  EXPECT_FALSE(FrmMain->Timer1->Enabled() || FrmMain->Timer2->Enabled() || FrmMain->Timer3->Enabled());
  EXPECT_EQ(FrmMain->DlgOpen->FilterIndex, 1);
  EXPECT_EQ(FrmMain->DlgOpen->Filter,
            "Mirovex Ini/Mvi Files (*.ini/*.mvi)|*.ini;*.mvi|Video Files|*.divx;*.avi;*.asf;*.asx;*.dat;*.m2v;"
            "*.mpg;*.mpeg;*.ogm;*.wma;*.wmv;*.vob;*.rm;*.ram;*.rmvb;*.rpx;*.smi;*.smil;*.mov;*.qt");
}

// The design table is what CreateComponents builds: one component per row,
// of the row's class, under the row's parent, at the row's place.
TEST_F(AutorunUnit1Test, EveryDesignRowIsOneComponentAsDesigned) {
  CreateWindowOnly();
  const auto& design = WindowDesign();
  // The first row is the window itself, the others its components.
  ASSERT_FALSE(design.empty());
  const TComponentDesign& window = design.front();
  EXPECT_TRUE(std::holds_alternative<std::monostate>(window.Slot));
  EXPECT_EQ(&DesignOf("FrmMain"), &window);
  EXPECT_EQ(window.Parent, nullptr);
  EXPECT_EQ(FrmMain->Left(), window.Left);
  EXPECT_EQ(FrmMain->Top(), window.Top);
  EXPECT_EQ(FrmMain->Width(), window.Width);
  EXPECT_EQ(FrmMain->Height(), window.Height);
  EXPECT_EQ(design.size() - 1, FrmMain->ComponentCount());
  std::set<std::string> names{window.Name};
  for (size_t i = 1; i < design.size(); ++i) {
    const TComponentDesign& d = design[i];
    SCOPED_TRACE(d.Name);
    EXPECT_TRUE(names.insert(d.Name).second) << "twice in the table";
    EXPECT_EQ(&DesignOf(d.Name), &d);
    ASSERT_FALSE(std::holds_alternative<std::monostate>(d.Slot)) << "only the first row is the window";
    std::visit(
        [&](auto field) {
          if constexpr (!std::is_same_v<decltype(field), std::monostate>) {
            auto* made = FrmMain->*field;
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->Name, d.Name);
            using T = std::remove_pointer_t<decltype(made)>;
            if constexpr (std::is_base_of_v<vcl::TControl, T>) {
              EXPECT_EQ(FrmMain->FindControl(d.Name), made);
              EXPECT_EQ(made->Parent()->Name, d.Parent ? d.Parent : "FrmMain");
              if constexpr (!std::is_same_v<T, vcl::TTabSheet>) {
                EXPECT_EQ(made->Left(), d.Left);
                EXPECT_EQ(made->Top(), d.Top);
                EXPECT_EQ(made->Visible(), d.Visible);
                // An auto-size label and a picture loaded into an auto-size image take their own size.
                if (!d.AutoSize) {
                  EXPECT_EQ(made->Width(), d.Width);
                  EXPECT_EQ(made->Height(), d.Height);
                }
              }
              EXPECT_EQ(made->Cursor, d.Cursor);
              EXPECT_EQ(static_cast<bool>(made->OnClick), d.OnClick != nullptr);
              EXPECT_EQ(static_cast<bool>(made->OnMouseDown), d.OnMouseDown != nullptr);
              EXPECT_EQ(static_cast<bool>(made->OnMouseMove), d.OnMouseMove != nullptr);
            } else if constexpr (std::is_same_v<T, vcl::TTimer>) {
              EXPECT_EQ(made->Interval(), d.Interval);
              EXPECT_FALSE(made->Enabled());
              EXPECT_TRUE(static_cast<bool>(made->OnTimer));
            }
          }
        },
        d.Slot);
  }
}

TEST_F(AutorunUnit1Test, StackingOrderWithinEachButton) {
  CreateWindowOnly();
  auto names = [](const vcl::TWinControl* p) {
    std::vector<std::string> n;
    for (auto* c : p->Controls()) n.push_back(c->Name);
    return n;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(FrmMain->PanelPlay), (V{"ImgPlay2", "ImgPlay1", "ImgPlay0", "LblPlay", "ImgPlayIcon0", "ImgPlayIcon1"}));
  EXPECT_EQ(names(FrmMain->PanelBrowse), (V{"ImgBrowse2", "ImgBrowse1", "ImgBrowse0", "LblBrowse"}));
  EXPECT_EQ(names(FrmMain->PanelExit), (V{"ImgExit2", "ImgExit0", "ImgExit1", "LblExit", "ImgExitIcon0", "ImgExitIcon1"}));
  EXPECT_EQ(names(FrmMain->PanelBar), (V{"ImgClose", "ImgMin", "ImgMinOver", "ImgMinCl", "ImgCloseOver", "ImgCloseCl"}));
}

// TabSMain alone has an inner border of 1 pixel: its components lie one
// pixel right and down of the same place on the other pages. Routing and
// painting both go by FormLeft/FormTop, so a point inside GrBoxName's corner
// reaches it and the border row above it does not.
TEST_F(AutorunUnit1Test, MainMenuPageHasItsInnerBorder) {
  CreateWindowOnly();
  auto* grBox = FrmMain->GrBoxName;   // 8, 8 on TabSMain
  auto* extras = FrmMain->LblExtras;  // 8, 8 on TabSExtras
  auto* readme = FrmMain->PanReadMe;  // 8, 16 on TabSProgs
  EXPECT_EQ(grBox->FormLeft(), extras->FormLeft() + 1);
  EXPECT_EQ(grBox->FormTop(), extras->FormTop() + 1);
  EXPECT_EQ(readme->FormLeft(), extras->FormLeft());
  EXPECT_EQ(readme->FormTop(), extras->FormTop() + 8);
  // The page itself starts at the page control's 4-pixel border (232 + 4, 24 + 4).
  EXPECT_EQ(extras->FormLeft(), 232 + 4 + 8);
  EXPECT_EQ(extras->FormTop(), 24 + 4 + 8);
  EXPECT_EQ(FrmMain->ImgPlay2->FormLeft(), 232 + 4 + 1 + 32);
  EXPECT_EQ(FrmMain->ImgPlay2->FormTop(), 24 + 4 + 1 + 120);

  vcl::TPointerRouter router(FrmMain);
  EXPECT_EQ(router.ControlAt(232 + 4 + 1 + 32, 24 + 4 + 1 + 120), FrmMain->ImgPlay2);
  EXPECT_EQ(router.ControlAt(232 + 4 + 32, 24 + 4 + 120), FrmMain->TabSMain);
}

// What the pointer meets over each part of the window: the component the
// routing finds there, its pointer shape and the hint it shows.
TEST_F(AutorunUnit1Test, PointerShapesAndHintsWhereThePointerIs) {
  CreateWindowOnly();
  ApplyEnglishTexts();
  // Everything that may show, shown (in the full layout of the design).
  for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
           FrmMain->ImgClock, FrmMain->ImgDescrTop, FrmMain->LblDes, FrmMain->ImgDescrLow, FrmMain->LblTr1,
           FrmMain->PanReadMe, FrmMain->PanProg1, FrmMain->PanProg2})
    c->Show();
  struct Case {
    vcl::TTabSheet* page;
    vcl::TControl* at;  // the pointer on its centre
    vcl::TCursor cursor;
    const char* hint;  // shown over it; empty: none
  };
  using vcl::crArrow;
  using vcl::crDefault;
  using vcl::crHandPoint;
  TFrmMain* f = FrmMain;
  const Case cases[] = {
      {f->TabSMain, f->ImgBanner, crDefault, "Trelvan Mirovex Autorun v2.0 RC2"},
      {f->TabSMain, f->ImgClock, crDefault, "Stop the clock!"},
      {f->TabSMain, f->LblDes, crHandPoint, ""},
      {f->TabSMain, f->ImgDescrLow, crHandPoint, ""},
      {f->TabSMain, f->LblVideoName, crDefault, ""},
      {f->TabSMain, f->ImgBar, crDefault, ""},
      {f->TabSExtras, f->LblTr1, crHandPoint, ""},
      {f->TabSExtras, f->LblExtras, crDefault, ""},
      {f->TabSProgs, f->LblReadme, crHandPoint, ""},
      {f->TabSProgs, f->ImgReadme, crHandPoint, ""},
      {f->TabSProgs, f->PanReadMe, crHandPoint, ""},
      {f->TabSProgs, f->ImgPr1, crHandPoint, ""},
      {f->TabSProgs, f->LblProg1Name, crHandPoint, ""},
      {f->TabSProgs, f->ImgPr2, crHandPoint, ""},
      {f->TabSProgs, f->LblProg2Name, crHandPoint, ""},
  };
  vcl::TPointerRouter router(FrmMain);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at->Name);
    f->PageControl1->SetActivePage(c.page);
    // A point of the component that no later one covers: its centre, or
    // beside the label that lies on it.
    int x = CenterX(c.at), y = CenterY(c.at);
    if (c.at == f->PanReadMe) x = c.at->FormLeft() + 19;  // between its picture and its label
    if (c.at == f->ImgBar) x = 20;
    vcl::TControl* under = router.ControlAt(x, y);
    ASSERT_EQ(under, c.at);
    EXPECT_EQ(under->Cursor, c.cursor);
    EXPECT_EQ(under->ShowHint ? under->Hint : std::string(), c.hint);
  }

  // The description view: the text under the arrow, not the text cursor; the
  // close tab under the hand.
  f->PageControl1->SetActivePage(f->TabSMain);
  f->MemoDescr->SetText("A description.");
  f->ImgDescrLowClick(f->LblDes);
  EXPECT_EQ(router.ControlAt(CenterX(f->MemoDescr), CenterY(f->MemoDescr))->Cursor, crArrow);
  vcl::TControl* tab = router.ControlAt(CenterX(f->ImgDescrLowDown), CenterY(f->ImgDescrLowDown));
  EXPECT_EQ(tab, f->ImgDescrLowDown);
  EXPECT_EQ(tab->Cursor, crHandPoint);
}

TEST_F(AutorunUnit1Test, FontsAndColoursFollowTheirParents) {
  CreateWindowOnly();
  EXPECT_EQ(FrmMain->TabSMain->Color(), vcl::clDesign);
  EXPECT_EQ(FrmMain->GrBoxName->Color(), vcl::clDesign);
  EXPECT_EQ(FrmMain->LblVideoName->Color(), vcl::clDesign);
  EXPECT_EQ(FrmMain->PanelBar->Color(), vcl::clBtnFace);
  EXPECT_EQ(FrmMain->LblName->Color(), vcl::clActiveBorder);
  EXPECT_EQ(FrmMain->LblVideoName->Font().Name, "Comic Sans MS");
  EXPECT_EQ(FrmMain->LblVideoName->Font().Color, vcl::clRed);
  EXPECT_EQ(FrmMain->LblProg1Name->Font().Name, "Times New Roman");  // follows TabSProgs
  EXPECT_EQ(FrmMain->LblDes->Font().Height, -8);
  EXPECT_EQ(FrmMain->LblExtras->Font().Style, vcl::fsBold | vcl::fsItalic);

  // A new window colour reaches the followers, not the components with their own.
  FrmMain->SetColor(vcl::RgbColor(10, 20, 30));
  EXPECT_EQ(FrmMain->GrBoxName->Color(), vcl::RgbColor(10, 20, 30));
  EXPECT_EQ(FrmMain->LblVideoName->Color(), vcl::RgbColor(10, 20, 30));
  EXPECT_EQ(FrmMain->Panel1->Color(), vcl::RgbColor(10, 20, 30));
  EXPECT_EQ(FrmMain->LblPlay->Color(), vcl::clDesign);
  EXPECT_EQ(FrmMain->MemoDescr->Color(), vcl::clDesign);
  // Giving a follower its own colour ends the following.
  FrmMain->GrBoxName->SetColor(vcl::RgbColor(1, 2, 3));
  FrmMain->SetColor(vcl::clDesign);
  EXPECT_EQ(FrmMain->GrBoxName->Color(), vcl::RgbColor(1, 2, 3));
  EXPECT_EQ(FrmMain->LblVideoName->Color(), vcl::RgbColor(1, 2, 3));
}

// Auto-size labels take their text's size from a fixed left edge (the "&"
// of an accelerator is not measured); fixed-size labels keep their boxes.
TEST_F(AutorunUnit1Test, LabelsSizeToTheirTextOrKeepTheirBox) {
  CreateWindowOnly();
  struct Case { const char* name; bool autoSize; int left, top, width, height; };
  const Case cases[] = {
      {"LblName", true, 128, 2, 0, 0},       {"LblDes", true, 54, 80, 0, 0},
      {"LblPlay", true, 13, 22, 0, 0},       {"LblReadme", true, 24, 4, 0, 0},
      {"LblProg1Name", true, 24, 4, 0, 0},   {"LblProg2Name", true, 32, 4, 0, 0},
      {"LblVideoName", false, 7, 16, 138, 65}, {"LblBrowse", false, 8, 8, 89, 25},
      {"LblExit", false, 24, 7, 57, 17},     {"LblExtras", false, 8, 8, 153, 33},
      {"LblTr2", false, 8, 136, 137, 49},    {"LblProg1Descr", false, 8, 96, 145, 73},
  };
  for (const Case& c : cases) {
    auto* lbl = dynamic_cast<vcl::TLabel*>(FrmMain->FindControl(c.name));
    ASSERT_NE(lbl, nullptr) << c.name;
    for (const char* caption : {"A much longer caption than designed", "&Hi"}) {
      lbl->SetCaption(caption);
      EXPECT_EQ(lbl->Left(), c.left) << c.name;
      EXPECT_EQ(lbl->Top(), c.top) << c.name;
      if (c.autoSize) {
        const platform::TextSize want =
            host.MeasureText(lbl->Font().Description(), vcl::StripAccelerators(caption, nullptr));
        EXPECT_EQ(lbl->Width(), want.cx) << c.name << " / " << caption;
        EXPECT_EQ(lbl->Height(), want.cy) << c.name << " / " << caption;
      } else {
        EXPECT_EQ(lbl->Width(), c.width) << c.name;
        EXPECT_EQ(lbl->Height(), c.height) << c.name;
      }
    }
  }
}

TEST_F(AutorunUnit1Test, NoDiscDescription) {
  StartLauncher();
  EXPECT_EQ(LauncherState().LauncherDir, "C:\\DISC\\");
  EXPECT_EQ(LauncherState().Lang, "");
  EXPECT_EQ(LauncherState().SkinDir, "");
  EXPECT_EQ(FrmMain->LblVideoName->Caption(), "TRELVAN MIROVEX AUTORUN V2");
  EXPECT_EQ(LanguageTexts().MsgCaution, "Caution!");  // English
  EXPECT_FALSE(FrmMain->ImgDescrTop->Visible());
  EXPECT_FALSE(FrmMain->TabSExtras->TabVisible());
  EXPECT_FALSE(FrmMain->TabSProgs->TabVisible());
  EXPECT_FALSE(FrmMain->ImgClock->Visible());
  EXPECT_FALSE(FrmMain->Timer1->Enabled());
  EXPECT_NE(FrmMain->FileRunner, nullptr);
  EXPECT_TRUE(ErrorBoxTexts().empty());

  // No banner: the compact layout, with the design pictures and texts.
  EXPECT_EQ(FrmMain->Width(), 202);
  EXPECT_EQ(FrmMain->Height(), 300);
  EXPECT_EQ(FrmMain->PageControl1->Height(), 270);
  EXPECT_EQ(FrmMain->LblName->Caption(), "Trelvan Mirovex Autorun V2");
  EXPECT_FALSE(FrmMain->ImgBar->Visible());
  EXPECT_FALSE(FrmMain->ImgBanner->Picture());
  EXPECT_EQ(FrmMain->Panel1->Caption, "Panel1");
  const std::pair<vcl::TImage*, vcl::TImage*> copies[] = {
      {FrmMain->ImgBrowse2, FrmMain->ImgPlay2}, {FrmMain->ImgBrowse1, FrmMain->ImgPlay1},
      {FrmMain->ImgBrowse0, FrmMain->ImgPlay0}, {FrmMain->ImgExit2, FrmMain->ImgPlay2},
      {FrmMain->ImgExit1, FrmMain->ImgPlay1},   {FrmMain->ImgExit0, FrmMain->ImgPlay0}};
  for (const auto& [copy, original] : copies) {
    ASSERT_TRUE(copy->Picture()) << copy->Name;
    ASSERT_TRUE(original->Picture()) << original->Name;
    EXPECT_EQ(copy->Picture()->Kind, vcl::PictureKind::Jpeg) << copy->Name;
    EXPECT_EQ(copy->Picture()->Pixels, original->Picture()->Pixels) << copy->Name;
  }
  EXPECT_NE(FrmMain->ImgPlay2->Picture()->Pixels, FrmMain->ImgPlay1->Picture()->Pixels);
  EXPECT_EQ(FrmMain->LblPlay->Caption(), "Launch Movie");
  EXPECT_EQ(FrmMain->LblDes->Caption(), "Desrcription");
  EXPECT_EQ(FrmMain->LblExtras->Caption(), "Video Extras");
  EXPECT_EQ(FrmMain->GrBoxName->Caption(), "Video Title: ");
}

// What start-up read and chose stays in the launcher's state: the disc
// checker reports from there, not from the window.
TEST_F(AutorunUnit1Test, StartUpKeepsTheDescriptionSkinFileAndTextsItUsed) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    const char* description;  // nullptr: none read
    const char* skinFile;
    const char* language = "English";  // the text table start-up applied
  };
  const Case cases[] = {
      {"no description", {{"Skin\\look.ini", "[MainForm]\n"}}, nullptr, ""},
      {"description without a skin", {{"movie.ini", "[Movie]\nTitle=A\n"}}, "C:\\DISC\\movie.ini", ""},
      {"a .mvi wins, with its skin",
       {{"a.ini", ""}, {"b.mvi", "[Autorun]\nSkinsPath=Skin\n"}, {"Skin\\look.ini", "[MainForm]\n"}},
       "C:\\DISC\\b.mvi", "Skin\\look.ini"},
      {"a skin folder without a skin file", {{"movie.ini", "[Autorun]\nSkinsPath=Skin\n"}, {"Skin\\x.txt", ""}},
       "C:\\DISC\\movie.ini", ""},
      {"a Greek disc", {{"movie.ini", "[Options]\nLang=Greek\n"}}, "C:\\DISC\\movie.ini", "", "Greek"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    for (const auto& [name, content] : c.files) AddDiscFile(name, content);
    StartLauncher();
    const TLauncherState& s = LauncherState();
    ASSERT_EQ(s.StartupDescription.has_value(), c.description != nullptr) << c.name;
    if (c.description) {
      EXPECT_EQ(s.StartupDescription->File, c.description) << c.name;
      EXPECT_EQ(s.StartupDescription->MovieTitle, FrmMain->LblVideoName->Caption()) << c.name;
    }
    EXPECT_EQ(s.StartupSkinFile, c.skinFile) << c.name;
    EXPECT_EQ(LanguageTexts().Language, c.language) << c.name;
  }
}

// The light layout comes after the banner and the skin, so it wins even
// when a banner was found and loaded; the banner then lies outside.
TEST_F(AutorunUnit1Test, HideBannerWithABannerGivesTheLightLayout) {
  AddDiscFile("movie.ini", "[Autorun]\nHideBanner=1\n");
  AddDiscFile("cover.bmp", fixtures::MakeBmp24(6, 9, 0x00FF00));
  StartLauncher();
  ASSERT_TRUE(ErrorBoxTexts().empty());
  ASSERT_TRUE(FrmMain->ImgBanner->Picture());
  EXPECT_EQ(FrmMain->ImgBanner->Picture()->Kind, vcl::PictureKind::Bitmap);
  EXPECT_EQ(FrmMain->Panel1->Left(), 400);
  EXPECT_EQ(FrmMain->Width(), 202);
  EXPECT_EQ(FrmMain->Height(), 300);
  EXPECT_EQ(FrmMain->PageControl1->Height(), 270);
  EXPECT_EQ(FrmMain->PanelBar->Left(), 170);
  EXPECT_EQ(FrmMain->LblName->Left(), 8);
  EXPECT_EQ(FrmMain->LblName->Caption(), "Trelvan Mirovex Autorun Light");
  EXPECT_FALSE(FrmMain->ImgBar->Visible());
  EXPECT_EQ(FrmMain->PanelPlay->Top(), 114);
  EXPECT_EQ(FrmMain->PanelBrowse->Top(), 170);
  EXPECT_EQ(FrmMain->PanelExit->Top(), 220);
}

TEST_F(AutorunUnit1Test, LanguageIsGreekOnlyForExactlyGreek) {
  const std::pair<const char*, bool> cases[] = {
      {"Greek", true}, {"greek", false}, {"GREEK", false}, {"English", false}, {"", false}, {"  Greek  ", true}};
  for (const auto& [lang, greek] : cases) {
    TearDown();
    SetUp();
    AddDiscFile("movie.ini", std::string("[Options]\nLang=") + lang + "\n");
    StartLauncher();
    EXPECT_EQ(LanguageTexts().MsgCaution == "Caution!", !greek) << lang;
    EXPECT_EQ(FrmMain->LblPlay->Caption() == "Launch Movie", !greek) << lang;
  }
}

TEST_F(AutorunUnit1Test, DescriptionControlsShowWithADescription) {
  AddDiscFile("movie.ini", "[Autorun]\nMovieDescription=A story\n");
  StartLauncher();
  EXPECT_TRUE(FrmMain->ImgDescrTop->Visible());
  EXPECT_TRUE(FrmMain->ImgDescrLow->Visible());
  EXPECT_TRUE(FrmMain->LblDes->Visible());
  EXPECT_FALSE(FrmMain->MemoDescr->Visible());
}

TEST_F(AutorunUnit1Test, ExtrasRule) {
  struct Case {
    const char* name;
    std::string extras;                 // [Extras] section body
    std::vector<std::string> files;     // files that exist on the disc
    bool tab;
    bool tr1, tr2, tr3;
  };
  const Case cases[] = {
      {"nothing", "", {}, false, false, false, false},
      {"path1 without description", "Path1=a.avi\n", {"a.avi"}, true, false, false, false},
      {"path2 alone", "Descr1=One\nPath1=gone.avi\nDescr2=Two\nPath2=b.avi\n", {"b.avi"}, true, false, true, false},
      {"all three", "Descr1=1\nPath1=a.avi\nDescr2=2\nPath2=b.avi\nDescr3=3\nPath3=c.avi\n", {"a.avi", "b.avi", "c.avi"}, true, true, true, true},
      {"description ??? typed", "Descr1=???\nPath1=a.avi\n", {"a.avi"}, true, false, false, false},
      {"path is a folder", "Descr1=1\nPath1=dir.avi\n", {}, false, false, false, false},
      {"missing file", "Descr1=1\nPath1=none.avi\n", {}, false, false, false, false},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    fs.AddFolder("C:\\DISC\\dir.avi");
    for (const auto& f : c.files) AddDiscFile(f);
    AddDiscFile("movie.ini", "[Autorun]\nWithExtras=1\n[Extras]\n" + c.extras);
    StartLauncher();
    EXPECT_EQ(FrmMain->TabSExtras->TabVisible(), c.tab) << c.name;
    EXPECT_EQ(FrmMain->LblTr1->Visible(), c.tr1) << c.name;
    EXPECT_EQ(FrmMain->LblTr2->Visible(), c.tr2) << c.name;
    EXPECT_EQ(FrmMain->LblTr3->Visible(), c.tr3) << c.name;
    if (c.tr2) EXPECT_EQ(FrmMain->LblTr2->Top(), 136) << c.name;  // no moving up
  }
}

TEST_F(AutorunUnit1Test, ProgramsRule) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    bool tab, prog1, prog2, readme;
    std::string readmeName;
  };
  const Case cases[] = {
      {"nothing", {}, {}, false, false, false, false, ""},
      {"readme alone", {"readme.txt"}, {}, true, false, false, true, "readme.txt"},
      {"first txt wins", {"b.txt", "a.txt"}, {}, true, false, false, true, "b.txt"},
      {"folder named .txt", {}, {"notes.txt"}, true, false, false, true, "notes.txt"},
      {"program 1", {"setup1.exe"}, {}, true, true, false, false, ""},
      {"program 2 and readme", {"setup2.exe", "read.TXT"}, {}, true, false, true, true, "read.TXT"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    for (const auto& d : c.folders) fs.AddFolder(kDiscDir + d);
    for (const auto& f : c.files) AddDiscFile(f);
    AddDiscFile("movie.ini", "[Programs]\nProg1Path=setup1.exe\nProg2Path=setup2.exe\n");
    StartLauncher();
    EXPECT_EQ(FrmMain->TabSProgs->TabVisible(), c.tab) << c.name;
    EXPECT_EQ(FrmMain->PanProg1->Visible(), c.prog1) << c.name;
    EXPECT_EQ(FrmMain->LblProg1Descr->Visible(), c.prog1) << c.name;
    EXPECT_EQ(FrmMain->PanProg2->Visible(), c.prog2) << c.name;
    EXPECT_EQ(FrmMain->LblProg2Descr->Visible(), c.prog2) << c.name;
    EXPECT_EQ(FrmMain->PanReadMe->Visible(), c.readme) << c.name;
    EXPECT_EQ(LauncherState().ReadmeName, c.readmeName) << c.name;
  }
}

TEST_F(AutorunUnit1Test, WorkingDirectoryElsewhere) {
  // The launcher in C:\DISC, started from C:\WORK: the readme is looked for in
  // the working directory, the disc description beside the launcher under the
  // name that the working directory lists.
  AddDiscFile("movie.ini", "[Movie]\nTitle=Disc\n");
  AddDiscFile("disc-readme.txt");
  fs.AddFile("C:\\WORK\\movie.ini", "[Movie]\nTitle=Work\n");
  fs.AddFile("C:\\WORK\\work.txt");
  fs.SetCurrentDir("C:\\WORK");
  StartLauncher();
  EXPECT_EQ(LauncherState().LauncherDir, "C:\\DISC\\");
  EXPECT_EQ(LauncherState().ReadmeName, "work.txt");
  EXPECT_EQ(FrmMain->LblVideoName->Caption(), "Disc");
}

TEST_F(AutorunUnit1Test, AutoPlayStartsTheCountdown) {
  AddDiscFile("movie.ini", "[Autorun]\nAutoPlay=1\n");
  StartLauncher();
  EXPECT_TRUE(FrmMain->ImgClock->Visible());
  EXPECT_TRUE(FrmMain->Timer1->Enabled());
  EXPECT_EQ(FrmMain->Timer1->Interval(), 5000u);
  EXPECT_TRUE(clock.Running(FrmMain->Timer1));
}

TEST_F(AutorunUnit1Test, FormDestroyReleasesTheFileRunner) {
  StartLauncher();
  ASSERT_NE(FrmMain->FileRunner, nullptr);
  FrmMain->FormDestroy(FrmMain);
  EXPECT_EQ(FrmMain->FileRunner, nullptr);
}

}  // namespace

namespace {

TEST_F(AutorunUnit1Test, AnInnerLauncherStartsAfreshAndPutsBackWhatTheProcessHad) {
  StartLauncher();
  TFrmMain* const outer = FrmMain;
  LauncherState().Lang = "Outer";
  LanguageTexts().MsgCaution = "outer";
  {
    fakes::FakeFileSystem inner;
    inner.AddFolder("D:\\");
    inner.AddFile("D:\\disc.ini", "[Options]\nLang=Greek\n");
    inner.SetCurrentDir("D:\\");
    fakes::FakeHost innerHost;
    innerHost.exePath = "D:\\Trelvan_Mirovex_Autorun.exe";
    platform::Services services;
    services.fs = &inner;
    services.host = &innerHost;
    TLauncher launcher(services);
    EXPECT_EQ(FrmMain, nullptr);
    EXPECT_EQ(LauncherState().Lang, "");
    EXPECT_EQ(LanguageTexts().MsgCaution, "");
    EXPECT_EQ(vcl::Application().Title, "");
    EXPECT_FALSE(platform::Sys().registry.Provided());
    EXPECT_EQ(&*platform::Sys().fs, &inner);
    launcher.CreateMainWindow();
    ASSERT_NE(FrmMain, nullptr);
    EXPECT_EQ(FrmMain, launcher.Form());
    EXPECT_NE(FrmMain, outer);
    EXPECT_EQ(LauncherState().Lang, "Greek");
    EXPECT_EQ(&LauncherState(), &launcher.State());
    EXPECT_EQ(&LanguageTexts(), &launcher.Texts());
    EXPECT_NE(LanguageTexts().MsgCaution, "outer");
  }
  EXPECT_EQ(FrmMain, outer);
  EXPECT_EQ(FrmMain, Launcher().Form());
  EXPECT_EQ(LauncherState().Lang, "Outer");
  EXPECT_EQ(&LauncherState(), &Launcher().State());
  EXPECT_EQ(LanguageTexts().MsgCaution, "outer");
  EXPECT_EQ(vcl::Application().Title, kApplicationTitle);
  EXPECT_EQ(&*platform::Sys().fs, &fs);
  EXPECT_EQ(&*platform::Sys().host, &host);
  EXPECT_EQ(&*platform::Sys().registry, &registry);
}

}  // namespace

// On a monitor of another density the skin's pictures are decoded again from
// their files for their boxes there, as the banner is (BannerLayout's tests):
// a Play picture eight times its box comes in finer at 192 dpi.
TEST_F(AutorunUnit1Test, SkinPicturesAreDecodedAgainAtANewDensity) {
  AddDiscFile("movie.ini", "[Autorun]\nSkinsPath=Skin\n");
  AddDiscFile("Skin\\s.ini", "[MainForm]\nPlayImage=b.bmp\n");
  AddDiscFile("Skin\\b.bmp", fixtures::MakeBmp24(840, 392, 0x00FF00));
  StartLauncher();
  ASSERT_TRUE(FrmMain->ImgPlay2->Picture());
  const int at96 = FrmMain->ImgPlay2->Picture()->Width;
  EXPECT_LT(at96, 840);
  host.pixelsPerInch = 192;
  FrmMain->OnAfterMonitorDpiChanged(FrmMain);
  EXPECT_TRUE(ErrorBoxTexts().empty());
  EXPECT_EQ(FrmMain->ImgPlay2->Picture()->Width, 2 * at96);
  // Browse and Exit wear the Play button's pictures again.
  EXPECT_EQ(FrmMain->ImgBrowse2->Picture()->Width, 2 * at96);
  EXPECT_EQ(FrmMain->ImgPlay2->Width(), 105);
}

namespace {

// Each channel within what a JPEG's rounding gives a flat colour.
bool Near(uint32_t argb, uint32_t rgb) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > 8) return false;
  return true;
}

// The disc of the density tests: a banner eight times its box, and a skin
// whose Launch Movie picture is eight times its box.
class DensityChangeTest : public TestWindow {
 protected:
  static constexpr uint32_t kBanner = 0x336699, kPlay = 0x00FF00;
  void AddDisc(const std::string& skinFile) {
    AddDiscFile("movie.ini", "[Autorun]\nSkinsPath=Skin\n");
    AddDiscFile("banner.jpg", fixtures::MakeJpeg(1680, 2440, kBanner));
    AddDiscFile("Skin\\s.ini", skinFile);
    AddDiscFile("Skin\\b.bmp", fixtures::MakeBmp24(840, 392, kPlay));
  }
  // As the front end runs it on WM_DPICHANGED: an error would reach the
  // application error box.
  void ChangeDensity(int dpi) {
    host.pixelsPerInch = dpi;
    vcl::Application().Dispatch([] { FrmMain->OnAfterMonitorDpiChanged(FrmMain); });
  }
};

// The pictures that show are decoded again from their own files, never
// searched for again: after F3 picked a video in another folder (the working
// folder went with it), a new density keeps the disc's banner and skin,
// though that folder holds a banner and a skin of the same names' kinds.
TEST_F(DensityChangeTest, AfterF3MovedTheWorkingFolderTheSamePicturesStay) {
  AddDisc("[MainForm]\nPlayImage=b.bmp\n");
  fs.AddFile("C:\\MOVIES\\clip.avi");
  fs.AddFile("C:\\MOVIES\\other.jpg", fixtures::MakeJpeg(1680, 2440, 0xFF0000));
  fs.AddFile("C:\\MOVIES\\Skin\\s.ini", "[MainForm]\nPlayImage=r.bmp\n");
  fs.AddFile("C:\\MOVIES\\Skin\\r.bmp", fixtures::MakeBmp24(840, 392, 0x0000FF));
  StartLauncher();
  ASSERT_EQ(LauncherState().Layout, config::TWindowLayout::Full);
  ASSERT_TRUE(FrmMain->ImgBanner->Picture() && FrmMain->ImgPlay2->Picture());
  const int banner96 = FrmMain->ImgBanner->Picture()->Width, play96 = FrmMain->ImgPlay2->Picture()->Width;
  boxes.answers.push_back(vcl::kIdYes);
  dialog.answers.push_back({true, 2, "C:\\MOVIES\\clip.avi"});
  PressKey(playback::kKeyF3);
  ASSERT_EQ(LauncherState().ChosenFile, "C:\\MOVIES\\clip.avi");
  ASSERT_EQ(fs.GetCurrentDir(), "C:\\MOVIES");

  ChangeDensity(192);
  EXPECT_TRUE(ErrorBoxTexts().empty());
  const vcl::PicturePtr& banner = FrmMain->ImgBanner->Picture();
  EXPECT_EQ(banner->Width, 2 * banner96) << "decoded again for the larger box";
  EXPECT_TRUE(Near(banner->PixelAt(0, 0), kBanner)) << std::hex << banner->PixelAt(0, 0);
  for (const vcl::TImage* image : {FrmMain->ImgPlay2, FrmMain->ImgBrowse2, FrmMain->ImgExit2}) {
    SCOPED_TRACE(image->Name);
    EXPECT_EQ(image->Picture()->Width, 2 * play96);
    EXPECT_TRUE(Near(image->Picture()->PixelAt(0, 0), kPlay)) << std::hex << image->Picture()->PixelAt(0, 0);
  }
}

// A new density shows no box. A start-up skin that failed halfway showed its
// box once, at start: the pictures it put up before the failure are decoded
// again, the failed one is not tried again. A picture whose file no longer
// decodes (a disc taken out) keeps what shows.
TEST_F(DensityChangeTest, ANewDensityShowsNoBoxAndKeepsWhatFailsToDecode) {
  AddDisc("[MainForm]\nPlayImage=b.bmp\nPlayImageOver=broken.bmp\n");
  AddDiscFile("Skin\\broken.bmp", "BM not really a bitmap");
  StartLauncher();
  ASSERT_EQ(ErrorBoxTexts().size(), 1u) << "the failed skin's box at start";
  const int play96 = FrmMain->ImgPlay2->Picture()->Width;

  ChangeDensity(192);
  EXPECT_EQ(ErrorBoxTexts().size(), 1u);
  EXPECT_EQ(FrmMain->ImgPlay2->Picture()->Width, 2 * play96);

  fs.AddFile(std::string(kDiscDir) + "banner.jpg", "no JPEG any more");
  fs.Remove(std::string(kDiscDir) + "Skin\\b.bmp");
  const vcl::PicturePtr banner = FrmMain->ImgBanner->Picture(), play = FrmMain->ImgPlay2->Picture();
  ChangeDensity(144);
  EXPECT_EQ(ErrorBoxTexts().size(), 1u);
  EXPECT_EQ(FrmMain->ImgBanner->Picture(), banner);
  EXPECT_EQ(FrmMain->ImgPlay2->Picture(), play);
}

}  // namespace
