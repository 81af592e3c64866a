// Writes the window's geometry as a shell file for the end-to-end tests, so
// that they click where the design puts things instead of retyping places:
// every row of the design table, the page control's border and tab column,
// and where each arrangement puts the pages and the menu panels.
//   design_geometry OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "shell/AutorunUnit1.h"
#include "shell/BannerLayout.h"

namespace {

std::string Top(const std::optional<int>& top) { return top ? std::to_string(*top) : "-"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: design_geometry OUTPUT\n";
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
  const struct {
    const char* name;
    TWindowLayout layout;
  } layouts[] = {{"full", TWindowLayout::Full},
                 {"compact", TWindowLayout::Compact},
                 {"light", TWindowLayout::LightAtStart},
                 {"light_after_f3", TWindowLayout::LightAfterF3}};
  for (const auto& l : layouts) {
    const TLayoutPlaces p = LayoutPlaces(l.layout);
    out << "  [" << l.name << "]=\"" << p.pagesLeft << ' ' << p.pagesHeight << ' ' << Top(p.playTop) << ' '
        << Top(p.browseTop) << ' ' << Top(p.exitTop) << ' ' << p.width << ' ' << p.height << ' ' << p.panelBarLeft
        << "\"\n";
  }
  out << ")\n"
      << "# The page control's border around the pages, and its column of tabs at the right.\n"
      << "DESIGN_PAGE_BORDER=" << vcl::TPageControl::kBorder << '\n'
      << "DESIGN_TAB_COLUMN=" << vcl::TPageControl::kTabColumnWidth << '\n';
  out.close();
  if (!out) {
    std::cerr << "design_geometry: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
