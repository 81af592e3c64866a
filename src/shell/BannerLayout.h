// The banner picture and the full, compact and light layouts.
#pragma once

void ApplyBannerLayout();
void ApplyLightLayoutAtStart();
void ApplyLightLayoutAfterF3();
