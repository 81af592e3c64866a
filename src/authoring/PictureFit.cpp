#include "authoring/PictureFit.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <variant>

#include "shell/AutorunUnit1.h"

using shell::DesignOf;
using shell::TComponentDesign;
using shell::TFrmMain;
using shell::WindowDesign;

namespace authoring {

namespace {

PixelArea Area(int width, int height) { return {width, height}; }
PixelArea Area(pictures::PixelSize size) { return {size.width, size.height}; }
std::string NameOf(const char* component) { return component ? component : ""; }

struct Box {
  int left, top, right, bottom;
};

int64_t Overlap(const Box& a, const Box& b) {
  const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

Box BoxOf(const TComponentDesign& d, int width, int height) { return {d.Left, d.Top, d.Left + width, d.Top + height}; }

bool IsLabel(const TComponentDesign& d) { return std::holds_alternative<vcl::TLabel* TFrmMain::*>(d.Slot); }

// Proportions that differ by more than this share look distorted.
constexpr double kProportionTolerance = 0.05;

// A picture stretched to the place: distorted when its proportions differ,
// coarse when it is enlarged.
void Stretched(const TComponentDesign& d, pictures::PixelSize size, std::vector<FitFinding>& out) {
  if (size.width == d.Width && size.height == d.Height) return;
  const double picture = static_cast<double>(size.width) * d.Height;
  const double place = static_cast<double>(d.Width) * size.height;
  const bool distorted = std::abs(picture - place) > kProportionTolerance * std::max(picture, place);
  const bool enlarged = size.width < d.Width || size.height < d.Height;
  if (!distorted && !enlarged) return;  // reduced as drawn
  PictureFitFact fit;
  fit.place = NameOf(d.Name);
  fit.picture = Area(size);
  fit.placeSize = Area(d.Width, d.Height);
  if (std::strcmp(d.Name, "ImgBanner") != 0) {
    // The Browse and Exit buttons wear the Launch Movie button's pictures.
    const TComponentDesign& browse = DesignOf("ImgBrowse2");
    const TComponentDesign& exit = DesignOf("ImgExit2");
    fit.alsoOn = {Area(browse.Width, browse.Height), Area(exit.Width, exit.Height)};
  }
  fit.effect = !distorted         ? StretchEffect::Enlarged
               : picture > place ? StretchEffect::TallerNarrower
                                 : StretchEffect::WiderFlatter;
  out.push_back({TrapId::PictureStretched, fit});
}

// A place of fixed size that draws the picture at its own size from its top
// left corner.
void Fixed(const TComponentDesign& d, pictures::PixelSize size, std::vector<FitFinding>& out) {
  PictureFitFact fit;
  fit.place = NameOf(d.Name);
  fit.picture = Area(size);
  fit.placeSize = Area(d.Width, d.Height);
  if (size.width > d.Width || size.height > d.Height) {
    PictureFitFact cut = fit;
    cut.shown = Area(std::min(size.width, d.Width), std::min(size.height, d.Height));
    out.push_back({TrapId::PictureCut, cut});
  }
  if (size.width < d.Width || size.height < d.Height) out.push_back({TrapId::PictureUncovered, fit});
}

// A place that takes the picture's size: it grows from its top left corner
// over its neighbours, and its parent cuts it at its edge.
void Sized(const TComponentDesign& d, pictures::PixelSize size, std::vector<FitFinding>& out) {
  if (size.width == d.Width && size.height == d.Height) return;
  PictureFitFact fit;
  fit.place = NameOf(d.Parent);
  fit.picture = Area(size);
  fit.placeSize = Area(d.Width, d.Height);
  if (size.width <= d.Width && size.height <= d.Height) {
    out.push_back({TrapId::PictureSmallerThanPlace, fit});
    return;
  }
  const Box designed = BoxOf(d, d.Width, d.Height);
  const Box shown = BoxOf(d, size.width, size.height);
  bool below = true;  // siblings made before it lie below it
  for (const TComponentDesign& s : WindowDesign()) {
    if (&s == &d) {
      below = false;
      continue;
    }
    if (!s.Parent || !d.Parent || std::strcmp(s.Parent, d.Parent) != 0 || !IsLabel(s)) continue;
    const Box other = BoxOf(s, s.Width, s.Height);
    if (Overlap(shown, other) > Overlap(designed, other)) (below ? fit.covers : fit.under).push_back(s.Name);
  }
  const TComponentDesign* p = nullptr;
  for (const TComponentDesign& s : WindowDesign())
    if (d.Parent && std::strcmp(s.Name, d.Parent) == 0) p = &s;
  // A page's size is its page control's, not in its own row.
  if (p && p->Width > 0 && p->Height > 0 && (shown.right > p->Width || shown.bottom > p->Height)) {
    fit.cutAtEdge = true;
    fit.shown = Area(std::min(shown.right, p->Width) - shown.left, std::min(shown.bottom, p->Height) - shown.top);
  }
  out.push_back({TrapId::PictureLargerThanPlace, fit});
}

}  // namespace

std::vector<FitFinding> PictureFit(const std::string& component, pictures::PixelSize size) {
  std::vector<FitFinding> out;
  if (size.width <= 0 || size.height <= 0) return out;
  const TComponentDesign& d = DesignOf(component.c_str());
  if (d.Stretch) Stretched(d, size, out);
  else if (d.AutoSize) Sized(d, size, out);
  else Fixed(d, size, out);
  return out;
}

}  // namespace authoring
