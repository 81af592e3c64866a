// PENDING
#include "shell/BannerLayout.h"
void ApplyBannerLayout() {}
void ApplyLightLayoutAtStart() {}
void ApplyLightLayoutAfterF3() {}
