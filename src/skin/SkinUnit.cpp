// The skin: the first INI file in the skin folder gives the window its
// colours and pictures. Whether or not there is one, the Browse and Exit
// buttons then wear the Launch Movie button's pictures.
#include "skin/SkinUnit.h"

#include <string>

#include "config/IniFile.h"
#include "platform/Platform.h"
#include "shell/AutorunUnit1.h"
#include "shell/LauncherState.h"
#include "shell/PointerFeedback.h"

using namespace vcl;

namespace {

constexpr int32_t kDefaultColor = 0xE4DFE0;
constexpr int32_t kDefaultFontOver = 0xFF0000;

// 0x00BBGGRR as it stands; a negative value names a system colour by its low byte.
TColor SkinColor(const TIniFile& ini, const char* key, int32_t def) {
  const int32_t v = ini.IniReadNumber("MainForm", key, def);
  return v < 0 ? SystemColor(v & 0xFF) : v;
}

// A picture is taken only from a file that exists; an absent or empty key
// names the skin folder itself, which is no file, so the image keeps what it
// has. A file that exists but cannot be decoded throws, and that ends the
// whole skin run where it stands.
void LoadPicture(const TIniFile& ini, const char* section, const char* key, TImage* img) {
  const std::string path = LauncherState.SkinDir + ini.IniReadText(section, key, "");
  if (platform::Sys().fs->FileExists(path)) img->LoadFromFile(path);
}

void ApplySkinFile(const std::string& path) {
  TFrmMain* f = FrmMain;
  TIniFile ini(path);

  f->SetColor(SkinColor(ini, "Color", kDefaultColor));
  // "TitleFont" would colour LblVideoName's background, which the colour run
  // below overwrites at once; the key is left without effect.
  LauncherState.FontOverColor = SkinColor(ini, "FontOver", kDefaultFontOver);
  LoadPicture(ini, "MainForm", "MainBar", f->ImgBar);

  for (TControl* c : std::initializer_list<TControl*>{
           f->LblVideoName, f->PanelBrowse, f->GrBoxName, f->PanelBar, f->PanelExit, f->MemoDescr,
           f->LblTr1, f->LblTr2, f->LblTr3, f->PanReadMe, f->PanProg1, f->PanProg2})
    c->SetColor(f->Color());

  LoadPicture(ini, "MainForm", "PlayImage", f->ImgPlay2);
  LoadPicture(ini, "MainForm", "PlayImageOver", f->ImgPlay1);
  LoadPicture(ini, "MainForm", "PlayImageClick", f->ImgPlay0);

  if (!f->MemoDescr->Text().empty()) {
    LoadPicture(ini, "MainForm", "MovDescrUp1Image", f->ImgDescrTop);
    LoadPicture(ini, "MainForm", "MovDescrUp2Image", f->ImgDescrLow);
    LoadPicture(ini, "MainForm", "MovDescrDownImage", f->ImgDescrLowDown);
  }

  LoadPicture(ini, "Icons", "PlayIcon", f->ImgPlayIcon0);
  LoadPicture(ini, "Icons", "PlayIconOver", f->ImgPlayIcon1);
  LoadPicture(ini, "Icons", "ExitIcon", f->ImgExitIcon0);
  LoadPicture(ini, "Icons", "ExitIconOver", f->ImgExitIcon1);
  LoadPicture(ini, "Icons", "ReadMe", f->ImgReadme);
  LoadPicture(ini, "Icons", "Prog1Icon", f->ImgPr1);
  LoadPicture(ini, "Icons", "Prog2Icon", f->ImgPr2);
}

}  // namespace

void LoadSkin() {
  auto& fs = *platform::Sys().fs;
  const std::string& dir = LauncherState.SkinDir;
  TFrmMain* f = FrmMain;

  // The first entry of any kind; a folder named "*.ini" means no skin.
  std::string name, skinFile = dir;
  if (fs.FindFirst(dir + "*.ini", name)) skinFile += name;
  // Without a disc description the search would look in the working
  // directory, where the disc's own INI file is no skin.
  if (!dir.empty() && fs.FileExists(skinFile)) ApplySkinFile(skinFile);

  f->ImgBrowse0->AssignPictureFrom(*f->ImgPlay0);
  f->ImgBrowse1->AssignPictureFrom(*f->ImgPlay1);
  f->ImgBrowse2->AssignPictureFrom(*f->ImgPlay2);
  f->ImgExit0->AssignPictureFrom(*f->ImgPlay0);
  f->ImgExit1->AssignPictureFrom(*f->ImgPlay1);
  f->ImgExit2->AssignPictureFrom(*f->ImgPlay2);

  ResetHighlights();
}
