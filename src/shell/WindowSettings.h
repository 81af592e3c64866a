// What the readers below the window found, put on the window: the disc
// description, the skin and the language table. Each reader returns plain
// values; these routines alone set captions, colours and pictures from them.
#pragma once
#include "config/Languages.h"
#include "config/Settings.h"
#include "skin/SkinUnit.h"

namespace shell {

// Start-up: every key into LauncherState and its caption.
void ApplyDiscSettings(const config::TDiscSettings& d);
// After F3: the shared keys, the description links as the new description
// asks, and the light layout when the file hides the banner.
void ApplyReloadedDiscSettings(const config::TDiscSettings& d);
// The skin's colours and pictures; with or without a skin file, the Browse
// and Exit buttons then wear the Launch Movie button's pictures and all
// pointer feedback returns to rest.
void ApplySkin(const skin::TSkinSettings& s);
// The table's captions and hint on the window, its texts in LanguageTexts.
void ApplyLanguageTable(const config::TLanguageTable& table);
void ApplyEnglishTexts();
void ApplyGreekTexts();

// The description links (the two pictures and the caption that open the
// description) show exactly when the disc has a description.
bool HasDescription();
void ShowDescriptionLinks();

}  // namespace shell
