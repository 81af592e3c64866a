// Writes the window's geometry as a shell file for the end-to-end tests, so
// that they click where the design puts things instead of retyping places:
// every row of the design table, the page control's border and tab column,
// where each arrangement puts the pages and the menu panels, and from those
// every component's corner in the window and a point on each tab, per
// arrangement, so that a script only looks points up. With to-device it maps
// design coordinates to a denser screen's pixels, as the front end does.
//   design_geometry OUTPUT
//   design_geometry to-device DPI VALUE...
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "platform/DisplayScale.h"
#include "shell/AutorunUnit1.h"
#include "shell/BannerLayout.h"

using config::TWindowLayout;
using shell::LayoutPlaces;
using shell::TComponentDesign;
using shell::TLayoutPlaces;
using shell::WindowDesign;

namespace {

const struct {
  const char* name;
  TWindowLayout layout;
} kLayouts[] = {{"full", TWindowLayout::Full},
                {"compact", TWindowLayout::Compact},
                {"light", TWindowLayout::LightAtStart},
                {"light_after_f3", TWindowLayout::LightAfterF3}};

// The tabs stand in a column at the page control's right edge, each as long
// as its caption in the page control's font: these points along the column
// (from the control's top) lie inside the first, second and third tab with
// Wine's fonts (Main Menu, Extras and Programs when all three show).
const struct {
  const char* name;
  int down;
} kTabs[] = {{"main", 30}, {"extras", 88}, {"programs", 140}};

std::string Top(const std::optional<int>& top) { return top ? std::to_string(*top) : "-"; }

struct Point {
  int x, y;
};

// The component's top-left corner in the window under the arrangement: its
// place plus its parents', a page's from the page control's border and the
// page's own inner border; the page control, the menu panels and the
// minimise/close panel where the arrangement puts them. None where the
// arrangement keeps a place it finds (a menu panel after F3).
std::optional<Point> InWindow(const std::map<std::string, const TComponentDesign*>& rows,
                              const TLayoutPlaces& p, const std::string& component) {
  Point at{0, 0};
  for (const TComponentDesign* d = rows.at(component); d; d = d->Parent ? rows.at(d->Parent) : nullptr) {
    const std::string name = d->Name;
    int left = d->Left, top = d->Top;
    std::optional<int> fixedTop = top;
    if (name == "PageControl1") left = p.pagesLeft;
    if (name == "PanelBar") left = p.panelBarLeft;
    if (name == "PanelPlay") fixedTop = p.playTop;
    if (name == "PanelBrowse") fixedTop = p.browseTop;
    if (name == "PanelExit") fixedTop = p.exitTop;
    if (!fixedTop) return std::nullopt;
    top = *fixedTop;
    if (d->Parent && std::string(d->Parent) == "PageControl1")
      left = top = vcl::TPageControl::kBorder + d->BorderWidth;
    at.x += left;
    at.y += top;
  }
  return at;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "to-device") {
    const platform::DisplayScale scale(std::stoi(argv[2]));
    for (int i = 3; i < argc; ++i) std::cout << (i > 3 ? " " : "") << scale.ToDevice(std::stoi(argv[i]));
    std::cout << '\n';
    return 0;
  }
  if (argc != 2) {
    std::cerr << "usage: design_geometry OUTPUT\n"
                 "       design_geometry to-device DPI VALUE...\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "# The launcher's window as designed, in its 96-dpi pixels: made by\n"
         "# design_geometry from the design table when the native tree is built.\n"
         "# DESIGN_ROW[NAME]: left top width height parent inner-border (parent '-': none)\n"
         "declare -gA DESIGN_ROW=(\n";
  for (const TComponentDesign& d : WindowDesign())
    out << "  [" << d.Name << "]=\"" << d.Left << ' ' << d.Top << ' ' << d.Width << ' ' << d.Height << ' '
        << (d.Parent ? d.Parent : "-") << ' ' << d.BorderWidth << "\"\n";
  out << ")\n"
         "# DESIGN_LAYOUT[LAYOUT]: pages-left pages-height play-top browse-top exit-top width height\n"
         "# bar-left (PanelBar's)\n"
         "# (a top '-': the arrangement keeps the one it finds)\n"
         "declare -gA DESIGN_LAYOUT=(\n";
  for (const auto& l : kLayouts) {
    const TLayoutPlaces p = LayoutPlaces(l.layout);
    out << "  [" << l.name << "]=\"" << p.pagesLeft << ' ' << p.pagesHeight << ' ' << Top(p.playTop) << ' '
        << Top(p.browseTop) << ' ' << Top(p.exitTop) << ' ' << p.width << ' ' << p.height << ' ' << p.panelBarLeft
        << "\"\n";
  }
  out << ")\n"
      << "# The page control's border around the pages, and its column of tabs at the right.\n"
      << "DESIGN_PAGE_BORDER=" << vcl::TPageControl::kBorder << '\n'
      << "DESIGN_TAB_COLUMN=" << vcl::TPageControl::kTabColumnWidth << '\n';

  std::map<std::string, const TComponentDesign*> rows;
  for (const TComponentDesign& d : WindowDesign()) rows[d.Name] = &d;
  out << "# DESIGN_AT[LAYOUT NAME]: the component's top-left corner in the window under that\n"
         "# arrangement (none where the arrangement keeps the place it finds)\n"
         "declare -gA DESIGN_AT=(\n";
  for (const auto& l : kLayouts) {
    const TLayoutPlaces p = LayoutPlaces(l.layout);
    for (const TComponentDesign& d : WindowDesign()) {
      if (!d.Parent && std::string(d.Name) == "FrmMain") continue;
      if (const auto at = InWindow(rows, p, d.Name))
        out << "  [" << l.name << ' ' << d.Name << "]=\"" << at->x << ' ' << at->y << "\"\n";
    }
  }
  out << ")\n"
         "# DESIGN_TAB[LAYOUT TAB]: a point inside the first (main), second (extras) and third\n"
         "# (programs) tab of the page control, in the window\n"
         "declare -gA DESIGN_TAB=(\n";
  const TComponentDesign& pages = *rows.at("PageControl1");
  for (const auto& l : kLayouts) {
    const TLayoutPlaces p = LayoutPlaces(l.layout);
    for (const auto& t : kTabs)
      out << "  [" << l.name << ' ' << t.name << "]=\""
          << p.pagesLeft + pages.Width - vcl::TPageControl::kTabColumnWidth / 2 << ' ' << pages.Top + t.down
          << "\"\n";
  }
  out << ")\n";
  out.close();
  if (!out) {
    std::cerr << "design_geometry: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
