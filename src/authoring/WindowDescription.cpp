// The window and Launch Movie as facts, read off the launcher's own run on
// the disc: what the author sees, without judging it.
#include "authoring/WindowDescription.h"

#include "base/LetterCase.h"
#include "pictures/PictureLoader.h"
#include "vcl/Controls.h"

using config::TWindowLayout;

namespace authoring {

using base::EndsWithNoCase;
using base::StartsWithNoCase;

// Drops as many characters as launcherDir has, so that directory must come with its closing
// backslash: with "D:\", the path "D:\readme.txt" becomes "readme.txt". A path that lies elsewhere
// comes back whole.
std::string ShownOnDisc(const std::string& path, const std::string& launcherDir) {
  return StartsWithNoCase(path, launcherDir) ? path.substr(launcherDir.size()) : path;
}

// Fills report_ in place; its banner fields stay as they came when start-up read no picture in the
// root.
void DescribeWindow(platform::IFileSystem& fs, const StartupRun& sim_, const std::string& dir, DiscReport& report_) {
  report_.width = sim_.width;
  report_.height = sim_.height;
  switch (sim_.layout) {
    // The report tells three layouts apart, so both light ones fold into Light and Design counts
    // as Full.
    case TWindowLayout::LightAtStart:
    case TWindowLayout::LightAfterF3: report_.layout = WindowLayout::Light; break;
    case TWindowLayout::Compact: report_.layout = WindowLayout::Compact; break;
    case TWindowLayout::Full:
    case TWindowLayout::Design: report_.layout = WindowLayout::Full; break;
  }
  // As the window draws it: a label takes "&" as the mark of an underlined letter.
  report_.title = vcl::StripAccelerators(sim_.title, nullptr);
  // The Greek table is asked first, so it decides when both flags are set.
  if (sim_.greekTable) report_.language = WindowLanguage::Greek;
  else if (sim_.englishTable) report_.language = WindowLanguage::English;
  else report_.language = WindowLanguage::None;
  report_.movieDescription = sim_.descriptionShown;
  report_.descriptionText = sim_.descriptionText;
  report_.autoPlayOn = sim_.autoPlay;
  // Whole seconds, rounded down: 12500 ms gives 12.
  report_.autoPlaySeconds = sim_.autoPlay ? static_cast<int>(sim_.autoPlayMs / 1000) : 0;
  report_.extrasTab = sim_.extrasTab;
  report_.programsTab = sim_.programsTab;
  report_.skinFolder = sim_.skinDir;

  report_.description = ShownOnDisc(sim_.descriptionPath, dir);
  // The banner: the first "*.jpg" or "*.bmp" file of the root that start-up read.
  for (size_t i = 0; i < sim_.reads.size(); ++i) {
    const std::string& r = sim_.reads[i];
    // A backslash means the name lies in a folder, so it cannot be the root's banner.
    if (r.find('\\') == std::string::npos && (EndsWithNoCase(r, ".jpg") || EndsWithNoCase(r, ".bmp"))) {
      // Its size in pixels from its header.
      pictures::PixelSize size;
      // When the header gives no size, the banner is still named below, without its width and
      // height.
      if (pictures::ReadPictureSize(fs, r, size)) {
        report_.bannerWidth = size.width;
        report_.bannerHeight = size.height;
      }
      report_.bannerFile = r;
      report_.bannerKind = sim_.bannerKind;
      // readBytes runs parallel to reads by index, but may be shorter.
      if (i < sim_.readBytes.size()) report_.bannerBytes = static_cast<long long>(sim_.readBytes[i]);
      break;
    }
  }
}

void DescribeLaunch(const StartupRun& sim_, const std::string& dir_, DiscReport& report_) {
  // Two runs feed the report: the player's place and the boxes come from the bare one; the starts,
  // the checks and what follows the launch come from the equipped one.
  const LaunchRun& bare = sim_.bare;
  const LaunchRun& full = sim_.equipped;
  report_.playerOnDisc = !bare.playerExe.empty() && StartsWithNoCase(bare.playerExe, dir_);
  if (report_.playerOnDisc) report_.playerPath = ShownOnDisc(bare.playerExe, dir_);
  else if (!bare.registryKeys.empty()) report_.playerRegistryKey = "HKEY_CURRENT_USER" + bare.registryKeys.front();
  for (const ShellStart& s : full.starts)
    report_.starts.push_back({s.verb, s.file, s.params, s.file == full.playerExe});
  report_.warningsOn = sim_.warnings;

  // With warnings off, the skin, the checks and the boxes stay as they came in report_.
  if (sim_.warnings) {
    if (full.versionRead) report_.checks.push_back(LaunchCheck::Version);
    report_.playerSkin = sim_.playerSkin;
    for (const std::string& p : full.offDisc)
      if (EndsWithNoCase(p, ".mvz")) report_.checks.push_back(LaunchCheck::PlayerSkin);
    // Gathered in flags first, so that each codec is listed once and DivX comes before XviD,
    // whatever the order of the paths.
    bool divx = false, xvid = false;
    for (const std::string& p : full.offDisc) {
      divx = divx || EndsWithNoCase(p, "divx.dll");
      xvid = xvid || EndsWithNoCase(p, "xvid.dll");
    }
    if (divx) report_.checks.push_back(LaunchCheck::DivX);
    if (xvid) report_.checks.push_back(LaunchCheck::XviD);
    for (const ShownBox& b : bare.boxes)
      if (b.what != "error") report_.boxesWithoutThem.push_back({b.text, b.what == "skin"});
  }
  // The end-of-movie watch wins when a close countdown is set as well; closeSeconds is still
  // filled from the countdown then.
  report_.afterwards = full.endWatch         ? Afterwards::EndOfMovieWatch
                       : full.closeCountdown ? Afterwards::Closes
                                             : Afterwards::StaysOpen;
  report_.closeSeconds = full.closeCountdown ? static_cast<int>(full.closeMs / 1000) : 0;
  report_.watchDelayMs = full.endWatch ? full.watchDelayMs : 0;
}

}  // namespace authoring
