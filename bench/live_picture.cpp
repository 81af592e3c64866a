// How long the editor's picture takes to follow a keystroke: on a disc folder
// (argument 1), the title typed one letter at a time (argument 2 letters),
// each keystroke followed by what the editor does for it (the edit in the
// model, the unsaved text over the file, the launcher started on the folder
// and drawn by the system's renderer), with the pictures kept between
// keystrokes as the editor keeps them. Prints the first draw (every picture
// decoded) and each keystroke in milliseconds, then the median. A Windows
// program: bench/live-picture.py runs it under Wine.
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
  const std::string root = win32::Utf8FromWide(argv[1]);
  const int keystrokes = std::max(1, _wtoi(argv[2]));
  win32::Win32HostFiles host;
  const std::string descPath = host.Join(root, "disc.ini");
  ed::DiscDocument desc;
  std::string error;
  if (!ed::OpenDocument(host, descPath, ed::DocumentFile::DiscDescription, desc, error)) {
    std::fprintf(stderr, "live_picture: %s\n", error.c_str());
    return 1;
  }
  authoring::OverlayHostFiles overlay(host);
  authoring::SystemRenderer renderer;
  pictures::PictureCache kept;
  std::string title = desc.Value(ed::FieldId::Title).formText;

  auto draw = [&]() {
    overlay.Replace(descPath, desc.Bytes());
    authoring::DiscFolder disc(overlay, root);
    return authoring::DrawLivePicture(disc.Files(), disc.Files().GetCurrentDir() + "\\", authoring::PicturePage::MainMenu,
                                      renderer, &kept);
  };
  double start = NowMs();
  draw();
  std::printf("first %.1f\n", NowMs() - start);
  std::vector<double> times;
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
  }
  std::sort(times.begin(), times.end());
  const size_t n = times.size();
  std::printf("median %.1f\n", n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2);
  std::printf("decodes %zu\n", kept.Decodes());
  return 0;
}
