/*
 * Runs the checks over one disc folder in a fixed order, which is also the order of the findings
 * in the report. AddCounts has to come last, because it turns the final totals into the lines for
 * traps not listed.
 */
#include "authoring/TrapFinder.h"

#include "authoring/TrapFinderChecks.h"

namespace authoring {

namespace traps {

void TrapFinder::Run() {
  CheckDescriptions();
  CheckBanner();
  CheckSkin();
  CheckStartupBoxes();
  CheckDiscRoot();
  CheckNames();
  CheckTextFit();
  CheckLaunch();
  CheckDiscSize();
  AddCounts();
}

// Every box's text goes into the report, but a box whose index is in boxesTold_ gets no second
// finding here.
void TrapFinder::CheckStartupBoxes() {
  for (size_t b = 0; b < sim_.boxes.size(); ++b) {
    const ShownBox& box = sim_.boxes[b];
    report_.errorBoxes.push_back(box.text);
    bool told = false;
    for (size_t t : boxesTold_) told = told || t == b;
    if (told) continue;
    const std::string& file = box.lastTouched;
    // A bare file name, without any backslash, is put down to the banner; "skins\a.bmp" becomes a
    // general start-up error.
    if (!file.empty() && file.find('\\') == std::string::npos)
      Add(TrapId::BannerError, file, 0, "", "", {file, box.text}, PictureCauseOf(file));
    else Add(TrapId::StartupErrorBox, Shown(file), 0, "", "", {box.text});
  }
}

void TrapFinder::CheckLaunch() {
  if (!report_.playerOnDisc) Add(TrapId::PlayerFromRegistry, "Mirovex", 0, "", "");
  // A player parameter ending in a backslash names a folder and no movie file.
  for (const DiscReport::Start& s : report_.starts)
    if (s.player && !s.parameter.empty() && s.parameter.back() == '\\') Add(TrapId::NoMovie, "", 0, "", "", {s.parameter});
}

}  // namespace traps

void FindTraps(platform::IFileSystem& fs, const std::string& launcherDir, const StartupRun& run,
               unsigned namesCodePage, const std::vector<platform::DiscEntry>* contents, DiscReport& report) {
  traps::TrapFinder(fs, launcherDir, run, namesCodePage, contents, report).Run();
}

}  // namespace authoring
