// Pictures of a disc's window before burning: each state a viewer can reach,
// from the launcher's own start-up on the disc folder, brought there through
// the window's own pointer routing and drawn by the launcher's renderer; one
// contact sheet with them side by side; PNG files of them.
#pragma once
#include <string>
#include <vector>

#include "authoring/WindowRenderer.h"
#include "platform/Platform.h"

namespace shell { class TFrmMain; }
namespace vcl { class TPointerRouter; }

namespace authoring {

struct PreviewShot {
  std::string file;   // "main-menu.png"
  std::string title;  // "Main Menu"
  WindowPicture picture;
};

struct Preview {
  // In the order of the window's pages; a state the disc leaves out (no
  // description, no Extras) has no shot.
  std::vector<PreviewShot> shots;
  // Every text drawn beyond its place in any state, each once.
  std::vector<TextCut> cuts;
  // Every state's file and title, in the order of PreviewWindow's shots: the
// files that the preview may write besides the contact sheet.
struct PreviewFile {
  std::string file, title;
};
std::vector<PreviewFile> PreviewFiles();

// The shots side by side (ContactSheet).
  WindowPicture sheet;
};

// Starts the launcher afresh on the disc folder for each state (as
// SimulateLauncher does), brings it there and draws it; then the contact sheet.
Preview PreviewWindow(platform::IFileSystem& fs, const std::string& launcherDir, WindowRenderer& renderer);

// Every state's file and title, in the order of PreviewWindow's shots: the
// files that the preview may write besides the contact sheet.
struct PreviewFile {
  std::string file, title;
};
std::vector<PreviewFile> PreviewFiles();

// Brings a freshly started window to the state of PreviewFiles()[index];
// false when the disc leaves that state out.
bool ReachPreviewState(shell::TFrmMain& form, vcl::TPointerRouter& pointer, size_t index);

// The shots side by side on a light background, each with its title above it.
WindowPicture ContactSheet(const std::vector<PreviewShot>& shots, WindowRenderer& renderer);

// The picture as a PNG file's bytes (8-bit RGB).
std::string EncodePng(const WindowPicture& picture);

}  // namespace authoring
