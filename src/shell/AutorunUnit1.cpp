// The window as designed, and the start-up and end of the launcher.
#include "shell/AutorunUnit1.h"

#include "assets/DesignPictures.h"
#include "config/Languages.h"
#include "config/Settings.h"
#include "launch/FileRunner.h"
#include "pictures/PictureLoader.h"
#include "platform/Platform.h"
#include "shell/BannerLayout.h"
#include "shell/LauncherState.h"
#include "skin/SkinUnit.h"
#include "vcl/Application.h"

using namespace vcl;

TFrmMain* FrmMain = nullptr;

namespace {

TFont MakeFont(const char* face, int height, int charset, TColor color, uint8_t style) {
  TFont f;
  f.Name = face;
  f.Height = height;
  f.Charset = charset;
  f.Color = color;
  f.Style = style;
  return f;
}

const TFont kFont1 = MakeFont("MS Sans Serif", -11, DEFAULT_CHARSET, clWindowText, 0);
const TFont kFont2 = MakeFont("MS Sans Serif", -11, DEFAULT_CHARSET, clWindowText, fsBold);
const TFont kFont3 = MakeFont("Comic Sans MS", -13, GREEK_CHARSET, clWindowText, fsBold);
const TFont kFont4 = MakeFont("Comic Sans MS", -15, GREEK_CHARSET, clRed, fsBold);
const TFont kFont5 = MakeFont("MS Serif", -8, GREEK_CHARSET, clWindowText, 0);
const TFont kFont6 = MakeFont("MS Sans Serif", -11, GREEK_CHARSET, clWindowText, 0);
const TFont kFont7 = MakeFont("MS Sans Serif", -13, GREEK_CHARSET, clWindowText, 0);
const TFont kFont8 = MakeFont("MS Sans Serif", -13, GREEK_CHARSET, clWindowText, fsBold | fsItalic);
const TFont kFont9 = MakeFont("Times New Roman", -11, GREEK_CHARSET, clWindowText, 0);

template <class T>
T* Place(T* c, int l, int t, int w, int h, bool visible = true) {
  c->SetBounds(l, t, w, h);
  c->SetVisible(visible);
  return c;
}

TImage* Image(TForm* f, const char* name, TWinControl* parent, int l, int t, int w, int h, bool visible,
              bool autoSize, bool stretch, bool transparent, TCursor cursor = crDefault) {
  TImage* img = Place(f->Make<TImage>(name, parent), l, t, w, h, visible);
  img->AutoSize = autoSize;
  img->Stretch = stretch;
  img->SetTransparent(transparent);
  img->Cursor = cursor;
  return img;
}

TLabel* Label(TForm* f, const char* name, TWinControl* parent, int l, int t, int w, int h, bool visible,
              const char* caption, bool autoSize) {
  TLabel* lbl = f->Make<TLabel>(name, parent);
  lbl->SetAutoSize(false);
  Place(lbl, l, t, w, h, visible);
  lbl->SetCaption(caption);
  lbl->SetAutoSize(autoSize);
  return lbl;
}

TPanel* Panel(TForm* f, const char* name, TWinControl* parent, int l, int t, int w, int h, bool visible) {
  TPanel* p = Place(f->Make<TPanel>(name, parent), l, t, w, h, visible);
  p->SetColor(clBtnFace);
  return p;
}

}  // namespace

TFrmMain::TFrmMain() : TForm("FrmMain") {
  SetCaption(kApplicationTitle);
  SetBounds(294, 297, 425, 335);
  SetColor(clDesign);
  SetFont(kFont1);
  KeyPreview = true;
  CreateComponents();
  ConnectEvents();
  LoadDesignPictures();
}

TFrmMain::~TFrmMain() = default;

void TFrmMain::CreateComponents() {
  // On the window, bottom first.
  ImgBar = Image(this, "ImgBar", this, 0, 0, 425, 17, true, false, false, false);
  LblName = Label(this, "LblName", this, 128, 2, 124, 13, true, kApplicationTitle, true);
  LblName->Alignment = taCenter;
  LblName->Transparent = true;
  LblName->SetColor(clActiveBorder);
  LblName->SetFont(kFont2);

  PageControl1 = Place(MakePageControl("PageControl1", this), 232, 24, 193, 297);
  PageControl1->SetParentColor(true);
  Panel1 = Panel(this, "Panel1", this, 6, 24, 217, 313, true);
  Panel1->Caption = "Panel1";
  Panel1->SetParentColor(true);
  PanelBar = Panel(this, "PanelBar", this, 390, 0, 33, 17, true);

  ImgBanner = Image(this, "ImgBanner", Panel1, 2, 0, 210, 305, true, false, true, false);
  ImgBanner->Hint = "Trelvan Mirovex Autorun v2.0 RC2";
  ImgBanner->ShowHint = true;

  ImgClose = Image(this, "ImgClose", PanelBar, 18, 3, 13, 13, true, true, false, false);
  ImgMin = Image(this, "ImgMin", PanelBar, 3, 3, 13, 13, true, true, false, false);
  ImgMinOver = Image(this, "ImgMinOver", PanelBar, 3, 3, 13, 13, false, true, false, false);
  ImgMinCl = Image(this, "ImgMinCl", PanelBar, 3, 3, 13, 13, false, true, false, false);
  ImgCloseOver = Image(this, "ImgCloseOver", PanelBar, 18, 3, 13, 13, false, true, false, false);
  ImgCloseCl = Image(this, "ImgCloseCl", PanelBar, 18, 3, 13, 13, false, true, false, false);

  // Page TabSMain.
  TabSMain = MakeTabSheet("TabSMain", PageControl1);
  TabSMain->SetCaption("Main Menu");
  TabSMain->BorderWidth = 1;
  ImgDescrLowDown = Image(this, "ImgDescrLowDown", TabSMain, 56, 240, 60, 14, false, true, false, true, crHandPoint);
  ImgDescrLow = Image(this, "ImgDescrLow", TabSMain, 56, 96, 60, 13, false, true, false, true, crHandPoint);
  MemoDescr = Place(Make<TMemo>("MemoDescr", TabSMain), 8, 104, 153, 137, false);
  MemoDescr->SetColor(clDesign);
  MemoDescr->SetFont(kFont3);
  MemoDescr->Cursor = crArrow;
  GrBoxName = Place(Make<TGroupBox>("GrBoxName", TabSMain), 8, 8, 150, 89);
  GrBoxName->SetCaption("Video Name: ");
  LblVideoName = Label(this, "LblVideoName", GrBoxName, 7, 16, 138, 65, true, "TRELVAN MIROVEX AUTORUN V2", false);
  LblVideoName->Alignment = taCenter;
  LblVideoName->Layout = tlCenter;
  LblVideoName->WordWrap = true;
  LblVideoName->SetFont(kFont4);
  ImgDescrTop = Image(this, "ImgDescrTop", GrBoxName, 48, 79, 61, 11, false, true, false, true, crHandPoint);
  LblDes = Label(this, "LblDes", GrBoxName, 54, 80, 45, 10, false, "Desrcription", true);
  LblDes->Cursor = crHandPoint;
  LblDes->Transparent = true;
  LblDes->SetFont(kFont5);
  ImgClock = Image(this, "ImgClock", GrBoxName, 128, 8, 17, 17, false, false, false, true);
  ImgClock->ShowHint = true;

  PanelPlay = Panel(this, "PanelPlay", TabSMain, 32, 120, 105, 49, true);
  ImgPlay2 = Image(this, "ImgPlay2", PanelPlay, 0, 0, 105, 49, true, false, true, false);
  ImgPlay1 = Image(this, "ImgPlay1", PanelPlay, 0, 0, 105, 49, false, false, true, false);
  ImgPlay0 = Image(this, "ImgPlay0", PanelPlay, 0, 0, 105, 49, false, false, true, false);
  LblPlay = Label(this, "LblPlay", PanelPlay, 13, 22, 84, 19, true, "Launch Movie", true);
  LblPlay->Alignment = taCenter;
  LblPlay->SetColor(clDesign);
  LblPlay->SetFont(kFont3);
  ImgPlayIcon0 = Image(this, "ImgPlayIcon0", PanelPlay, 45, 10, 19, 15, true, true, false, true);
  ImgPlayIcon1 = Image(this, "ImgPlayIcon1", PanelPlay, 45, 10, 19, 15, false, true, false, true);

  PanelBrowse = Panel(this, "PanelBrowse", TabSMain, 32, 183, 113, 41, true);
  ImgBrowse2 = Image(this, "ImgBrowse2", PanelBrowse, 0, 0, 105, 41, true, false, true, false);
  ImgBrowse1 = Image(this, "ImgBrowse1", PanelBrowse, 0, 0, 105, 41, false, false, true, false);
  ImgBrowse0 = Image(this, "ImgBrowse0", PanelBrowse, 0, 0, 105, 41, false, false, true, false);
  LblBrowse = Label(this, "LblBrowse", PanelBrowse, 8, 8, 89, 25, true, "Browse", false);
  LblBrowse->Alignment = taCenter;
  LblBrowse->Layout = tlCenter;
  LblBrowse->SetColor(clDesign);
  LblBrowse->SetFont(kFont3);

  PanelExit = Panel(this, "PanelExit", TabSMain, 32, 240, 121, 33, true);
  ImgExit2 = Image(this, "ImgExit2", PanelExit, 0, 0, 105, 33, true, false, true, false);
  ImgExit0 = Image(this, "ImgExit0", PanelExit, 0, 0, 105, 33, false, false, true, false);
  ImgExit1 = Image(this, "ImgExit1", PanelExit, 0, 0, 105, 33, false, false, true, false);
  LblExit = Label(this, "LblExit", PanelExit, 24, 7, 57, 17, true, "Exit", false);
  LblExit->Alignment = taCenter;
  LblExit->Layout = tlCenter;
  LblExit->SetColor(clDesign);
  LblExit->SetFont(kFont3);
  ImgExitIcon0 = Image(this, "ImgExitIcon0", PanelExit, 11, 10, 17, 13, true, true, false, true);
  ImgExitIcon1 = Image(this, "ImgExitIcon1", PanelExit, 11, 10, 17, 14, false, true, false, true);

  // Page TabSExtras.
  TabSExtras = MakeTabSheet("TabSExtras", PageControl1);
  TabSExtras->SetCaption("Extras");
  TabSExtras->SetFont(kFont6);
  auto trailer = [this](const char* name, int l, int t, int w, int h, const char* caption) {
    TLabel* lbl = Label(this, name, TabSExtras, l, t, w, h, false, caption, false);
    lbl->Cursor = crHandPoint;
    lbl->Alignment = taCenter;
    lbl->Layout = tlCenter;
    lbl->WordWrap = true;
    lbl->SetFont(kFont7);
    return lbl;
  };
  LblTr1 = trailer("LblTr1", 8, 56, 137, 57, "LblTr1");
  LblExtras = Label(this, "LblExtras", TabSExtras, 8, 8, 153, 33, true, "Video Extras", false);
  LblExtras->Alignment = taCenter;
  LblExtras->Layout = tlTop;
  LblExtras->WordWrap = true;
  LblExtras->SetFont(kFont8);
  LblTr2 = trailer("LblTr2", 8, 136, 137, 49, "LblTr2");
  LblTr3 = trailer("LblTr3", 8, 208, 137, 57, "LblTr3");

  // Page TabSProgs.
  TabSProgs = MakeTabSheet("TabSProgs", PageControl1);
  TabSProgs->SetCaption("Programs");
  TabSProgs->SetFont(kFont9);
  LblProg1Descr = Label(this, "LblProg1Descr", TabSProgs, 8, 96, 145, 73, false, "LblProg1Descr", false);
  LblProg1Descr->WordWrap = true;
  LblProg2Descr = Label(this, "LblProg2Descr", TabSProgs, 8, 200, 145, 81, false, "LblProg2Descr", false);
  LblProg2Descr->WordWrap = true;
  PanReadMe = Panel(this, "PanReadMe", TabSProgs, 8, 16, 145, 25, false);
  PanReadMe->Cursor = crHandPoint;
  PanReadMe->SetColor(clDesign);
  LblReadme = Label(this, "LblReadme", PanReadMe, 24, 4, 97, 14, true, "View the Readme file", true);
  LblReadme->Cursor = crHandPoint;
  LblReadme->SetFont(kFont9);
  ImgReadme = Image(this, "ImgReadme", PanReadMe, 2, 2, 13, 19, true, true, false, true, crHandPoint);
  PanProg1 = Panel(this, "PanProg1", TabSProgs, 8, 72, 145, 25, false);
  PanProg1->Cursor = crHandPoint;
  PanProg1->SetParentColor(true);
  ImgPr1 = Image(this, "ImgPr1", PanProg1, 0, 4, 16, 14, true, true, false, true, crHandPoint);
  LblProg1Name = Label(this, "LblProg1Name", PanProg1, 24, 4, 70, 14, true, "LblProg1Name", true);
  LblProg1Name->Cursor = crHandPoint;
  PanProg2 = Panel(this, "PanProg2", TabSProgs, 8, 176, 145, 25, false);
  PanProg2->Cursor = crHandPoint;
  PanProg2->SetParentColor(true);
  ImgPr2 = Image(this, "ImgPr2", PanProg2, 0, 8, 22, 7, true, true, false, true, crHandPoint);
  LblProg2Name = Label(this, "LblProg2Name", PanProg2, 32, 4, 70, 14, true, "LblProg2Name", true);
  LblProg2Name->Cursor = crHandPoint;

  PageControl1->SetActivePage(TabSMain);

  // Non-visual.
  Timer1 = MakeNonVisual<TTimer>("Timer1");
  Timer1->SetInterval(2000);
  Timer2 = MakeNonVisual<TTimer>("Timer2");
  Timer2->SetInterval(1500);
  Timer3 = MakeNonVisual<TTimer>("Timer3");
  Timer3->SetInterval(500);
  DlgOpen = MakeNonVisual<TOpenDialog>("DlgOpen");
  DlgOpen->Filter = kDlgOpenFilter;
  DlgOpen->FilterIndex = 1;
}

void TFrmMain::ConnectEvents() {
  using namespace std::placeholders;
  auto click = [this](void (TFrmMain::*h)(TObject*)) { return std::bind(h, this, _1); };
  auto move = [this](void (TFrmMain::*h)(TObject*, TShiftState, int, int)) {
    return std::bind(h, this, _1, _2, _3, _4);
  };
  auto down = [this](void (TFrmMain::*h)(TObject*, TMouseButton, TShiftState, int, int)) {
    return std::bind(h, this, _1, _2, _3, _4, _5);
  };

  OnCreate = click(&TFrmMain::FormCreate);
  OnDestroy = click(&TFrmMain::FormDestroy);
  OnKeyDown = std::bind(&TFrmMain::FormKeyDown, this, _1, _2, _3);
  OnMouseDown = down(&TFrmMain::LblNameMouseDown);
  OnMouseMove = move(&TFrmMain::ImgBarOnMouseMove);

  ImgBar->OnMouseDown = down(&TFrmMain::ImgBarMouseDown);
  ImgBar->OnMouseMove = move(&TFrmMain::ImgBarOnMouseMove);
  LblName->OnMouseDown = down(&TFrmMain::LblNameMouseDown);
  LblName->OnMouseMove = move(&TFrmMain::ImgBarOnMouseMove);

  ImgClose->OnClick = click(&TFrmMain::ImgCloseClick);
  ImgClose->OnMouseMove = move(&TFrmMain::ImgCloseMouseMove);
  ImgMin->OnClick = click(&TFrmMain::ImgMinClick);
  ImgMin->OnMouseMove = move(&TFrmMain::ImgMinMouseMove);
  ImgMinOver->OnClick = click(&TFrmMain::ImgMinClick);
  ImgMinOver->OnMouseDown = down(&TFrmMain::ImgMinOverMouseDown);
  ImgCloseOver->OnClick = click(&TFrmMain::ImgCloseClick);
  ImgCloseOver->OnMouseDown = down(&TFrmMain::ImgCloseOverMouseDown);

  TabSMain->OnMouseMove = move(&TFrmMain::TabSMainMouseMove);
  ImgDescrLowDown->OnClick = click(&TFrmMain::ImgDescrLowDownClick);
  ImgDescrLow->OnClick = click(&TFrmMain::ImgDescrLowClick);
  MemoDescr->OnMouseMove = move(&TFrmMain::TabSMainMouseMove);
  LblVideoName->OnMouseMove = move(&TFrmMain::TabSMainMouseMove);
  ImgDescrTop->OnClick = click(&TFrmMain::ImgDescrLowClick);
  LblDes->OnClick = click(&TFrmMain::ImgDescrLowClick);
  ImgClock->OnClick = click(&TFrmMain::ImgClockClick);

  PanelPlay->OnClick = click(&TFrmMain::LblPlayClick);
  PanelPlay->OnMouseMove = move(&TFrmMain::PanelPlayMouseMove);
  ImgPlay2->OnClick = click(&TFrmMain::LblPlayClick);
  ImgPlay2->OnMouseMove = move(&TFrmMain::ImgPlay2MouseMove);
  ImgPlay1->OnClick = click(&TFrmMain::LblPlayClick);
  ImgPlay1->OnMouseDown = down(&TFrmMain::LblPlayMouseDown);
  ImgPlay1->OnMouseMove = move(&TFrmMain::ImgPlay2MouseMove);
  ImgPlay0->OnClick = click(&TFrmMain::LblPlayClick);
  LblPlay->OnClick = click(&TFrmMain::LblPlayClick);
  LblPlay->OnMouseDown = down(&TFrmMain::LblPlayMouseDown);
  ImgPlayIcon0->OnClick = click(&TFrmMain::LblPlayClick);
  ImgPlayIcon0->OnMouseMove = move(&TFrmMain::ImgPlay2MouseMove);
  ImgPlayIcon1->OnClick = click(&TFrmMain::LblPlayClick);
  ImgPlayIcon1->OnMouseDown = down(&TFrmMain::LblPlayMouseDown);
  ImgPlayIcon1->OnMouseMove = move(&TFrmMain::ImgPlay2MouseMove);

  ImgBrowse1->OnClick = click(&TFrmMain::LblBrowseClick);
  ImgBrowse1->OnMouseMove = move(&TFrmMain::ImgBrowse0MouseMove);
  ImgBrowse0->OnClick = click(&TFrmMain::LblBrowseClick);
  ImgBrowse0->OnMouseDown = down(&TFrmMain::LblBrowseMouseDown);
  ImgBrowse0->OnMouseMove = move(&TFrmMain::ImgBrowse0MouseMove);
  LblBrowse->OnClick = click(&TFrmMain::LblBrowseClick);
  LblBrowse->OnMouseDown = down(&TFrmMain::LblBrowseMouseDown);
  LblBrowse->OnMouseMove = move(&TFrmMain::ImgBrowse0MouseMove);

  ImgExit2->OnClick = click(&TFrmMain::LblExitClick);
  ImgExit2->OnMouseMove = move(&TFrmMain::ImgExit0MouseMove);
  ImgExit0->OnClick = click(&TFrmMain::LblExitClick);
  ImgExit0->OnMouseMove = move(&TFrmMain::ImgExit0MouseMove);
  ImgExit1->OnClick = click(&TFrmMain::LblExitClick);
  ImgExit1->OnMouseDown = down(&TFrmMain::LblExitMouseDown);
  ImgExit1->OnMouseMove = move(&TFrmMain::ImgExit0MouseMove);
  LblExit->OnClick = click(&TFrmMain::LblExitClick);
  LblExit->OnMouseDown = down(&TFrmMain::LblExitMouseDown);
  LblExit->OnMouseMove = move(&TFrmMain::ImgExit0MouseMove);
  ImgExitIcon0->OnMouseMove = move(&TFrmMain::ImgExit0MouseMove);
  ImgExitIcon1->OnClick = click(&TFrmMain::LblExitClick);
  ImgExitIcon1->OnMouseDown = down(&TFrmMain::LblExitMouseDown);
  ImgExitIcon1->OnMouseMove = move(&TFrmMain::ImgExit0MouseMove);

  TabSExtras->OnMouseMove = move(&TFrmMain::TabSExtrasMouseMove);
  LblTr1->OnClick = click(&TFrmMain::LblTr1Click);
  LblTr1->OnMouseMove = move(&TFrmMain::LblTr1MouseMove);
  LblTr2->OnClick = click(&TFrmMain::LblTr2Click);
  LblTr2->OnMouseMove = move(&TFrmMain::LblTr2MouseMove);
  LblTr3->OnClick = click(&TFrmMain::LblTr3Click);
  LblTr3->OnMouseMove = move(&TFrmMain::LblTr3MouseMove);

  TabSProgs->OnMouseMove = move(&TFrmMain::TabSProgsMouseMove);
  LblProg1Descr->OnMouseMove = move(&TFrmMain::TabSProgsMouseMove);
  LblProg2Descr->OnMouseMove = move(&TFrmMain::TabSProgsMouseMove);
  for (TControl* c : std::initializer_list<TControl*>{PanReadMe, LblReadme, ImgReadme}) {
    c->OnClick = click(&TFrmMain::LblReadmeClick);
    c->OnMouseMove = move(&TFrmMain::LblReadmeMouseMove);
  }
  for (TControl* c : std::initializer_list<TControl*>{PanProg1, ImgPr1, LblProg1Name}) {
    c->OnClick = click(&TFrmMain::LblProg1NameClick);
    c->OnMouseMove = move(&TFrmMain::LblProg1NameMouseMove);
  }
  for (TControl* c : std::initializer_list<TControl*>{PanProg2, ImgPr2, LblProg2Name}) {
    c->OnClick = click(&TFrmMain::LblProg2NameClick);
    c->OnMouseMove = move(&TFrmMain::LblProg2NameMouseMove);
  }

  Timer1->OnTimer = click(&TFrmMain::Timer1Timer);
  Timer2->OnTimer = click(&TFrmMain::Timer2Timer);
  Timer3->OnTimer = click(&TFrmMain::Timer3Timer);
}

void TFrmMain::LoadDesignPictures() {
  for (const assets::EmbeddedFile& file : assets::DesignPictures()) {
    auto* img = dynamic_cast<TImage*>(FindControl(file.component));
    if (!img) continue;
    const auto* data = file.data;
    img->SetPicture(file.isJpeg ? pictures::DecodeJpeg(data, file.size) : pictures::DecodeBitmap(data, file.size));
  }
}

// ---- Start-up ------------------------------------------------------------------

namespace {

bool NamesExistingFile(const std::string& path) { return platform::Sys().fs->FileExists(path); }

}  // namespace

void TFrmMain::FormCreate(TObject* /*Sender*/) {
  auto& fs = *platform::Sys().fs;
  auto& s = LauncherState;

  std::string exe = platform::Sys().host->ExeFullPath();
  s.LauncherDir = exe.substr(0, exe.rfind('\\') + 1);
  s.FileRunner = new launch::TFileRunner();

  ReadDiscSettings();
  ApplyBannerLayout();
  LoadSkin();

  std::string readme;
  if (fs.FindFirst("*.txt", readme)) s.ReadmeName = readme;
  else s.ReadmeName.clear();

  if (s.Lang == "Greek") ApplyGreekTexts();
  else ApplyEnglishTexts();

  if (!MemoDescr->Text().empty()) {
    ImgDescrTop->Show();
    ImgDescrLow->Show();
    LblDes->Show();
  }

  if (s.HideBanner) ApplyLightLayoutAtStart();

  // Extras: the tab shows when any trailer exists; each label also needs a description.
  if (NamesExistingFile(s.Path1) || NamesExistingFile(s.Path2) || NamesExistingFile(s.Path3)) {
    TabSExtras->SetTabVisible(true);
    const std::string* paths[3] = {&s.Path1, &s.Path2, &s.Path3};
    TLabel* labels[3] = {LblTr1, LblTr2, LblTr3};
    for (int n = 0; n < 3; ++n)
      if (labels[n]->Caption() != "???" && NamesExistingFile(*paths[n])) labels[n]->Show();
  } else {
    TabSExtras->SetTabVisible(false);
  }

  bool prog1 = NamesExistingFile(s.Prog1Path);
  bool prog2 = NamesExistingFile(s.Prog2Path);
  if (prog1 || prog2 || !s.ReadmeName.empty()) {
    TabSProgs->SetTabVisible(true);
    if (prog1) {
      LblProg1Descr->Show();
      PanProg1->Show();
    }
    if (prog2) {
      LblProg2Descr->Show();
      PanProg2->Show();
    }
    if (!s.ReadmeName.empty()) PanReadMe->Show();
  } else {
    TabSProgs->SetTabVisible(false);
  }

  if (s.AutoPlay) {
    Timer1->SetInterval(5000);
    Timer1->SetEnabled(true);
    ImgClock->Show();
  }
}

void TFrmMain::FormDestroy(TObject* /*Sender*/) {
  delete LauncherState.FileRunner;
  LauncherState.FileRunner = nullptr;
}
