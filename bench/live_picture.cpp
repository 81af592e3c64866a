// How long the editor's picture takes to follow a keystroke: on a disc folder
// (argument 1), the title typed one letter at a time (argument 2 letters),
// each keystroke followed by what the editor does for it (the edit in the
// model, a look whether anything in the folder changed, the unsaved text over
// the file, the launcher started on the folder and drawn by the system's
// renderer), with what the editor keeps between keystrokes kept alike: the
// folder's listings while the folder stays the same, and the decoded
// pictures. Prints the first draw (every folder listed, every picture
// decoded) and each keystroke in milliseconds, then the median, and whether
// the last picture is the one drawn from nothing kept, pixel for pixel (exit
// code 1 when it is not). A Windows program: bench/live-picture.py runs it
// under Wine.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "authoring/DiscFolderCheck.h"
#include "authoring/LivePicture.h"
#include "authoring/SystemRenderer.h"
#include "authoring/editor/DiscDocument.h"
#include "authoring/editor/EditorFiles.h"
#include "pictures/PictureLoader.h"
#include "win32/Win32Desktop.h"
#include "win32/Win32HostFiles.h"

namespace ed = authoring::editor;

namespace {

double NowMs() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: live_picture DISC_FOLDER KEYSTROKES\n");
    return 2;
  }
  // As the editor names its folder: the host's "\\?\" form.
  const std::string root = win32::Win32HostFiles::HostPath(win32::Utf8FromWide(argv[1]));
  const int keystrokes = std::max(1, _wtoi(argv[2]));
  win32::Win32HostFiles host;
  const std::string descPath = host.Join(root, "disc.ini");
  ed::DiscDocument desc;
  std::string error;
  if (!ed::OpenDocument(host, descPath, ed::DocumentFile::DiscDescription, desc, error)) {
    std::fprintf(stderr, "live_picture: %s\n", error.c_str());
    return 1;
  }
  win32::FolderWatch watch(root);
  authoring::ListingCache listings(host);
  authoring::OverlayHostFiles overlay(listings);
  authoring::SystemRenderer renderer;
  pictures::PictureCache kept;
  std::string title = desc.Value(ed::FieldId::Title).formText;

  auto draw = [&]() {
    if (watch.Changed()) listings.Forget();
    overlay.Replace(descPath, desc.Bytes());
    authoring::DiscFolder disc(overlay, root);
    return authoring::DrawLivePicture(disc.Files(), disc.Files().GetCurrentDir() + "\\", authoring::PicturePage::MainMenu,
                                      renderer, &kept);
  };
  double start = NowMs();
  draw();
  std::printf("first %.1f\n", NowMs() - start);
  std::vector<double> times;
  authoring::LivePicture last;
  for (int i = 0; i < keystrokes; ++i) {
    start = NowMs();
    title += static_cast<char>('a' + i % 26);
    desc.SetText(ed::FieldId::Title, title);
    const authoring::LivePicture picture = draw();
    const double ms = NowMs() - start;
    // A picture that did not follow the keystroke measures nothing.
    if (picture.title.find(title) == std::string::npos) {
      std::fprintf(stderr, "live_picture: the picture shows \"%s\", not \"%s\"\n", picture.title.c_str(), title.c_str());
      return 1;
    }
    times.push_back(ms);
    std::printf("keystroke %.1f\n", ms);
    last = picture;
  }
  std::sort(times.begin(), times.end());
  const size_t n = times.size();
  std::printf("median %.1f\n", n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2);
  std::printf("decodes %zu\n", kept.Decodes());
  std::printf("listings %zu\n", listings.Listed());

  // The same text with nothing kept: every folder listed, every picture
  // decoded, a renderer of its own.
  authoring::OverlayHostFiles bare(host);
  bare.Replace(descPath, desc.Bytes());
  authoring::DiscFolder disc(bare, root);
  authoring::SystemRenderer fresh;
  const authoring::LivePicture fromNothing =
      authoring::DrawLivePicture(disc.Files(), disc.Files().GetCurrentDir() + "\\", authoring::PicturePage::MainMenu, fresh);
  const bool same = fromNothing.picture.width == last.picture.width &&
                    fromNothing.picture.height == last.picture.height &&
                    fromNothing.picture.pixels == last.picture.pixels;
  std::printf("same-as-from-nothing %d\n", same ? 1 : 0);
  if (!same) {
    std::fprintf(stderr, "live_picture: the picture drawn with what was kept differs from the one drawn from nothing\n");
    return 1;
  }
  return 0;
}
