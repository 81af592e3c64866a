/*
 * Plays a viewer's pointer on a started launcher window and draws what comes of it. PreviewWindow
 * walks the kStates table: for each row it starts a launcher, lets the row's Reach function move
 * or click the pointer, and renders the form only if Reach returns true. PreviewFiles and
 * ReachPreviewState read the same table, so an index means the same state in both. The shots then
 * go to ContactSheet, which needs them all at once to size its sheet, and EncodePng turns one
 * picture into bytes in memory.
 */
#include "authoring/Preview.h"

#include <algorithm>

#include "authoring/Simulation.h"
#include "shell/AutorunUnit1.h"
#include "vcl/Routing.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include "stb_image_write.h"

using shell::TFrmMain;

namespace authoring {

namespace {

struct Point {
  int x = 0, y = 0;
};

Point CentreOf(const vcl::TControl& c) { return Point{c.FormLeft() + c.Width() / 2, c.FormTop() + c.Height() / 2}; }

// The pointer comes to the point, as the system reports it before a press.
void MoveTo(vcl::TPointerRouter& pointer, Point p) { pointer.MouseMove(0, p.x, p.y); }

// The press carries ssLeft because the button is down by then; the release carries 0 because it is
// up again.
void ClickAt(vcl::TPointerRouter& pointer, Point p) {
  MoveTo(pointer, p);
  pointer.MouseDown(vcl::mbLeft, vcl::ssLeft, p.x, p.y);
  pointer.MouseUp(vcl::mbLeft, 0, p.x, p.y);
}

// A click on the page's tab; false when the tab does not show.
bool ClickTab(vcl::TPointerRouter& pointer, const vcl::TPageControl& pc, const vcl::TTabSheet* page) {
  if (!pc.Showing()) return false;
  // Tab rectangles count from the page control's corner, so its place on the form is added: a
  // control at x = 100 with a tab from 10 to 50 is clicked at 130.
  for (const auto& tab : pc.TabLayout())
    if (tab.page == page) {
      ClickAt(pointer, Point{pc.FormLeft() + (tab.rect.Left + tab.rect.Right) / 2,
                             pc.FormTop() + (tab.rect.Top + tab.rect.Bottom) / 2});
      // Sending the click proves nothing; the state is reached only if the page is active
      // afterwards.
      return pc.ActivePage() == page;
    }
  return false;
}

// A state of the window that a viewer reaches from the window at rest;
// Reach brings the form there and says whether the disc has that state.
struct State {
  const char* file;
  const char* title;
  // A plain function pointer, so the table's lambdas can capture nothing. It expects a form just
  // started, since no row undoes what another row did.
  bool (*Reach)(TFrmMain& f, vcl::TPointerRouter& pointer);
};

// The order of these rows is also the order of the shots and the meaning of ReachPreviewState's
// index, so moving a row changes both.
const State kStates[] = {
    {"main-menu.png", "Main Menu", [](TFrmMain&, vcl::TPointerRouter&) { return true; }},
    {"description.png", "Description",
     [](TFrmMain& f, vcl::TPointerRouter& pointer) {
       if (!f.ImgDescrLow->Showing()) return false;
       ClickAt(pointer, CentreOf(*f.ImgDescrLow));
       return f.MemoDescr->Showing();
     }},
    {"extras.png", "Extras",
     [](TFrmMain& f, vcl::TPointerRouter& pointer) { return ClickTab(pointer, *f.PageControl1, f.TabSExtras); }},
    {"programs.png", "Programs",
     [](TFrmMain& f, vcl::TPointerRouter& pointer) { return ClickTab(pointer, *f.PageControl1, f.TabSProgs); }},
    // The button's icon: the label alone takes no pointer moves.
    {"launch-movie-pointer.png", "Launch Movie under the pointer",
     [](TFrmMain& f, vcl::TPointerRouter& pointer) {
       if (!f.ImgPlayIcon0->Showing()) return false;
       MoveTo(pointer, CentreOf(*f.ImgPlayIcon0));
       return true;
     }},
};

void AddCuts(std::vector<TextCut>& all, const std::vector<TextCut>& found) {
  for (const TextCut& c : found) {
    // The same text cut in two components gives two entries; the same cut met again in a later
    // state is dropped.
    auto same = [&](const TextCut& o) { return o.component == c.component && o.text == c.text; };
    if (std::none_of(all.begin(), all.end(), same)) all.push_back(c);
  }
}

}  // namespace

Preview PreviewWindow(platform::IFileSystem& fs, const std::string& launcherDir, WindowRenderer& renderer) {
  Preview out;
  for (const State& state : kStates) {
    // Each state from a fresh start: what one state leaves behind (a page,
    // a highlight, the memo's place) never shows in the next.
    StartedLauncher started(fs, launcherDir, &renderer);
    TFrmMain& form = started.Form();
    vcl::TPointerRouter pointer(&form);
    if (!state.Reach(form, pointer)) continue;
    std::vector<TextCut> cuts;
    out.shots.push_back(PreviewShot{state.file, state.title, renderer.Render(form, cuts)});
    AddCuts(out.cuts, cuts);
  }
  out.sheet = ContactSheet(out.shots, renderer);
  return out;
}

bool ReachPreviewState(TFrmMain& form, vcl::TPointerRouter& pointer, size_t index) {
  return index < std::size(kStates) && kStates[index].Reach(form, pointer);
}

std::vector<PreviewFile> PreviewFiles() {
  std::vector<PreviewFile> files;
  for (const State& state : kStates) files.push_back(PreviewFile{state.file, state.title});
  return files;
}

WindowPicture ContactSheet(const std::vector<PreviewShot>& shots, WindowRenderer& renderer) {
  constexpr int kMargin = 12, kGap = 16, kTitle = 20;
  constexpr uint32_t kBackground = 0xF4F4F4;
  vcl::TFont font;
  font.Name = "Tahoma";
  font.Height = -12;
  font.Color = vcl::clBlack;
  WindowPicture sheet;
  sheet.width = kMargin;
  int tallest = 0;
  for (const PreviewShot& s : shots) {
    // A title may be wider than its picture.
    const int width = std::max(s.picture.width, renderer.MeasureText(font.Description(), s.title).cx);
    sheet.width += width + kGap;
    tallest = std::max(tallest, s.picture.height);
  }
  // Each shot added a gap after itself, so the last gap is taken back as the right margin goes on.
  // Widths 300 and 200 give 12 + 316 + 216 - 4 = 540; no shots give 24.
  sheet.width += kMargin - (shots.empty() ? 0 : kGap);
  sheet.height = kMargin + kTitle + tallest + kMargin;
  sheet.pixels.assign(size_t(sheet.width) * sheet.height, kBackground);
  int x = kMargin;
  for (const PreviewShot& s : shots) {
    const WindowPicture& p = s.picture;
    const int top = kMargin + kTitle;
    for (int y = 0; y < p.height; ++y)
      std::copy_n(p.pixels.begin() + ptrdiff_t(y) * p.width, p.width,
                  sheet.pixels.begin() + ptrdiff_t(top + y) * sheet.width + x);
    renderer.DrawLine(sheet, x, kMargin, font, s.title);
    // The step must use the same width as the loop that sized the sheet, or later pictures would
    // be copied past a row's end.
    x += std::max(p.width, renderer.MeasureText(font.Description(), s.title).cx) + kGap;
  }
  return sheet;
}

std::string EncodePng(const WindowPicture& picture) {
  std::vector<unsigned char> rgb(size_t(picture.width) * picture.height * 3);
  // A pixel list shorter than the size leaves the remaining bytes at zero, which is black. Pixel
  // 0x102030 is written as 0x10, 0x20, 0x30.
  for (size_t i = 0; i < size_t(picture.width) * picture.height && i < picture.pixels.size(); ++i) {
    const uint32_t p = picture.pixels[i];
    rgb[i * 3] = static_cast<unsigned char>(p >> 16);
    rgb[i * 3 + 1] = static_cast<unsigned char>(p >> 8);
    rgb[i * 3 + 2] = static_cast<unsigned char>(p);
  }
  std::string out;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
  };
  if (picture.width <= 0 || picture.height <= 0) return out;
  stbi_write_png_to_func(append, &out, picture.width, picture.height, 3, rgb.data(), picture.width * 3);
  return out;
}

}  // namespace authoring
