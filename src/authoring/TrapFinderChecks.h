// The trap finder's own parts: one pass over a disc folder (TrapFinder),
// whose checks live in the file of what they check: the disc description
// (TrapFinderDescription), its texts and encodings (TrapFinderText), the
// pictures and the skin (TrapFinderPictures), the paths, links and names
// (TrapFinderPaths), autorun.inf (TrapFinderAutorun); the pass itself in
// TrapFinder.cpp, and what the checks share in TrapFinderShared.cpp. Only
// those files include this one.
#pragma once
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>

#include "authoring/GreekCodePageFileSystem.h"
#include "authoring/TrapFinder.h"
#include "authoring/KeyCatalogue.h"
#include "authoring/PictureFit.h"
#include "authoring/Simulation.h"
#include "authoring/WindowDescription.h"
#include "base/LetterCase.h"
#include "platform/WindowsNames.h"
#include "config/IniFile.h"
#include "config/TextEncoding.h"
#include "pictures/PictureLoader.h"
#include "shell/AutorunUnit1.h"
#include "skin/SkinUnit.h"
#include "vcl/Application.h"
#include "vcl/Controls.h"

using config::CodePointOfCp1253;
using config::Cp1253OfCodePoint;
using config::DetectTextEncoding;
using config::ParseDecimal;
using config::ParseIniNumber;
using config::TIniFile;
using config::TextEncoding;
using config::UnicodeCodePoints;
using config::Utf8Character;
using config::Utf8CharacterAt;
using shell::DesignOf;

namespace authoring::traps {

using base::EndsWithNoCase;
using base::StartsWithNoCase;

bool BeyondAscii(const std::string& s);
// "bitmap", "JPEG", "icon", ...
const char* KindName(vcl::PictureKind k);
// A program's path followed by what the author meant as its argument
// ("Setup\setup.exe /S"): the launcher takes the whole text as one name.
bool SplitArgument(const std::string& value, std::string& program, std::string& argument);
// The colour a skin key takes when its value is no number.
int32_t DefaultColour(const std::string& key);

// One pass over a disc folder after its description (DescribeWindow,
// DescribeLaunch): the checks in the order the author reads their traps. It
// finds facts only: each finding's values and typed causes, which the trap
// table (Traps.cpp) words for the renderers.
class TrapFinder {
 public:
  TrapFinder(platform::IFileSystem& fs, std::string launcherDir, const StartupRun& run, unsigned namesCodePage,
             const std::vector<platform::DiscEntry>* contents, DiscReport& report)
      : fs_(fs),
        dir_(std::move(launcherDir)),
        namesCodePage_(namesCodePage),
        sim_(run),
        contents_(contents),
        report_(report) {}

  void Run();

 private:
  // A file of a million wrong lines gets a readable report: the first
  // kListed traps of each kind, then one line that counts the rest.
  static constexpr int kListed = 100;
  bool Full(TrapId id, const std::string& file) const {
    auto it = counts_.find({file, id});
    return it != counts_.end() && it->second >= kListed;
  }
  // section and key: where in the file the finding is, or the key it is
  // about; values and detail: what its words are made of.
  void Add(TrapId id, const std::string& file, int line, const std::string& section, const std::string& key,
           std::vector<std::string> values = {}, FindingDetail detail = {}) {
    if (counts_[{file, id}]++ >= kListed) return;
    report_.findings.push_back(Finding{id, file, line, section, key, std::move(values), std::move(detail)});
  }
  void AddCounts() {
    for (const auto& [where, n] : counts_)
      if (n > kListed)
        report_.findings.push_back(Finding{TrapId::MoreNotListed, where.first, 0, "", "",
                                           {std::to_string(n - kListed), Trap(where.second).name}, {}});
  }
  std::string Shown(const std::string& path) const { return ShownOnDisc(path, dir_); }
  // The line that the launcher reads for the key, even one without "=".
  int LineOf(const TIniFile& ini, const std::string& section, const std::string& key) const {
    const TIniFile::Entry* e = ini.Find(section, key);
    return e ? e->line : 0;
  }
  // Whether the launcher finds a value for the key rather than its default.
  bool Has(const TIniFile& ini, const std::string& section, const std::string& key) const {
    const TIniFile::Entry* e = ini.Find(section, key);
    return e && e->hasValue;
  }

  TextKind CheckText(const std::string& path, const std::string& file);
  void CheckEntries(const TIniFile& ini, const std::string& file, const std::vector<KnownKey>& known);
  void CheckDescriptions();
  void CheckDescriptionValues(const TIniFile& ini, const std::string& file);
  void CheckBanner();
  void CheckLinks(const TIniFile* ini, const std::string& file);
  void CheckCaptions(const TIniFile& ini, const std::string& file);
  void CheckSkin();
  void CheckBannerSize();
  void CheckPictureFit(PictureFact& p, const std::string& skinPath);
  void CheckCorner(const vcl::TPicture& pic, const PictureFact& p, const std::string& skinPath);
  void CheckStartupBoxes();
  void CheckDiscRoot();
  void CheckLaunch();
  void CheckTextFit();
  void CheckNames();
  void CheckDiscSize();
  void CheckShortcut(const std::string& path, const std::string& file, int line, const std::string& section,
                     const std::string& key, PathUser user);

  // Why a picture gives its error box, when its bytes tell.
  PictureCause PictureCauseOf(const std::string& path);
  // A name on the disc that almost matches a path that is not found (a
  // blank at its end, a letter off); kind None when there is none.
  NearMiss NearMissOf(const std::string& path);
  // Why a trailer's or program's path shows nothing.
  NotFound WhyNotFound(const std::string& key, const std::string& path);

  platform::IFileSystem& fs_;
  std::string dir_;
  unsigned namesCodePage_ = 1253;
  const StartupRun& sim_;
  const std::vector<platform::DiscEntry>* contents_;
  DiscReport& report_;
  std::string descriptionPath_;
  std::vector<size_t> boxesTold_;  // error boxes already put to a file and key
  std::map<std::pair<std::string, TrapId>, int> counts_;
};

}  // namespace authoring::traps
