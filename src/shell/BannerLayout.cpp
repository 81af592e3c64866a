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

using config::LauncherState;
using config::TWindowLayout;

namespace shell {

namespace {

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

// The full layout is the window as designed, banner and all.
const TLayout& Full() {
  static const TLayout full = [] {
    const TComponentDesign& window = DesignOf("FrmMain");
    const TComponentDesign& title = DesignOf("LblName");
    const TComponentDesign& pages = DesignOf("PageControl1");
    return TLayout{TWindowLayout::Full, DesignOf("PanelPlay").Top, DesignOf("PanelBrowse").Top,
                   DesignOf("PanelExit").Top, DesignOf("Panel1").Left, DesignOf("PanelBar").Left, title.Left,
                   title.Caption, false, DesignOf("ImgBar").Visible, pages.Left, pages.Height,
                   window.Width, window.Height};
  }();
  return full;
}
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

namespace {

// The first entry of each search, whatever its kind: a ".bmp" is found even
// when a ".jpg" exists, and a folder named like a picture hides the real
// pictures behind it. Empty where the entry is no file.
struct TBannerFiles {
  std::string jpeg, bitmap;
};

TBannerFiles FindBannerFiles() {
  auto& fs = *platform::Sys().fs;
  const std::string& dir = LauncherState().BannerDir;
  std::string jpegName, bitmapName;
  if (!fs.FindFirst(dir + "*.jpg", jpegName)) jpegName.clear();
  if (!fs.FindFirst(dir + "*.bmp", bitmapName)) bitmapName.clear();
  TBannerFiles files;
  if (!jpegName.empty() && fs.FileExists(dir + jpegName)) files.jpeg = dir + jpegName;
  if (!bitmapName.empty() && fs.FileExists(dir + bitmapName)) files.bitmap = dir + bitmapName;
  return files;
}

// Decoded for ImgBanner's box on the screen at the window's density. The
// image keeps the file by its full path: a new density decodes it again.
void LoadBanner(const TBannerFiles& files) {
  TFrmMain* f = FrmMain;
  platform::IFileSystem& fs = *platform::Sys().fs;
  const pictures::SizeHint box = pictures::ShownBox(f->ImgBanner->Width(), f->ImgBanner->Height());
  const bool jpeg = !files.jpeg.empty();
  const std::string& file = jpeg ? files.jpeg : files.bitmap;
  f->ImgBanner->SetPicture(
      pictures::LoadThroughCache(fs, file, box, jpeg ? pictures::LoadJpegFile : pictures::LoadBitmapFile));
  f->ImgBanner->SetPictureFile(platform::FullPath(fs, file));
}

}  // namespace

void ApplyBannerLayout() {
  const TBannerFiles files = FindBannerFiles();
  // The full layout comes first, so a banner that fails to decode leaves the
  // window full with an empty banner box, not compact.
  if (!files.jpeg.empty() || !files.bitmap.empty()) {
    Apply(Full());
    LoadBanner(files);
  } else {
    // ImgBanner keeps its last picture; it lies outside the window now.
    Apply(kCompact);
  }
}

bool BannerShows() { return LauncherState().Layout == TWindowLayout::Full; }

bool PagesAreShort() {
  return LauncherState().Layout == TWindowLayout::Compact || LauncherState().Layout == TWindowLayout::LightAtStart;
}

int PlayTopAtRest() { return PagesAreShort() ? *kCompact.playTop : DesignOf("PanelPlay").Top; }

void ApplyLightLayoutAtStart() { Apply(kLightAtStart); }

void ApplyLightLayoutAfterF3() { Apply(kLightAfterF3); }

TLayoutPlaces LayoutPlaces(TWindowLayout layout) {
  const TLayout* l = nullptr;
  switch (layout) {
    case TWindowLayout::Design:
    case TWindowLayout::Full: l = &Full(); break;
    case TWindowLayout::Compact: l = &kCompact; break;
    case TWindowLayout::LightAtStart: l = &kLightAtStart; break;
    case TWindowLayout::LightAfterF3: l = &kLightAfterF3; break;
  }
  return TLayoutPlaces{l->pagesLeft, l->pagesHeight, l->playTop, l->browseTop, l->exitTop, l->width, l->height,
                       l->panelBarLeft};
}

}  // namespace shell
