// The banner picture and the full, compact and light layouts.
#pragma once

void ApplyBannerLayout();
void ApplyLightLayoutAtStart();
void ApplyLightLayoutAfterF3();

// The compact layout and the light layout at start have the shorter pages
// (the light layout after F3 has not); the description view sits higher there.
bool PagesAreShort();
// Where Launch Movie goes back to when the description view closes.
int PlayTopAtRest();
