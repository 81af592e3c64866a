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

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// The design's places in the words of the author's guide.
std::string PlaceWords(const char* name) {
  static const struct {
    const char* name;
    const char* words;
  } kWords[] = {
      {"ImgBar", "the title strip"},
      {"ImgBanner", "the banner's place"},
      {"ImgPlay0", "the Launch Movie button"},
      {"ImgPlay1", "the Launch Movie button"},
      {"ImgPlay2", "the Launch Movie button"},
      {"PanelPlay", "the Launch Movie button"},
      {"PanelExit", "the Exit button"},
      {"PanReadMe", "the readme link"},
      {"PanProg1", "the first program's link"},
      {"PanProg2", "the second program's link"},
      {"GrBoxName", "the title's frame"},
      {"TabSMain", "the Main Menu page"},
      {"LblPlay", "the Launch Movie caption"},
      {"LblExit", "the Exit caption"},
      {"LblReadme", "the readme link's text"},
      {"LblProg1Name", "the first program's name"},
      {"LblProg2Name", "the second program's name"},
      {"LblDes", "the description tab's caption"},
      {"LblVideoName", "the title"},
  };
  if (!name) return "the window";
  for (const auto& w : kWords)
    if (std::strcmp(w.name, name) == 0) return w.words;
  return name;
}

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
void Stretched(const TComponentDesign& d, const std::string& file, pictures::PixelSize size,
               std::vector<FitFinding>& out) {
  if (size.width == d.Width && size.height == d.Height) return;
  const double picture = static_cast<double>(size.width) * d.Height;
  const double place = static_cast<double>(d.Width) * size.height;
  const bool distorted = std::abs(picture - place) > kProportionTolerance * std::max(picture, place);
  const bool enlarged = size.width < d.Width || size.height < d.Height;
  if (!distorted && !enlarged) return;  // reduced as drawn
  std::string where;
  if (std::strcmp(d.Name, "ImgBanner") == 0) {
    where = "the banner's " + Size(d.Width, d.Height);
  } else {
    // The Browse and Exit buttons wear the Launch Movie button's pictures.
    const TComponentDesign& browse = DesignOf("ImgBrowse2");
    const TComponentDesign& exit = DesignOf("ImgExit2");
    where = Size(d.Width, d.Height) + " on the Launch Movie button (and " + Size(browse.Width, browse.Height) +
            " on Browse, " + Size(exit.Width, exit.Height) + " on Exit)";
  }
  std::string effect;
  if (distorted)
    effect = picture > place ? ", which changes its proportions: it looks taller and narrower than drawn"
                             : ", which changes its proportions: it looks wider and flatter than drawn";
  else effect = ": it is enlarged, so it looks coarser than drawn";
  out.push_back({TrapId::PictureStretched, {file, Size(size.width, size.height), where, effect}});
}

// A place of fixed size that draws the picture at its own size from its top
// left corner.
void Fixed(const TComponentDesign& d, const std::string& file, pictures::PixelSize size, std::vector<FitFinding>& out) {
  const std::string place = PlaceWords(d.Name);
  if (size.width > d.Width || size.height > d.Height)
    out.push_back({TrapId::PictureCut,
                   {file, Size(size.width, size.height), place, Size(d.Width, d.Height),
                    Size(std::min(size.width, d.Width), std::min(size.height, d.Height))}});
  if (size.width < d.Width || size.height < d.Height)
    out.push_back({TrapId::PictureUncovered, {file, Size(size.width, size.height), place, Size(d.Width, d.Height)}});
}

// A place that takes the picture's size: it grows from its top left corner
// over its neighbours, and its parent cuts it at its edge.
void Sized(const TComponentDesign& d, const std::string& file, pictures::PixelSize size, std::vector<FitFinding>& out) {
  if (size.width == d.Width && size.height == d.Height) return;
  const std::string parent = PlaceWords(d.Parent);
  if (size.width <= d.Width && size.height <= d.Height) {
    out.push_back({TrapId::PictureSmallerThanPlace, {file, Size(size.width, size.height), parent, Size(d.Width, d.Height)}});
    return;
  }
  const Box designed = BoxOf(d, d.Width, d.Height);
  const Box shown = BoxOf(d, size.width, size.height);
  std::vector<std::string> covers, under;
  bool below = true;  // siblings made before it lie below it
  for (const TComponentDesign& s : WindowDesign()) {
    if (&s == &d) {
      below = false;
      continue;
    }
    if (!s.Parent || !d.Parent || std::strcmp(s.Parent, d.Parent) != 0 || !IsLabel(s)) continue;
    const Box other = BoxOf(s, s.Width, s.Height);
    if (Overlap(shown, other) > Overlap(designed, other)) (below ? covers : under).push_back(PlaceWords(s.Name));
  }
  std::string effect;
  for (const std::string& c : covers) effect += ", covers part of " + c;
  for (const std::string& u : under) effect += ", lies partly under " + u;
  const TComponentDesign* p = nullptr;
  for (const TComponentDesign& s : WindowDesign())
    if (d.Parent && std::strcmp(s.Name, d.Parent) == 0) p = &s;
  // A page's size is its page control's, not in its own row.
  if (p && p->Width > 0 && p->Height > 0 && (shown.right > p->Width || shown.bottom > p->Height)) {
    const int w = std::min(shown.right, p->Width) - shown.left;
    const int h = std::min(shown.bottom, p->Height) - shown.top;
    effect += (effect.empty() ? " and" : ", and") + std::string(" is cut at the edge of ") + parent +
              ": only " + Size(w, h) + " pixels of it show";
  }
  out.push_back({TrapId::PictureLargerThanPlace, {file, Size(size.width, size.height), parent, Size(d.Width, d.Height), effect}});
}

}  // namespace

std::vector<FitFinding> PictureFit(const std::string& component, const std::string& file, pictures::PixelSize size) {
  std::vector<FitFinding> out;
  if (size.width <= 0 || size.height <= 0) return out;
  const TComponentDesign& d = DesignOf(component.c_str());
  if (d.Stretch) Stretched(d, file, size, out);
  else if (d.AutoSize) Sized(d, file, size, out);
  else Fixed(d, file, size, out);
  return out;
}

}  // namespace authoring
