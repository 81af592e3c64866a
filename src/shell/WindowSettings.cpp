/*
 * Copies a disc description, a skin and a language table into the window's components and the
 * launcher state. Start-up's ApplyDiscSettings takes the programs, trailers and auto-play too; the
 * reload after F3 takes just the shared keys, so those stay as they were. Both fill MemoDescr,
 * whose text HasDescription reads, so the settings go in before ApplySkin and
 * ShowDescriptionLinks.
 */
#include "shell/WindowSettings.h"

#include "config/LauncherState.h"
#include "launch/VersionWarning.h"
#include "shell/AutorunUnit1.h"
#include "shell/BannerLayout.h"
#include "shell/AutorunUnit1Pointer.h"

using namespace vcl;
using config::EnglishTable;
using config::GreekTable;
using config::LanguageTexts;
using config::LauncherState;
using config::TDiscSettings;
using config::TLanguageTable;

namespace shell {

namespace {

// The keys that start-up and a reload have in common. SkinDir is stored here because the reload
// loads its skin from it next.
void ApplySharedKeys(const TDiscSettings& d) {
  auto& s = LauncherState();
  s.SkinDir = d.SkinDir;
  s.CloseLauncher = d.CloseLauncher;
  s.Warnings = d.Warnings;
  s.Lang = d.Lang;
  s.HideBanner = d.HideBanner;
  s.TargetVersion = d.TargetVersion;
  s.ShutDownWindows = d.ShutDownWindows;
  s.Skin = d.Skin;
  FrmMain->MemoDescr->SetText(d.MovieDescription);
  FrmMain->LblVideoName->SetCaption(d.MovieTitle);
}

// The name must belong to a TImage on the form: a component of another type makes the reference
// cast throw std::bad_cast.
TImage& ImageNamed(const char* name) {
  return dynamic_cast<TImage&>(*FrmMain->FindControl(name));
}

}  // namespace

void ApplyDiscSettings(const TDiscSettings& d) {
  auto& s = LauncherState();
  TFrmMain* f = FrmMain;
  ApplySharedKeys(d);
  s.AutoPlay = d.AutoPlay;
  // The tab rule of start-up decides both tabs afterwards; the flags only
  // show when an error cuts that rule short.
  f->TabSExtras->SetTabVisible(d.WithExtras);
  f->TabSProgs->SetTabVisible(d.WithPrograms);
  f->LblProg1Name->SetCaption(d.Prog1Name);
  f->LblProg1Descr->SetCaption(d.Prog1Descr);
  s.Prog1Path = d.Prog1Path;
  f->LblProg2Name->SetCaption(d.Prog2Name);
  f->LblProg2Descr->SetCaption(d.Prog2Descr);
  s.Prog2Path = d.Prog2Path;
  s.OfferedCodec = launch::CodecOffered(d.Prog2Name);
  f->LblExtras->SetCaption(d.ExtrasDescription);
  // Trailer numbers start at 1 and the arrays at 0: Descr[1] and Path[1] become LblTr2 and Path2.
  f->LblTr1->SetCaption(d.Descr[0]);
  f->LblTr2->SetCaption(d.Descr[1]);
  f->LblTr3->SetCaption(d.Descr[2]);
  s.Path1 = d.Path[0];
  s.Path2 = d.Path[1];
  s.Path3 = d.Path[2];
}

// The memo has the new text once the shared keys are in, so the description links can be shown or
// hidden by it. Without HideBanner the layout that ApplyBannerLayout chose stays; with it the
// window becomes 202 by 320.
void ApplyReloadedDiscSettings(const TDiscSettings& d) {
  ApplySharedKeys(d);
  const bool described = HasDescription();
  FrmMain->ImgDescrTop->SetVisible(described);
  FrmMain->ImgDescrLow->SetVisible(described);
  FrmMain->LblDes->SetVisible(described);
  if (LauncherState().HideBanner) ApplyLightLayoutAfterF3();
}

// When no skin was found, colours and loaded pictures stay as they are, but the button faces are
// still copied and the highlights reset.
void ApplySkin(const skin::TSkinSettings& s) {
  TFrmMain* f = FrmMain;
  if (s.Found) {
    // Set before the loop below, which hands the form's colour on to the panels and labels.
    f->SetColor(s.Color);
    LauncherState().FontOverColor = s.FontOver;
    skin::LoadSkinPicture(ImageNamed(s.Bar.Component), s.Bar.Path);
    for (TControl* c : std::initializer_list<TControl*>{
             f->LblVideoName, f->PanelBrowse, f->GrBoxName, f->PanelBar, f->PanelExit, f->MemoDescr,
             f->LblTr1, f->LblTr2, f->LblTr3, f->PanReadMe, f->PanProg1, f->PanProg2})
      c->SetColor(f->Color());
    // Pictures marked ForDescription are skipped when the memo is empty.
    const bool described = HasDescription();
    for (const skin::TSkinPicture& p : s.Pictures)
      if (!p.ForDescription || described) skin::LoadSkinPicture(ImageNamed(p.Component), p.Path);
  }

  // Browse and Exit wear Launch Movie's three faces, so this follows the loading of the skin's
  // pictures; a picture the skin loaded into one of these six is replaced here.
  f->ImgBrowse0->AssignPictureFrom(*f->ImgPlay0);
  f->ImgBrowse1->AssignPictureFrom(*f->ImgPlay1);
  f->ImgBrowse2->AssignPictureFrom(*f->ImgPlay2);
  f->ImgExit0->AssignPictureFrom(*f->ImgPlay0);
  f->ImgExit1->AssignPictureFrom(*f->ImgPlay1);
  f->ImgExit2->AssignPictureFrom(*f->ImgPlay2);

  ResetHighlights();
}

// A null entry leaves the component's present text, so a table may translate just some of the
// captions.
void ApplyLanguageTable(const TLanguageTable& t) {
  TFrmMain* f = FrmMain;
  if (t.GrBoxName) f->GrBoxName->SetCaption(t.GrBoxName);
  if (t.LblPlay) f->LblPlay->SetCaption(t.LblPlay);
  if (t.LblBrowse) f->LblBrowse->SetCaption(t.LblBrowse);
  if (t.LblExit) f->LblExit->SetCaption(t.LblExit);
  if (t.LblReadme) f->LblReadme->SetCaption(t.LblReadme);
  if (t.LblDes) f->LblDes->SetCaption(t.LblDes);
  if (t.TabSMain) f->TabSMain->SetCaption(t.TabSMain);
  if (t.TabSProgs) f->TabSProgs->SetCaption(t.TabSProgs);
  if (t.TabSExtras) f->TabSExtras->SetCaption(t.TabSExtras);
  if (t.ImgClockHint) f->ImgClock->Hint = t.ImgClockHint;
  // Replaced as a whole, unlike the captions: no message of the previous table is kept.
  LanguageTexts() = t.Texts;
}

void ApplyEnglishTexts() { ApplyLanguageTable(EnglishTable()); }
void ApplyGreekTexts() { ApplyLanguageTable(GreekTable()); }

bool HasDescription() { return !FrmMain->MemoDescr->Text().empty(); }

// This shows the links but does not hide them; with an empty memo they stay as they were.
void ShowDescriptionLinks() {
  if (!HasDescription()) return;
  FrmMain->ImgDescrTop->Show();
  FrmMain->ImgDescrLow->Show();
  FrmMain->LblDes->Show();
}

}  // namespace shell
