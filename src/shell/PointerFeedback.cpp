// PENDING
#include "shell/PointerFeedback.h"
#include "shell/AutorunUnit1.h"
using namespace vcl;
void ResetHighlights() {}
void TFrmMain::LblNameMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrmMain::ImgBarMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrmMain::ImgBarOnMouseMove(TObject*, TShiftState, int, int) {}
void TFrmMain::ImgMinMouseMove(TObject*, TShiftState, int, int) {}
void TFrmMain::ImgMinOverMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrmMain::ImgMinClick(TObject*) {}
void TFrmMain::ImgCloseMouseMove(TObject*, TShiftState, int, int) {}
void TFrmMain::ImgCloseOverMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrmMain::ImgCloseClick(TObject*) {}
void TFrmMain::LblExitClick(TObject*) {}
void TFrmMain::ImgPlay2MouseMove(TObject*, TShiftState, int, int) {}
void TFrmMain::PanelPlayMouseMove(TObject*, TShiftState, int, int) {}
void TFrmMain::LblPlayMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrmMain::ImgBrowse0MouseMove(TObject*, TShiftState, int, int) {}
void TFrmMain::LblBrowseMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrmMain::ImgExit0MouseMove(TObject*, TShiftState, int, int) {}
void TFrmMain::LblExitMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TFrmMain::TabSMainMouseMove(TObject*, TShiftState, int, int) {}
void TFrmMain::LblReadmeMouseMove(TObject*, TShiftState, int, int) {}
void TFrmMain::LblProg1NameMouseMove(TObject*, TShiftState, int, int) {}
void TFrmMain::LblProg2NameMouseMove(TObject*, TShiftState, int, int) {}
void TFrmMain::TabSProgsMouseMove(TObject*, TShiftState, int, int) {}
void TFrmMain::LblTr1MouseMove(TObject*, TShiftState, int, int) {}
void TFrmMain::LblTr2MouseMove(TObject*, TShiftState, int, int) {}
void TFrmMain::LblTr3MouseMove(TObject*, TShiftState, int, int) {}
void TFrmMain::TabSExtrasMouseMove(TObject*, TShiftState, int, int) {}
void TFrmMain::ImgDescrLowClick(TObject*) {}
void TFrmMain::ImgDescrLowDownClick(TObject*) {}
