// Painting of components into a memory surface, checked pixel by pixel.
#include "win32/Renderer.h"

#include <gtest/gtest.h>

#include "platform/DisplayScale.h"
#include "platform/Platform.h"
#include "win32/FrontEndState.h"
#include "win32/Win32Window.h"

using namespace vcl;

namespace {

// The three channels differ, so red and blue swapped on the way to the surface would fail a
// comparison.
constexpr TColor kFormColor = RgbColor(10, 20, 30);
constexpr TColor kKey = RgbColor(0, 255, 255);

// Surface pixels are 0x00RRGGBB; component colours 0x00BBGGRR.
uint32_t Px(TColor c) { return (RedOf(c) << 16) | (GreenOf(c) << 8) | BlueOf(c); }
// The alpha goes into the top byte: opaque red becomes 0xFFFF0000.
uint32_t Argb(TColor c, uint8_t alpha = 255) { return (uint32_t(alpha) << 24) | Px(c); }

// Pixels are given row by row from the top, w * h of them. Only an icon is marked as having an
// alpha mask; for a bitmap the alpha byte is not announced as one.
TPicture Raster(int w, int h, std::vector<uint32_t> pixels, PictureKind kind = PictureKind::Bitmap) {
  TPicture p;
  p.Kind = kind;
  p.Width = w;
  p.Height = h;
  p.Pixels = std::move(pixels);
  p.HasAlphaMask = kind == PictureKind::Icon;
  return p;
}

// Each test gets a 60 x 40 form and a memory bitmap to paint it into. A test builds its components
// on form_, calls Paint and reads pixels back with At or AnyPixel. Tests that need another density
// call MakeSurface again; tests that run several cases replace form_ and keep the surface.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This pointer is shared by the whole program, so each test sets it to its own window before
    // it makes a form.
    platform::Sys().host = &host_;
    form_ = std::make_unique<TForm>("F");
    form_->SetBounds(0, 0, 60, 40);
    form_->SetColor(kFormColor);
    dc_ = CreateCompatibleDC(nullptr);
    MakeSurface(platform::DisplayScale());
  }
  // The surface of the 60 x 40 form at that density.
  void MakeSurface(const platform::DisplayScale& scale) {
    // A bitmap cannot be deleted properly while it is selected into a DC, so the DC gets its first
    // object back beforehand. On the first call bmp_ is still null and there is nothing to
    // release.
    if (bmp_) {
      SelectObject(dc_, old_);
      DeleteObject(bmp_);
    }
    const int w = scale.ToDevice(60), h = scale.ToDevice(40);
    // Rows run from the top and a 32-bit row has no padding, which is what lets At find a pixel at
    // y * width + x.
    BITMAPINFO bmi = win32::TopDown32(w, h);
    void* bits = nullptr;
    bmp_ = CreateDIBSection(dc_, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // SelectObject returns what the DC held before; it is kept because it must be put back before
    // the bitmap is deleted.
    old_ = SelectObject(dc_, bmp_);
    surface_ = win32::Surface{dc_, static_cast<uint32_t*>(bits), w, h, scale};
  }
  void TearDown() override {
    // The form goes first, while the surface and host_ still exist. Then the bitmap is taken out
    // of the DC, and only after that are the two deleted.
    form_.reset();
    SelectObject(dc_, old_);
    DeleteObject(bmp_);
    DeleteDC(dc_);
    win32::ResetFrontEndState();
  }
  void Paint() { win32::PaintForm(*form_, surface_); }
  // The top byte is masked off, since it is no part of the colour and Px leaves it 0. The
  // coordinates are not checked against the surface.
  uint32_t At(int x, int y) const { return surface_.bits[y * surface_.width + x] & 0xFFFFFF; }
  // The right and bottom edges are exclusive. Only an exact match counts, so a pixel blended with
  // its background is not found.
  bool AnyPixel(int l, int t, int r, int b, uint32_t px) const {
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x)
        if (At(x, y) == px) return true;
    return false;
  }
  // Without a parent the image is placed directly on the form.
  TImage* Image(int l, int t, int w, int h, TWinControl* parent = nullptr) {
    TImage* img = form_->Make<TImage>("Img", parent ? parent : form_.get());
    img->SetBounds(l, t, w, h);
    return img;
  }

  win32::MainWindow host_;
  std::unique_ptr<TForm> form_;
  HDC dc_ = nullptr;
  HBITMAP bmp_ = nullptr;
  HGDIOBJ old_ = nullptr;
  win32::Surface surface_;
};

TEST_F(RendererTest, ImagesDrawNaturalStretchedKeyedAndMasked) {
  const TColor red = RgbColor(255, 0, 0), blue = RgbColor(0, 0, 255);
  // 2 x 2: red top-left, blue elsewhere except a key-coloured bottom-left.
  const TPicture keyed = Raster(2, 2, {Argb(red), Argb(blue), Argb(kKey), Argb(blue)});
  // Icon: the top-left pixel lies outside its mask.
  const TPicture icon = Raster(2, 2, {Argb(red, 0), Argb(blue), Argb(blue), Argb(blue)}, PictureKind::Icon);
  struct Case {
    const char* what;
    const TPicture* picture;
    bool stretch, transparent;
    // Offset from the corner of the image's box, which stands at (10, 10) on the form.
    int x, y;
    TColor expected;
  };
  // The box is 10 x 10 and the picture 2 x 2. At natural size (0, 1) is the key-coloured pixel and
  // (5, 5) lies beyond the picture. Stretched, each source pixel covers 5 x 5, so (8, 8) falls
  // into the blue bottom-right one and (1, 8) into the key-coloured bottom-left one.
  const Case cases[] = {
      {"natural size from the top-left", &keyed, false, false, 0, 0, red},
      {"key colour drawn when opaque", &keyed, false, false, 0, 1, kKey},
      {"nothing beyond a smaller picture", &keyed, false, false, 5, 5, kFormColor},
      {"bottom-left colour is see-through", &keyed, false, true, 0, 1, kFormColor},
      {"other pixels of a keyed picture stay", &keyed, false, true, 1, 1, blue},
      {"stretched to the whole box", &keyed, true, false, 8, 8, blue},
      {"stretched and keyed", &keyed, true, true, 1, 8, kFormColor},
      {"icon mask even without transparency", &icon, false, false, 0, 0, kFormColor},
      {"icon pixels inside the mask", &icon, false, false, 1, 0, blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new form for each case, or an image left from an earlier one would show through the
    // see-through pixels.
    form_ = std::make_unique<TForm>("F");
    form_->SetBounds(0, 0, 60, 40);
    form_->SetColor(kFormColor);
    TImage* img = Image(10, 10, 10, 10);
    img->Stretch = c.stretch;
    img->SetTransparent(c.transparent);
    img->SetPicture(*c.picture);
    Paint();
    EXPECT_EQ(At(10 + c.x, 10 + c.y), Px(c.expected));
  }
}

TEST_F(RendererTest, HiddenComponentsAndTheirChildrenAreNotDrawn) {
  TPanel* panel = form_->Make<TPanel>("P", form_.get());
  panel->SetBounds(0, 0, 30, 30);
  panel->SetColor(RgbColor(1, 2, 3));
  TImage* img = Image(0, 0, 5, 5, panel);
  img->SetPicture(Raster(1, 1, {Argb(RgbColor(200, 0, 0))}));
  // With the image hidden, its place must show the panel's colour rather than the picture's.
  img->Hide();
  Paint();
  EXPECT_EQ(At(0, 0), Px(RgbColor(1, 2, 3)));
  panel->Hide();
  Paint();
  EXPECT_EQ(At(0, 0), Px(kFormColor));
}

TEST_F(RendererTest, WindowedComponentsCoverLaterNonWindowedOnes) {
  // The label comes later in the list but is not windowed: the panel covers it.
  TPanel* panel = form_->Make<TPanel>("P", form_.get());
  panel->SetBounds(0, 0, 20, 20);
  panel->SetColor(RgbColor(1, 2, 3));
  TLabel* label = form_->Make<TLabel>("L", form_.get());
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 30, 20);
  label->SetColor(RgbColor(4, 5, 6));
  // Among non-windowed ones the later covers the earlier.
  TImage* under = Image(40, 0, 10, 10);
  under->SetPicture(Raster(1, 1, {Argb(RgbColor(100, 0, 0))}));
  under->Stretch = true;
  // The two images share x from 45 to 49: 47 lies in both, 42 only in the earlier one.
  TImage* over = Image(45, 0, 10, 10);
  over->SetPicture(Raster(1, 1, {Argb(RgbColor(0, 100, 0))}));
  over->Stretch = true;
  Paint();
  // (15, 15) lies in both the panel and the label, (25, 25) in the label alone. The second check
  // proves that the label is painted at all and merely covered at the first point.
  EXPECT_EQ(At(15, 15), Px(RgbColor(1, 2, 3)));
  EXPECT_EQ(At(25, 25), Px(RgbColor(4, 5, 6)));
  EXPECT_EQ(At(47, 5), Px(RgbColor(0, 100, 0)));
  EXPECT_EQ(At(42, 5), Px(RgbColor(100, 0, 0)));
}

TEST_F(RendererTest, ChildrenAreClippedToTheirParent) {
  TPanel* panel = form_->Make<TPanel>("P", form_.get());
  panel->SetBounds(0, 0, 10, 10);
  // The image's box reaches to 25 but its panel ends at 10. So (7, 7) shows the picture, while
  // (12, 12), inside the image's box, must keep the form's colour.
  TImage* img = Image(5, 5, 20, 20, panel);
  img->Stretch = true;
  img->SetPicture(Raster(1, 1, {Argb(RgbColor(200, 0, 0))}));
  Paint();
  EXPECT_EQ(At(7, 7), Px(RgbColor(200, 0, 0)));
  EXPECT_EQ(At(12, 12), Px(kFormColor));
}

TEST_F(RendererTest, LabelsAreOpaqueOrTransparentAndCentreVertically) {
  const TColor ink = RgbColor(0, 0, 0);
  TLabel* label = form_->Make<TLabel>("L", form_.get());
  label->SetAutoSize(false);
  label->SetBounds(0, 0, 60, 40);
  label->SetColor(RgbColor(250, 250, 250));
  TFont font;
  font.Color = ink;
  label->SetFont(font);
  label->SetCaption("W");
  label->Layout = tlCenter;
  label->Alignment = taCenter;
  Paint();
  EXPECT_EQ(At(0, 0), Px(RgbColor(250, 250, 250)));
  // The letter is expected around the middle of the box, (30, 20). The two empty strips catch text
  // that sticks to the top or the left, and the search in the middle proves that it was drawn.
  EXPECT_FALSE(AnyPixel(0, 0, 60, 10, Px(ink))) << "centred text leaves the top free";
  EXPECT_FALSE(AnyPixel(0, 0, 20, 40, Px(ink))) << "centred text leaves the left free";
  EXPECT_TRUE(AnyPixel(20, 10, 40, 30, Px(ink)));
  // Only the background may change: the corner now shows the form, and the ink must still be
  // there.
  label->Transparent = true;
  Paint();
  EXPECT_EQ(At(0, 0), Px(kFormColor));
  EXPECT_TRUE(AnyPixel(20, 10, 40, 30, Px(ink)));
}

TEST_F(RendererTest, PanelCaptionShowsOnlyWhereNoPictureCoversIt) {
  TPanel* panel = form_->Make<TPanel>("Panel1", form_.get());
  panel->SetBounds(0, 0, 60, 40);
  panel->SetColor(RgbColor(250, 250, 250));
  panel->Caption = "Panel1";
  TImage* banner = Image(0, 0, 60, 40, panel);
  banner->Stretch = true;
  // The panel is given no font, so its text is expected in the system's window text colour. That
  // depends on the user's settings and is read here instead of being fixed; a COLORREF has the
  // same byte order as a component colour.
  const uint32_t text = Px(static_cast<TColor>(GetSysColor(COLOR_WINDOWTEXT)));
  // The image already fills the panel but has no picture yet, so it must leave the caption
  // visible.
  Paint();
  EXPECT_TRUE(AnyPixel(0, 0, 60, 40, text));
  banner->SetPicture(Raster(1, 1, {Argb(RgbColor(0, 128, 0))}));
  Paint();
  EXPECT_FALSE(AnyPixel(0, 0, 60, 40, text));
}

TEST_F(RendererTest, OnlyTheActivePageIsDrawn) {
  form_->SetBounds(0, 0, 60, 40);
  TPageControl* pc = form_->MakePageControl("PC", form_.get());
  pc->SetBounds(0, 0, 60, 40);
  TTabSheet* first = form_->MakeTabSheet("A", pc);
  first->SetCaption("A");
  TTabSheet* second = form_->MakeTabSheet("B", pc);
  second->SetCaption("B");
  // Both panels have the same bounds on their own page, so the colour alone tells which page was
  // painted.
  auto colourPanel = [&](TTabSheet* page, TColor c) {
    TPanel* p = form_->Make<TPanel>("P", page);
    p->SetBounds(0, 0, 5, 5);
    p->SetColor(c);
  };
  colourPanel(first, RgbColor(200, 0, 0));
  colourPanel(second, RgbColor(0, 200, 0));
  // No page has been chosen yet; the one made first is expected to be active.
  Paint();
  EXPECT_TRUE(AnyPixel(0, 0, 60, 40, Px(RgbColor(200, 0, 0))));
  EXPECT_FALSE(AnyPixel(0, 0, 60, 40, Px(RgbColor(0, 200, 0))));
  pc->SetActivePage(second);
  Paint();
  EXPECT_FALSE(AnyPixel(0, 0, 60, 40, Px(RgbColor(200, 0, 0))));
  EXPECT_TRUE(AnyPixel(0, 0, 60, 40, Px(RgbColor(0, 200, 0))));
}

TEST_F(RendererTest, MetafilesPlayIntoTheBox) {
  // Without a file name the metafile is recorded in memory, and without a reference DC it takes
  // the display's measures.
  HDC rec = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  // A COLORREF keeps red in its lowest byte, so this is pure red.
  HBRUSH red = CreateSolidBrush(0x0000FF);
  RECT r{0, 0, 100, 100};
  FillRect(rec, &r, red);
  DeleteObject(red);
  HENHMETAFILE emf = CloseEnhMetaFile(rec);
  // With no buffer the call only returns the size needed; the second call below copies the bytes.
  UINT size = GetEnhMetaFileBits(emf, 0, nullptr);
  TPicture pic;
  pic.Kind = PictureKind::EnhMetafile;
  pic.Width = 10;
  pic.Height = 10;
  pic.Metafile.resize(size);
  GetEnhMetaFileBits(emf, size, pic.Metafile.data());
  // The picture now holds its own copy of the bits, so the handle can be released before painting.
  DeleteEnhMetaFile(emf);
  TImage* img = Image(20, 10, 20, 20);
  img->Stretch = true;
  img->SetPicture(pic);
  Paint();
  // The box spans x 20 to 39 and y 10 to 29: the first point is in its middle, the second to the
  // right of it.
  EXPECT_EQ(At(30, 20), Px(RgbColor(255, 0, 0)));
  EXPECT_EQ(At(45, 20), Px(kFormColor));
}

// At another density every box is the design's mapped edge by edge, a keyed
// picture is resampled without its key colour, and text uses the font at
// that density.
TEST_F(RendererTest, AtAnotherDensityBoxesPicturesAndTextTakeTheirScaledPlace) {
  const TColor panelColour = RgbColor(1, 2, 3), ink = RgbColor(0, 0, 0), red = RgbColor(255, 0, 0),
               blue = RgbColor(0, 0, 255);
  TPanel* panel = form_->Make<TPanel>("P", form_.get());
  panel->SetBounds(10, 5, 10, 10);
  panel->SetColor(panelColour);
  TImage* keyed = Image(30, 5, 2, 2);
  keyed->SetTransparent(true);
  keyed->SetPicture(Raster(2, 2, {Argb(red), Argb(blue), Argb(kKey), Argb(blue)}));
  TLabel* label = form_->Make<TLabel>("L", form_.get());
  label->SetAutoSize(false);
  label->SetBounds(0, 20, 60, 20);
  label->Transparent = true;
  TFont font;
  font.Color = ink;
  label->SetFont(font);
  label->SetCaption("WWW");
  int inkRows96 = 0;
  // 96 must come first, because its pass sets the row count that the later ones are measured
  // against.
  for (int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const platform::DisplayScale s(dpi);
    MakeSurface(s);
    Paint();
    // r and b are the first column and row past the panel, so (r - 1, b - 1) is its last pixel.
    // The points just outside catch a box that is one pixel too large.
    const int l = s.ToDevice(10), t = s.ToDevice(5), r = s.ToDevice(20), b = s.ToDevice(15);
    EXPECT_EQ(At(l, t), Px(panelColour));
    EXPECT_EQ(At(r - 1, b - 1), Px(panelColour));
    EXPECT_EQ(At(l - 1, t), Px(kFormColor));
    EXPECT_EQ(At(r, b - 1), Px(kFormColor));
    EXPECT_EQ(At(l, b), Px(kFormColor));
    // The keyed picture: red top-left, see-through bottom-left, never the key.
    const int px = s.ToDevice(30), py = s.ToDevice(5), pb = s.ToDevice(7);
    EXPECT_EQ(At(px, py), Px(red));
    // pb - 1 is the last row of the mapped box, so it belongs to the picture's bottom row at every
    // density.
    EXPECT_EQ(At(px, pb - 1), Px(kFormColor));
    EXPECT_FALSE(AnyPixel(0, 0, surface_.width, surface_.height, Px(kKey)));
    // The text's rows grow with the density.
    int inkRows = 0;
    // A row counts once if it holds at least one pixel of the exact ink colour.
    for (int y = s.ToDevice(20); y < surface_.height; ++y)
      if (AnyPixel(0, y, surface_.width, y + 1, Px(ink))) ++inkRows;
    if (dpi == 96) inkRows96 = inkRows;
    // With no ink at 96 dpi and none later, both comparisons below would read 0 against 0 and
    // pass.
    ASSERT_GT(inkRows96, 0);
    // The row count may differ by a fifth from exact scaling; the division is multiplied out to
    // stay in integers. With 10 rows at 96 dpi, 144 dpi should give 15, and 12 to 18 are accepted:
    // 12 * 960 = 10 * 144 * 8 and 18 * 960 = 10 * 144 * 12.
    EXPECT_GE(inkRows * 96 * 10, inkRows96 * dpi * 8) << inkRows << " rows, " << inkRows96 << " at 96 dpi";
    EXPECT_LE(inkRows * 96 * 10, inkRows96 * dpi * 12) << inkRows << " rows, " << inkRows96 << " at 96 dpi";
  }
}

// A text is noted when it runs beyond what shows of it, by as many pixels as
// are cut off; a text that fits is not.
TEST_F(RendererTest, TextsBeyondTheirPlaceAreNoted) {
  const TFont font;
  // Measured on the running system, so that the expected excess follows whatever font it really
  // uses.
  const int w = host_.MeasureText(font.Description(), "WWWWWW").cx;
  // Makes sure the text is wider than each of the narrow places below, which are 20 and 30 wide.
  ASSERT_GT(w, 40);
  enum Kind { kFits, kNarrowBox, kNarrowParent, kTooManyLines, kGroupCaption };
  struct Case {
    const char* what;
    Kind kind;
    int wider, taller;  // -1: any positive number
  };
  // The excess is the text's start plus its width less the room there is. With w = 60 the 20-wide
  // label cuts off 40, the label at 5 in a 30-wide panel cuts off 35, and the group box, whose
  // caption is expected to start at 8, cuts off 38.
  const Case cases[] = {
      {"a caption that fits", kFits, 0, 0},
      {"a caption wider than its box", kNarrowBox, w - 20, 0},
      {"an auto-size caption cut by its panel", kNarrowParent, 5 + w - 30, 0},
      {"a wrapped caption with more lines than its box holds", kTooManyLines, 0, -1},
      {"a group box caption wider than the box", kGroupCaption, 8 + w - 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form_ = std::make_unique<TForm>("F");
    form_->SetBounds(0, 0, 60, 40);
    const TControl* noted = nullptr;
    switch (c.kind) {
      case kFits:
      case kNarrowBox: {
        TLabel* l = form_->Make<TLabel>("L", form_.get());
        l->SetAutoSize(false);
        l->SetBounds(0, 0, c.kind == kFits ? 60 : 20, 20);
        l->SetCaption(c.kind == kFits ? "W" : "WWWWWW");
        noted = l;
        break;
      }
      case kNarrowParent: {
        TPanel* p = form_->Make<TPanel>("P", form_.get());
        p->SetBounds(0, 0, 30, 20);
        TLabel* l = form_->Make<TLabel>("L", p);
        l->SetLeft(5);
        l->SetCaption("WWWWWW");
        // The label was given no width; its auto-size must have made it w wide, which the expected
        // 5 + w - 30 relies on.
        ASSERT_EQ(l->Width(), w);
        noted = l;
        break;
      }
      case kTooManyLines: {
        TLabel* l = form_->Make<TLabel>("L", form_.get());
        l->SetAutoSize(false);
        l->WordWrap = true;
        l->SetBounds(0, 0, 40, 14);
        l->SetCaption("aa bb cc dd ee ff gg hh");
        noted = l;
        break;
      }
      case kGroupCaption: {
        TGroupBox* g = form_->Make<TGroupBox>("G", form_.get());
        g->SetBounds(0, 0, 30, 30);
        g->SetCaption("WWWWWW");
        noted = g;
        break;
      }
    }
    std::vector<win32::TextOverflow> overflows;
    win32::PaintForm(*form_, surface_, &overflows);
    if (c.wider == 0 && c.taller == 0) {
      EXPECT_TRUE(overflows.empty());
      continue;
    }
    // Stops here on an empty list, since the checks below read its first entry.
    ASSERT_EQ(overflows.size(), 1u);
    EXPECT_EQ(overflows[0].control, noted);
    // A 0 is compared as well: wrapped text that is too tall must not be noted as too wide.
    if (c.wider >= 0) EXPECT_EQ(overflows[0].wider, c.wider);
    if (c.taller >= 0) EXPECT_EQ(overflows[0].taller, c.taller);
    else EXPECT_GT(overflows[0].taller, 0);
  }
}

}  // namespace
