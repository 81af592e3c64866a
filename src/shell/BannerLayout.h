// The banner picture and the full, compact and light layouts.
#pragma once

#include <optional>

#include "config/LauncherState.h"

namespace shell {

void ApplyBannerLayout();
// The window shows its banner (the full layout); the others leave it out of
// the window.
bool BannerShows();
void ApplyLightLayoutAtStart();
void ApplyLightLayoutAfterF3();

// The compact layout and the light layout at start have the shorter pages
// (the light layout after F3 has not); the description view sits higher there.
bool PagesAreShort();
// Where Launch Movie goes back to when the description view closes.
int PlayTopAtRest();

// Where an arrangement puts the page control, the menu panels and the
// minimise/close panel, and the window's size, in the design's pixels. A
// menu panel's top is empty where the arrangement keeps the one it finds
// (the light layout after F3).
struct TLayoutPlaces {
  int pagesLeft, pagesHeight;
  std::optional<int> playTop, browseTop, exitTop;
  int width, height;
  int panelBarLeft;
};
TLayoutPlaces LayoutPlaces(config::TWindowLayout layout);

}  // namespace shell
