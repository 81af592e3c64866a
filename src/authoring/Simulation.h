// The launcher's own start-up and Launch Movie, run on a disc folder without
// a window: the real FormCreate and LblPlayClick against services that
// record what the launcher asks of the system instead of doing it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "authoring/WindowRenderer.h"
#include "config/LauncherState.h"
#include "platform/Platform.h"

namespace shell { class TFrmMain; }

namespace pictures { class PictureCache; }

namespace authoring {

// Name of the launcher's executable in the disc's root.
constexpr const char* kLauncherExe = "Trelvan_Mirovex_Autorun.exe";

struct ShownBox {
  std::string text, caption;
  uint32_t flags = 0;
  // The last path start-up tested or read before the box: the file it is about.
  std::string lastTouched;
  // Which box of the launch: "old-version", "not-installed", "skin", "divx",
  // "xvid", or "error" for the application error box.
  std::string what;
};

struct ShellStart {
  std::string verb, file, params;
};

// The viewer's computer as a launch sees it: bare (nothing but the disc: no
// player in the registry, no codecs, no player skins) or equipped (a new
// enough player in the registry, and every file off the disc exists).

struct LaunchRun {
  std::string playerExe;
  std::vector<ShellStart> starts;
  std::vector<ShownBox> boxes;
  std::vector<std::string> registryKeys;  // keys the player lookup read
  bool versionRead = false;               // the player's version was asked for
  std::vector<std::string> offDisc;       // paths off the disc it looked for
  bool closeCountdown = false;            // Timer1 on with 60000 ms
  uint32_t closeMs = 0;
  bool endWatch = false;                  // Timer2 on: the end-of-movie watch follows
  uint32_t watchDelayMs = 0;
};

struct StartupRun {
  std::vector<std::string> reads;  // paths the launcher read, in order
  std::vector<size_t> readBytes;   // and how many bytes each gave (0 when it failed; a JPEG
                                   // read as it decodes: what libjpeg took, to its end marker)
  std::vector<ShownBox> boxes;
  // What start-up decided, from the launcher's state.
  std::string descriptionPath;  // the disc description it read, empty without one
  std::string skinFile;         // the skin file it read, empty without one
  config::TWindowLayout layout = config::TWindowLayout::Design;
  // The window after FormCreate.
  int width = 0, height = 0;
  std::string title;        // LblVideoName
  std::string lang;         // LauncherState.Lang
  bool greekTable = false, englishTable = false;
  bool descriptionShown = false;
  std::string descriptionText;
  std::string skinDir;
  bool extrasTab = false, programsTab = false;
  struct Link {
    std::string caption, path;
    bool shown = false;
  };
  Link trailers[3];
  Link programs[2];
  std::string readme, readmeCaption;
  // The buttons and links of every page that a screen reader finds without a
  // name (TWindowKeyboard's entry names: "Prog1", ...).
  std::vector<std::string> nameless;
  bool readmeShown = false;
  bool autoPlay = false;
  uint32_t autoPlayMs = 0;
  bool warnings = false, shutDown = false;
  std::string playerSkin, prog2Name;
  std::string bannerKind;  // picture kind in ImgBanner, "" without
  bool titleStripShown = false;
  LaunchRun bare;      // Launch Movie on a bare computer
  LaunchRun equipped;  // and on an equipped one
};

// Runs start-up and Launch Movie (once for each kind of viewer) with fs as
// the file system, the launcher lying in launcherDir (ending with "\"). The
// launcher context that was current is current again at the end. With a renderer the
// window's labels measure their captions with the system's fonts.
StartupRun SimulateLauncher(platform::IFileSystem& fs, const std::string& launcherDir,
                            WindowRenderer* renderer = nullptr);

// The launcher's start-up run on a disc folder as SimulateLauncher runs it,
// its window kept for as long as the object lives; the launcher context that
// was current before it is current again when it goes.
class StartedLauncher {
 public:
  // With a picture cache, the pictures of an earlier start that are still
  // the same files are not decoded again.
  StartedLauncher(platform::IFileSystem& fs, const std::string& launcherDir, WindowRenderer* renderer = nullptr,
                  pictures::PictureCache* pictures = nullptr);
  ~StartedLauncher();
  StartedLauncher(const StartedLauncher&) = delete;
  StartedLauncher& operator=(const StartedLauncher&) = delete;
  shell::TFrmMain& Form() const;

  struct Parts;
  Parts& Inside() const { return *parts_; }

 private:
  std::unique_ptr<Parts> parts_;
};

// Windows' text for the system error numbers a disc can cause.
std::string SystemErrorMessageText(int code);

// The shell of a computer that only notes what it is asked to start.
class OfflineShell : public platform::IShell {
 public:
  intptr_t RunShellVerb(bool ownedByMainWindow, const std::string& verb, const std::string& file,
                        const std::string& params, const std::string& dir, int showCmd) override;
  std::string SystemErrorMessage(int code) override { return SystemErrorMessageText(code); }
  std::string WindowsFolder() override { return "C:\\WINDOWS"; }
  std::vector<ShellStart> starts;
};

}  // namespace authoring
