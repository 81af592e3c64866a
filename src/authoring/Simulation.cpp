#include "authoring/Simulation.h"

#include <algorithm>
#include "shell/AutorunUnit1Focus.h"

#include <memory>
#include <utility>

#include "base/LetterCase.h"
#include "config/Languages.h"
#include "platform/Wildcard.h"
#include "shell/AutorunUnit1.h"
#include "config/LauncherState.h"
#include "shell/Trelvan_Mirovex_Autorun.h"
#include "vcl/Application.h"

using config::LanguageTexts;
using config::LauncherState;
using config::TDiscSettings;
using config::TLanguageTexts;
using config::TLauncherState;
using shell::DesignOf;
using shell::FrmMain;
using shell::TFrmMain;
using shell::TLauncher;

namespace authoring {

namespace {

// Passes reads through and adds their sizes to one entry of a shared count list. It keeps the list
// and an index instead of a pointer to the entry, because a later open can grow the vector and
// move its elements. The list must outlive the reader.
class CountingReader : public platform::IFileReader {
 public:
  CountingReader(std::unique_ptr<platform::IFileReader> inner, std::vector<size_t>& counts, size_t index)
      : inner_(std::move(inner)), counts_(counts), index_(index) {}
  bool Read(uint8_t* buffer, size_t size, size_t& got, int& errorCode) override {
    const bool ok = inner_->Read(buffer, size, got, errorCode);
    // A failed read adds nothing, whatever it left in got. Reads of 4096, 4096 and 100 bytes leave
    // 8292 in the entry.
    if (ok) counts_[index_] += got;
    return ok;
  }

 private:
  std::unique_ptr<platform::IFileReader> inner_;
  std::vector<size_t>& counts_;
  size_t index_;
};

// Every read goes to the log, so that the checker can tell which file an
// error box came from and which pictures start-up reached.
// On an equipped computer every file off the disc (a path on another
// drive) exists, and the launch's looks there are noted.
class RecordingFileSystem : public platform::IFileSystem {
 public:
  RecordingFileSystem(platform::IFileSystem& inner, std::string launcherDir)
      : inner_(inner), launcherDir_(std::move(launcherDir)) {}
  bool FileExists(const std::string& path) override {
    lastTouched = path;
    // The look is noted on a bare computer too; only the answer differs, since there the inner
    // file system decides.
    if (OffDisc(path)) {
      offDisc.push_back(path);
      if (equipped) return true;
    }
    return inner_.FileExists(path);
  }
  bool FindFirst(const std::string& pattern, std::string& name) override {
    if (OffDisc(pattern)) {
      offDisc.push_back(pattern);
      if (equipped) {
        std::string folder;
        // The name found is taken from the pattern itself, so an equipped computer has a match for
        // whatever is looked for, without any look at the real drive.
        platform::SplitPattern(pattern, folder, name);
        return true;
      }
    }
    return inner_.FindFirst(pattern, name);
  }
  std::vector<std::string> FindAll(const std::string& pattern) override { return inner_.FindAll(pattern); }
  std::string GetCurrentDir() override { return inner_.GetCurrentDir(); }
  // reads and readBytes grow by one entry each in the same call, here and in OpenFile, so that an
  // index means the same file in both. A failed read keeps its place with 0 bytes.
  bool ReadWholeFile(const std::string& path, std::string& data, int& errorCode) override {
    reads.push_back(path);
    lastTouched = path;
    const bool read = inner_.ReadWholeFile(path, data, errorCode);
    readBytes.push_back(read ? data.size() : 0);
    return read;
  }
  // A file read a piece at a time counts what its reader hands out.
  std::unique_ptr<platform::IFileReader> OpenFile(const std::string& path, int& errorCode) override {
    reads.push_back(path);
    lastTouched = path;
    // The entry is made before the open, so a file that can't be opened still has its 0. Otherwise
    // the reader made below adds to this last entry as it is read.
    readBytes.push_back(0);
    std::unique_ptr<platform::IFileReader> reader = inner_.OpenFile(path, errorCode);
    if (!reader) return nullptr;
    return std::make_unique<CountingReader>(std::move(reader), readBytes, readBytes.size() - 1);
  }
  bool StampOf(const std::string& path, platform::FileStamp& stamp) override { return inner_.StampOf(path, stamp); }
  std::vector<std::string> reads;
  std::vector<size_t> readBytes;
  std::string lastTouched;
  std::vector<std::string> offDisc;
  bool equipped = false;

 private:
  // Tells by the text of the path alone. Without a drive letter it counts as on the disc; with one
  // it must begin with the launcher's folder, in either letter case. With launcherDir "D:\",
  // "d:\skins\a.ini" and "skins\a.ini" are on the disc and "C:\WINDOWS\a.dll" is off it.
  bool OffDisc(const std::string& path) const {
    if (path.size() < 2 || path[1] != ':') return false;
    return !base::StartsWithNoCase(path, launcherDir_);
  }
  platform::IFileSystem& inner_;
  std::string launcherDir_;
};

// Names a box by comparing its text with the language table in use, so it has to run while that
// table is still the one the box was worded from. The first match wins. Empty messages are passed
// over, or a box without text would match a message the table lacks.
std::string BoxKind(const ShownBox& b) {
  const TLanguageTexts& t = LanguageTexts();
  if (b.caption == vcl::Application().Title && b.flags == vcl::kBoxIconError) return "error";
  if (!t.MsgOldVersion.empty() && b.text == t.MsgOldVersion) return "old-version";
  if (!t.MsgInstallPlayer.empty() && b.text == t.MsgInstallPlayer) return "not-installed";
  if (!t.MsgSkinMissing.empty() && b.text == t.MsgSkinMissing) return "skin";
  if (!t.MsgDivXMissing.empty() && b.text == t.MsgDivXMissing) return "divx";
  if (!t.MsgXviDMissing.empty() && b.text == t.MsgXviDMissing) return "xvid";
  return "other";
}

// Logs each box instead of showing it and answers at once. It reads the file system's lastTouched
// at that moment, since the next file access overwrites it.
class Boxes : public platform::IMessageBoxes {
 public:
  explicit Boxes(const RecordingFileSystem& fs) : fs_(fs) {}
  // The system's messages here are the checker's own English texts, plain ASCII,
  // so the span needs no decoding of its own.
  int ShowMessageBox(const std::string& text, const std::string& caption, uint32_t flags,
                 platform::TextSpan) override {
    shown.push_back(ShownBox{text, caption, flags, fs_.lastTouched, ""});
    // The box is classified once it is in the list, because BoxKind needs its text, caption and
    // flags together.
    shown.back().what = BoxKind(shown.back());
    // A question is answered Yes, so that the launch shows every check it makes.
    return (flags & vcl::kBoxYesNo) ? vcl::kIdYes : vcl::kIdOk;
  }
  std::vector<ShownBox> shown;

 private:
  const RecordingFileSystem& fs_;
};

// A registry that holds at most one value, the player's path, which it gives for AppPath under
// whichever key is asked. Each key is noted before the answer, so a bare run also shows where the
// launcher looked.
class Registry : public platform::IRegistry {
 public:
  bool ReadCurrentUserValue(const std::string& keyPath, const std::string& valueName, platform::RegType& type,
                            std::vector<uint8_t>& data) override {
    keys.push_back(keyPath);
    if (!playerInstalled || valueName != "AppPath") return false;
    const std::string path = "C:\\Program Files\\Mirovex\\Mvxrun.exe";
    type = platform::RegType::Sz;
    data.assign(path.begin(), path.end());
    // String data carries its closing zero as the registry stores it: 35 characters of path make
    // 36 bytes.
    data.push_back(0);
    return true;
  }
  bool playerInstalled = false;
  std::vector<std::string> keys;
};

// Version details of the player's file. A size of 0 says there are none; for an installed player
// any other size would do, as the value itself comes from QueryStringValue. asked is set by the
// size query even when the answer is 0.
class Version : public platform::IVersionInfo {
 public:
  uint32_t VersionInfoSize(const std::string&) override {
    asked = true;
    return playerInstalled ? 1024 : 0;
  }
  bool QueryStringValue(const std::string&, const std::string&, std::string& value) override {
    if (!playerInstalled) return false;
    value = "99.99.999";  // newer than any version a disc asks for
    return true;
  }
  bool playerInstalled = false;
  bool asked = false;
};

// Lets the launcher's shutdown path run to its end without touching the computer the checker runs
// on.
class NoPower : public platform::IPower {
 public:
  int PlatformId() override { return 2; }
  void EnableShutdownPrivilege() override {}
  void ShutDown(uint32_t) override {}
};

// Gives the launcher its own path and text sizes; the rest stays with the null host. The renderer
// may be null and is not owned.
class Host : public platform::NullWindowHost {
 public:
  Host(std::string exe, WindowRenderer* renderer) : exe_(std::move(exe)), renderer_(renderer) {}
  std::string ExeFullPath() override { return exe_; }
  // Auto-size labels and tabs ask. Without the system's fonts their size says
  // nothing the checker reports.
  platform::TextSize MeasureText(const platform::FontDescription& font, const std::string& text) override {
    if (renderer_) return renderer_->MeasureText(font, text);
    // Font heights may be negative, as in Windows font descriptions, so the sign is dropped. The
    // estimate is 6 pixels a byte and 2 above the font height: "Play" at height -11 gives 24 by
    // 13.
    const int h = font.height < 0 ? -font.height : font.height;
    return platform::TextSize{static_cast<int>(text.size()) * 6, h + 2};
  }

 private:
  std::string exe_;
  WindowRenderer* renderer_;
};

// Clicks Launch Movie once and returns what that click alone caused. The logs are emptied first,
// the form's state is saved, and the results are read before that state is put back. Needs the
// main window to exist.
LaunchRun RunLaunch(RecordingFileSystem& fs, Boxes& boxes, OfflineShell& shell, Registry& registry,
                    Version& version, bool equipped) {
  // One switch sets all three doubles, so that registry, version and files agree on which computer
  // this is.
  registry.playerInstalled = version.playerInstalled = fs.equipped = equipped;
  fs.offDisc.clear();
  registry.keys.clear();
  version.asked = false;
  shell.starts.clear();
  // The box list is not emptied, so this run's boxes are those from here on. After 2 boxes at
  // start-up and 1 in the bare run, the equipped run's begin at index 3.
  const size_t boxesBefore = boxes.shown.size();
  // A launch starts from the state start-up left; the timers of one run must
  // not leak into the next.
  TFrmMain* f = FrmMain;
  const bool t1 = f->Timer1->Enabled(), t2 = f->Timer2->Enabled();
  const uint32_t i1 = f->Timer1->Interval(), i2 = f->Timer2->Interval();
  const bool autoPlay = LauncherState().AutoPlay;
  const std::string name = f->LblName->Caption();
  // With both timers off before the click, a timer found on afterwards was turned on by the click
  // and not by start-up's AutoPlay countdown.
  f->Timer1->SetEnabled(false);
  f->Timer2->SetEnabled(false);

  vcl::Application().Dispatch([f] { f->LblPlayClick(f); });

  LaunchRun run;
  run.playerExe = LauncherState().PlayerExe;
  run.starts = shell.starts;
  run.boxes.assign(boxes.shown.begin() + static_cast<std::ptrdiff_t>(boxesBefore), boxes.shown.end());
  run.registryKeys = registry.keys;
  run.versionRead = version.asked;
  run.offDisc = fs.offDisc;
  fs.equipped = false;
  // Timer results have to be read before the restoring below overwrites them.
  run.closeCountdown = f->Timer1->Enabled();
  run.closeMs = f->Timer1->Interval();
  run.endWatch = f->Timer2->Enabled();
  run.watchDelayMs = f->Timer2->Interval();

  f->Timer1->SetEnabled(false);
  f->Timer2->SetEnabled(false);
  // Intervals go back while the timers are off, so neither is enabled with the interval the click
  // set.
  f->Timer1->SetInterval(i1);
  f->Timer2->SetInterval(i2);
  f->Timer1->SetEnabled(t1);
  f->Timer2->SetEnabled(t2);
  LauncherState().AutoPlay = autoPlay;
  f->LblName->SetCaption(name);
  return run;
}

}  // namespace

// Notes the request and reports success without starting anything, so the launcher goes on as
// after a real start.
intptr_t OfflineShell::RunShellVerb(bool, const std::string& verb, const std::string& file,
                                    const std::string& params, const std::string&, int) {
  starts.push_back(ShellStart{verb, file, params});
  return 42;  // above 32: started
}

// Fixed English texts keep a report the same whatever system or language the checker runs on. A
// number not listed, say 1234, gives "Unknown error 1234."
std::string SystemErrorMessageText(int code) {
  switch (code) {
    case 2: return "The system cannot find the file specified.";
    case 3: return "The system cannot find the path specified.";
    case 5: return "Access is denied.";
    case 8: return "Not enough memory resources are available to process this command.";
    case 30: return "The system cannot read from the specified device.";
    case 1921: return "The name of the file cannot be resolved by the system.";
    default: return "Unknown error " + std::to_string(code) + ".";
  }
}

// The doubles and the launcher that uses them, in one object. Members are built in the order
// declared: fs comes before boxes, which refers to it, and launcher comes after every service it
// is handed. launcherDir must end with a backslash, as the executable's name is joined straight
// onto it.
struct StartedLauncher::Parts {
  Parts(platform::IFileSystem& disc, const std::string& launcherDir, WindowRenderer* renderer)
      : fs(disc, launcherDir),
        boxes(fs),
        host(launcherDir + kLauncherExe, renderer),
        // No player window, no open dialog and no timer ticks: their null objects.
        launcher(platform::MakeServices(fs, registry, version, shell, power, boxes, host)) {}
  RecordingFileSystem fs;
  Boxes boxes;
  OfflineShell shell;
  Registry registry;
  Version version;
  NoPower power;
  Host host;
  // Whatever the process had is put back at the end: the checker may run
  // many times in one process (tests, the fuzzer). Declared last, so that
  // the window goes before the doubles it uses.
  TLauncher launcher;
};

// The cache has to be in place before CreateMainWindow, because start-up loads the pictures there.
// A null cache means none is used.
StartedLauncher::StartedLauncher(platform::IFileSystem& disc, const std::string& launcherDir,
                                 WindowRenderer* renderer, pictures::PictureCache* pictures)
    : parts_(std::make_unique<Parts>(disc, launcherDir, renderer)) {
  parts_->launcher.UsePictureCache(pictures);
  parts_->launcher.CreateMainWindow();
}

// Defined here, where Parts is complete, since the unique_ptr must know the type to delete it.
StartedLauncher::~StartedLauncher() = default;

// The reference is good only as long as this object lives.
TFrmMain& StartedLauncher::Form() const { return *parts_->launcher.Form(); }

StartupRun SimulateLauncher(platform::IFileSystem& disc, const std::string& launcherDir, WindowRenderer* renderer) {
  StartedLauncher started(disc, launcherDir, renderer);
  StartedLauncher::Parts& p = started.Inside();
  RecordingFileSystem& fs = p.fs;

  StartupRun r;
  // Copied before the launches below, which append to these same logs; the result therefore holds
  // start-up's files and boxes only.
  r.reads = fs.reads;
  r.readBytes = fs.readBytes;
  r.boxes = p.boxes.shown;

  TFrmMain* f = FrmMain;
  const TLauncherState& s = LauncherState();
  // The texts of the disc description, or the design's where start-up read none.
  const std::optional<TDiscSettings>& d = s.StartupDescription;
  // Gives the caption a control has in the form's design, for texts that no disc description
  // replaced.
  auto designed = [](const char* name) { return std::string(DesignOf(name).Caption); };
  r.descriptionPath = d ? d->File : std::string();
  r.skinFile = s.StartupSkinFile;
  r.layout = s.Layout;
  r.width = f->Width();
  r.height = f->Height();
  r.title = d ? d->MovieTitle : designed("LblVideoName");
  r.lang = s.Lang;
  // No table when start-up stopped before its language step.
  r.englishTable = LanguageTexts().Language == "English";
  r.greekTable = LanguageTexts().Language == "Greek";
  r.descriptionShown = f->LblDes->Visible();
  r.descriptionText = d ? d->MovieDescription : std::string();
  r.skinDir = s.SkinDir;
  r.extrasTab = f->TabSExtras->TabVisible();
  r.programsTab = f->TabSProgs->TabVisible();
  // The three arrays run in step: index n is the path, label and design name of the same trailer.
  const std::string* paths[3] = {&s.Path1, &s.Path2, &s.Path3};
  vcl::TLabel* labels[3] = {f->LblTr1, f->LblTr2, f->LblTr3};
  const char* labelNames[3] = {"LblTr1", "LblTr2", "LblTr3"};
  for (int n = 0; n < 3; ++n)
    r.trailers[n] = {d ? d->Descr[n] : designed(labelNames[n]), *paths[n], labels[n]->Visible()};
  r.prog2Name = d ? d->Prog2Name : designed("LblProg2Name");
  r.programs[0] = {d ? d->Prog1Name : designed("LblProg1Name"), s.Prog1Path, f->PanProg1->Visible()};
  r.programs[1] = {r.prog2Name, s.Prog2Path, f->PanProg2->Visible()};
  r.readme = s.ReadmeName;
  r.readmeCaption = f->LblReadme->Caption();
  // Each visible page is made active in turn while its nameless controls are collected, and a name
  // that comes up on several pages is kept once. The page start-up had chosen is put back before
  // the launches.
  vcl::TTabSheet* const shown = f->PageControl1->ActivePage();
  for (vcl::TTabSheet* page : f->PageControl1->Pages()) {
    if (!page->TabVisible()) continue;
    f->PageControl1->SetActivePage(page);
    for (std::string& name : f->Keyboard->Nameless())
      if (std::find(r.nameless.begin(), r.nameless.end(), name) == r.nameless.end()) r.nameless.push_back(name);
  }
  f->PageControl1->SetActivePage(shown);
  r.titleStripShown = f->ImgBar->Visible();
  r.readmeShown = f->PanReadMe->Visible();
  // The timer alone is not enough, as Timer1 also serves the closing countdown after a launch;
  // AutoPlay tells the two apart.
  r.autoPlay = f->Timer1->Enabled() && s.AutoPlay;
  r.autoPlayMs = f->Timer1->Interval();
  r.warnings = s.Warnings;
  r.shutDown = s.ShutDownWindows;
  r.playerSkin = s.Skin;
  // bannerKind stays empty without a picture and for kinds other than these two.
  if (const auto& pic = f->ImgBanner->Picture()) {
    switch (pic->Kind) {
      case vcl::PictureKind::Jpeg: r.bannerKind = "JPEG"; break;
      case vcl::PictureKind::Bitmap: r.bannerKind = "bitmap"; break;
      default: break;
    }
  }

  // The result is filled from start-up's state by now, so changes these clicks make to
  // LauncherState no longer reach the fields above.
  r.bare = RunLaunch(fs, p.boxes, p.shell, p.registry, p.version, false);
  r.equipped = RunLaunch(fs, p.boxes, p.shell, p.registry, p.version, true);
  return r;
}

}  // namespace authoring
