// TFrmMain's pointer handlers: the window's own chrome (drag by the title strip, minimise and close
// pictures), the hover and press pictures of the three menu buttons, the
// link labels that underline themselves, and the description view.
#include "shell/AutorunUnit1Pointer.h"

#include "platform/Platform.h"
#include "shell/AutorunUnit1.h"
#include "shell/BannerLayout.h"
#include "config/LauncherState.h"

using namespace vcl;
using config::LauncherState;

namespace shell {

namespace {

constexpr TColor kLinkHoverColor = RgbColor(0, 0, 255);

void Underline(TLabel* link) {
  // Style before colour, as every link handler does it.
  link->SetFontStyle(fsUnderline);
  link->SetFontColor(kLinkHoverColor);
}

void Plain(TLabel* link) {
  link->SetFontStyle(0);
  link->SetFontColor(clWindowText);
}

// Launch Movie's place in the description view: its icon beside the close tab.
constexpr int kDescrViewPlayLeft = 140;
int DescrViewPlayTop() { return PagesAreShort() ? 240 : 260; }
// The memo ends this far above Launch Movie's icon.
constexpr int kMemoToPlayGap = 9;

}  // namespace

void ResetHighlights() {
  TFrmMain* f = FrmMain;
  for (TImage* img : {f->ImgPlay0, f->ImgPlay1, f->ImgExit0, f->ImgExit1, f->ImgBrowse0, f->ImgBrowse1,
                      f->ImgPlayIcon1, f->ImgExitIcon1, f->ImgMinOver, f->ImgMinCl, f->ImgCloseCl,
                      f->ImgCloseOver})
    img->Hide();
  for (TLabel* caption : {f->LblPlay, f->LblBrowse, f->LblExit}) caption->SetFontColor(clWindowText);
}

// ---- Window drag -----------------------------------------------------------------

void TFrmMain::LblNameMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
  LauncherState().DragX = X;
  LauncherState().DragY = Y;
}

void TFrmMain::ImgBarMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
  LauncherState().DragX = X;
  LauncherState().DragY = Y;
}

void TFrmMain::ImgBarOnMouseMove(TObject*, TShiftState Shift, int X, int Y) {
  if (Shift & ssLeft) {
    // The pointer is captured by the component that got the press, so X and
    // Y stay in the coordinates DragX and DragY were taken in.
    SetTop(Top() + (Y - LauncherState().DragY));
    SetLeft(Left() + (X - LauncherState().DragX));
  }
  ResetHighlights();
}

// ---- Minimise and close ----------------------------------------------------------

void TFrmMain::ImgMinMouseMove(TObject*, TShiftState, int, int) {
  ImgMinOver->Show();
  ImgCloseOver->Hide();
}

void TFrmMain::ImgMinOverMouseDown(TObject*, TMouseButton, TShiftState, int, int) { ImgMinCl->Show(); }

void TFrmMain::ImgMinClick(TObject*) {
  platform::Sys().host->MinimizeApplication();
  ImgMinCl->Hide();
}

void TFrmMain::ImgCloseMouseMove(TObject*, TShiftState, int, int) {
  ImgCloseOver->Show();
  ImgMinOver->Hide();
}

void TFrmMain::ImgCloseOverMouseDown(TObject*, TMouseButton, TShiftState, int, int) { ImgCloseCl->Show(); }

void TFrmMain::ImgCloseClick(TObject*) { Close(); }

void TFrmMain::LblExitClick(TObject*) { Close(); }

// ---- Menu buttons --------------------------------------------------------------

void TFrmMain::ImgPlay2MouseMove(TObject*, TShiftState, int, int) {
  // In the description view the button is only its icon: no hover face.
  ImgPlay1->SetVisible(!MemoDescr->Visible());
  ImgExit1->Hide();
  ImgBrowse1->Hide();
  ImgPlayIcon1->Show();
  LblPlay->SetFontColor(LauncherState().FontOverColor);
}

void TFrmMain::PanelPlayMouseMove(TObject*, TShiftState, int, int) { ImgPlayIcon1->Show(); }

void TFrmMain::LblPlayMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  if (!MemoDescr->Visible()) ImgPlay0->Show();
}

void TFrmMain::ImgBrowse0MouseMove(TObject*, TShiftState, int, int) {
  ImgBrowse1->Show();
  ImgPlay1->Hide();
  ImgExit1->Hide();
  LblBrowse->SetFontColor(LauncherState().FontOverColor);
}

void TFrmMain::LblBrowseMouseDown(TObject*, TMouseButton, TShiftState, int, int) { ImgBrowse0->Show(); }

void TFrmMain::ImgExit0MouseMove(TObject*, TShiftState, int, int) {
  ImgExit1->Show();
  ImgPlay1->Hide();
  ImgBrowse1->Hide();
  ImgExitIcon1->Show();
  LblExit->SetFontColor(LauncherState().FontOverColor);
}

// ImgExit0 lies below ImgExit1, so while the hover face shows this changes
// nothing visible.
void TFrmMain::LblExitMouseDown(TObject*, TMouseButton, TShiftState, int, int) { ImgExit0->Show(); }

void TFrmMain::TabSMainMouseMove(TObject*, TShiftState, int, int) { ResetHighlights(); }

// ---- Link labels ---------------------------------------------------------------

void TFrmMain::LblReadmeMouseMove(TObject*, TShiftState, int, int) { Underline(LblReadme); }
void TFrmMain::LblProg1NameMouseMove(TObject*, TShiftState, int, int) { Underline(LblProg1Name); }
void TFrmMain::LblProg2NameMouseMove(TObject*, TShiftState, int, int) { Underline(LblProg2Name); }

void TFrmMain::TabSProgsMouseMove(TObject*, TShiftState, int, int) {
  Plain(LblProg1Name);
  Plain(LblProg2Name);
  Plain(LblReadme);
}

void TFrmMain::LblTr1MouseMove(TObject*, TShiftState, int, int) { Underline(LblTr1); }
void TFrmMain::LblTr2MouseMove(TObject*, TShiftState, int, int) { Underline(LblTr2); }
void TFrmMain::LblTr3MouseMove(TObject*, TShiftState, int, int) { Underline(LblTr3); }

void TFrmMain::TabSExtrasMouseMove(TObject*, TShiftState, int, int) {
  Plain(LblTr1);
  Plain(LblTr2);
  Plain(LblTr3);
}

// ---- Description view ------------------------------------------------------------

void TFrmMain::ImgDescrLowClick(TObject*) {
  ImgPlayIcon0->SetTransparent(false);
  ImgPlayIcon1->SetTransparent(false);
  const int v = DescrViewPlayTop();
  PanelPlay->SetTop(v);
  ImgDescrLowDown->SetTop(v);
  MemoDescr->SetHeight(v - kMemoToPlayGap - DesignOf("MemoDescr").Top);
  MemoDescr->Show();
  ImgPlay0->Hide();
  ImgPlay1->Hide();
  ImgPlay2->Hide();
  // Launch Movie shrinks to its icon beside the close tab and still starts the movie.
  const TComponentDesign& icon = DesignOf("ImgPlayIcon0");
  PanelPlay->SetLeft(kDescrViewPlayLeft);
  PanelPlay->SetWidth(icon.Width);
  PanelPlay->SetHeight(icon.Height);
  ImgPlayIcon0->SetTop(0);
  ImgPlayIcon1->SetTop(0);
  ImgPlayIcon0->SetLeft(0);
  ImgPlayIcon1->SetLeft(0);
  MemoDescr->SetFocus();
  PanelBrowse->Hide();
  PanelExit->Hide();
  LblPlay->Hide();
  ImgDescrLowDown->Show();
  ImgDescrLow->Hide();
  ImgDescrTop->Hide();
  LblDes->Hide();
  ImgPlayIcon0->SetTransparent(true);
  ImgPlayIcon1->SetTransparent(true);
}

void TFrmMain::ImgDescrLowDownClick(TObject*) {
  // Back to the designed button, at the top the layout in force gives it.
  const TComponentDesign& play = DesignOf("PanelPlay");
  PanelPlay->SetTop(PlayTopAtRest());
  MemoDescr->Hide();
  ImgPlay2->Show();
  PanelPlay->SetLeft(play.Left);
  PanelPlay->SetWidth(play.Width);
  PanelPlay->SetHeight(play.Height);
  for (TImage* icon : {ImgPlayIcon0, ImgPlayIcon1}) {
    const TComponentDesign& d = DesignOf(icon->Name.c_str());
    icon->SetTop(d.Top);
    icon->SetLeft(d.Left);
  }
  PanelBrowse->Show();
  PanelExit->Show();
  LblPlay->Show();
  ImgDescrLowDown->Hide();
  ImgDescrLow->Show();
  ImgDescrTop->Show();
  LblDes->Show();
}

}  // namespace shell
