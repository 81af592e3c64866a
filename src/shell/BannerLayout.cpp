// The banner picture beside the launcher and the four arrangements of the
// window: full (with banner), compact (without), and the two light variants
// that a disc description asks for with HideBanner.
#include "shell/BannerLayout.h"

#include <optional>
#include <string>

#include "pictures/PictureLoader.h"
#include "platform/Platform.h"
#include "shell/AutorunUnit1.h"
#include "config/LauncherState.h"

namespace {

constexpr const char* kFullTitle = "Trelvan Mirovex Autorun";
constexpr const char* kCompactTitle = "Trelvan Mirovex Autorun V2";
constexpr const char* kLightTitle = "Trelvan Mirovex Autorun Light";

// One arrangement; an empty value leaves the component as the previous
// arrangement put it.
struct TLayout {
  TWindowLayout kind;
  std::optional<int> playTop, browseTop, exitTop;
  int panel1Left;
  int panelBarLeft;
  int nameLeft;
  const char* nameCaption;
  bool titleBoxesTakeWindowColor;
  bool barShown;
  int pagesLeft, pagesHeight;
  int width, height;
};

const TLayout kFull{TWindowLayout::Full, 120, 183, 240, 6, 390, 128, kFullTitle, false, true, 232, 297, 425, 335};
const TLayout kCompact{TWindowLayout::Compact, 114, 170, 220, 400, 167, 14, kCompactTitle, true, false, 8, 270, 202, 300};
const TLayout kLightAtStart{TWindowLayout::LightAtStart, 114, 170, 220, 400, 170, 8, kLightTitle, false, false, 8, 270, 202, 300};
// After F3 the menu panels keep the tops that ApplyBannerLayout has just set.
const TLayout kLightAfterF3{TWindowLayout::LightAfterF3, std::nullopt, std::nullopt, std::nullopt, 400, 170, 8, kLightTitle,
                            false, false, 8, 285, 202, 320};

void Apply(const TLayout& l) {
  TFrmMain* f = FrmMain;
  LauncherState().Layout = l.kind;
  if (l.playTop) f->PanelPlay->SetTop(*l.playTop);
  if (l.browseTop) f->PanelBrowse->SetTop(*l.browseTop);
  if (l.exitTop) f->PanelExit->SetTop(*l.exitTop);
  // The banner panel is moved out of the narrow window rather than hidden.
  f->Panel1->SetLeft(l.panel1Left);
  f->PanelBar->SetLeft(l.panelBarLeft);
  f->LblName->SetLeft(l.nameLeft);
  f->LblName->SetCaption(l.nameCaption);
  if (l.titleBoxesTakeWindowColor) {
    f->LblVideoName->SetColor(f->Color());
    f->GrBoxName->SetColor(f->Color());
  }
  f->ImgBar->SetVisible(l.barShown);
  f->PageControl1->SetLeft(l.pagesLeft);
  f->PageControl1->SetHeight(l.pagesHeight);
  // The window has no frame, so these are its client area too; its top-left
  // corner stays where it is on the screen.
  f->SetWidth(l.width);
  f->SetHeight(l.height);
}

}  // namespace

void ApplyBannerLayout() {
  auto& fs = *platform::Sys().fs;
  const std::string& dir = LauncherState().BannerDir;

  // Two separate searches: a ".bmp" is found even when a ".jpg" exists. The
  // first entry of each is taken whatever its kind, so a folder named like a
  // picture hides the real pictures behind it.
  std::string jpegName, bitmapName;
  if (!fs.FindFirst(dir + "*.jpg", jpegName)) jpegName.clear();
  if (!fs.FindFirst(dir + "*.bmp", bitmapName)) bitmapName.clear();
  const bool jpegPresent = !jpegName.empty() && fs.FileExists(dir + jpegName);
  const bool bitmapPresent = !bitmapName.empty() && fs.FileExists(dir + bitmapName);

  // The full layout comes first, so a banner that fails to decode leaves the
  // window full with an empty banner box, not compact.
  if (jpegPresent || bitmapPresent) Apply(kFull);

  TFrmMain* f = FrmMain;
  const pictures::SizeHint box = pictures::ShownBox(f->ImgBanner->Width(), f->ImgBanner->Height());
  if (jpegPresent) {
    f->ImgBanner->SetPicture(pictures::LoadJpegFile(dir + jpegName, box));
  } else if (bitmapPresent) {
    const std::string data = pictures::ReadPictureFile(dir + bitmapName);
    f->ImgBanner->SetPicture(
        pictures::DecodeBitmap(reinterpret_cast<const uint8_t*>(data.data()), data.size(), box));
  } else {
    // ImgBanner keeps its last picture; it lies outside the window now.
    Apply(kCompact);
  }
}

bool PagesAreShort() {
  return LauncherState().Layout == TWindowLayout::Compact || LauncherState().Layout == TWindowLayout::LightAtStart;
}

int PlayTopAtRest() { return PagesAreShort() ? *kCompact.playTop : DesignOf("PanelPlay").Top; }

void ApplyLightLayoutAtStart() { Apply(kLightAtStart); }

void ApplyLightLayoutAfterF3() { Apply(kLightAfterF3); }
