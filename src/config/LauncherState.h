// The one record of settings, paths and flags that every part of the
// launcher shares. Every field starts at zero.
#pragma once
#include <cstdint>
#include <string>

#include "config/Settings.h"
#include "vcl/Graphics.h"

namespace config {

// The arrangement of the window in force. Design until the banner layout
// chooses one at start-up; F3 may choose again.
enum class TWindowLayout : uint8_t { Design, Full, Compact, LightAtStart, LightAfterF3 };

// The codec that the disc offers through its second program, if any.
enum class TCodec : uint8_t { None, DivX, XviD };

struct TLauncherState {
  // From the disc description.
  std::string SkinDir;
  bool CloseLauncher = false;
  bool Warnings = false;
  bool HideBanner = false;
  bool ShutDownWindows = false;
  bool AutoPlay = false;
  std::string TargetVersion;
  std::string Lang;
  std::string Skin;
  std::string Prog1Path, Prog2Path;
  std::string Path1, Path2, Path3;
  TCodec OfferedCodec = TCodec::None;

  // Found or made at run time.
  std::string LauncherDir;
  std::string ReadmeName;
  std::string PlayerExe;
  std::string ChosenFile;
  std::string BannerDir;
  vcl::TColor FontOverColor = 0;
  int32_t DragX = 0, DragY = 0;
  int32_t MovieLength = 0;
  bool EscPressed = false;
  TWindowLayout Layout = TWindowLayout::Design;

  // Start-up's reads as it made them, for whoever reports on a start-up (the
  // disc checker) without reading the window back; F3 leaves them.
  std::optional<TDiscSettings> StartupDescription;  // nothing without a disc description
  std::string StartupSkinFile;                       // empty without a skin file
};

// The running launcher's record, through the current launcher context
// (platform/LauncherContext.h): the launcher that owns it (TLauncher, in the
// program entry's unit) puts it there for as long as it lives; outside every
// launcher (a unit tried on its own) a record of zeros that no launcher owns.
TLauncherState& LauncherState();

}  // namespace config
