/*
 * Paints a form's component tree with GDI into a 32-bit pixel surface and measures texts for it.
 * PaintForm makes a Painter for one pass, which goes from parent to child, narrows the visible
 * rectangle at each level and picks the drawing method by class through a visitor. Component boxes
 * stay in design pixels until they are scaled for drawing. Frames and flat text go through the
 * device context, while turned tab captions and many pictures are written straight into the
 * surface's pixels, after a GdiFlush. Fonts and resampled pictures outlive the pass in FrontEnd().
 */
#include "win32/Renderer.h"

#include <algorithm>

#include "pictures/PictureCodecs.h"
#include "win32/FrontEndState.h"
#include "win32/Win32Text.h"

using vcl::TControl;
using vcl::TRect;

namespace win32 {

// The returned handle belongs to the cache: callers select it but must not delete it, since later
// calls hand out the same one and ResetFrontEndState frees it.
HFONT FontFor(const platform::FontDescription& font, const platform::DisplayScale& scale) {
  auto& fonts = FrontEnd().fonts;
  // The key holds the height after scaling, so one font used at two densities gets two entries.
  const int height = scale.ToDevice(font.height);
  const FontKey key{font.name, height, font.charset, font.style};
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  HFONT h = CreateFontW(height, 0, 0, 0, (font.style & platform::kFontBold) ? FW_BOLD : FW_NORMAL,
                        (font.style & platform::kFontItalic) != 0, (font.style & platform::kFontUnderline) != 0,
                        (font.style & platform::kFontStrikeOut) != 0, static_cast<BYTE>(font.charset),
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                        Widen(font.name).c_str());
  fonts.emplace(key, h);
  return h;
}

// The negative height makes row 0 the top row, so pixel (x, y) is at index y * width + x; rows of
// 32-bit pixels need no padding. The zeroed rest of the header means uncompressed pixels.
BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = width;
  bmi.bmiHeader.biHeight = -height;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  return bmi;
}

// A system colour is looked up at each call, so a changed colour scheme shows with the next paint.
// Other colours keep their low 24 bits, with red in the lowest byte, which is the reverse of the
// surface's 0x00RRGGBB.
COLORREF ColorRef(vcl::TColor color) {
  if (vcl::IsSystemColor(color)) return GetSysColor(vcl::SystemColorIndex(color));
  return static_cast<COLORREF>(color) & 0xFFFFFF;
}

namespace {

// Rectangles that don't meet give a size of zero, never a negative one: 0..10 and 20..30 first
// give Left 20 and Right 10, then Right is raised to 20. The pixel loops then run over nothing.
TRect Intersect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

// In design pixels relative to the form; it has to go through Px before it is used on the surface.
TRect BoundsOf(const TControl& c) {
  return TRect{c.FormLeft(), c.FormTop(), c.FormLeft() + c.Width(), c.FormTop() + c.Height()};
}

RECT ToRect(const TRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }

// Scoped clipping of GDI output to a rectangle of the surface.
class Clip {
 public:
  // SelectClipRgn copies the region, so it can be deleted at once.
  Clip(HDC dc, const TRect& r) : dc_(dc) {
    HRGN rgn = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
    SelectClipRgn(dc_, rgn);
    DeleteObject(rgn);
  }
  // Takes all clipping off instead of putting an earlier region back, so two Clips on one surface
  // must not nest: the end of the inner one would lift the outer one's limit too.
  ~Clip() { SelectClipRgn(dc_, nullptr); }
 private:
  HDC dc_;
};

// FillRect leaves out the right and bottom edge, so boxes that share an edge neither overlap nor
// leave a gap.
void Fill(HDC dc, const TRect& r, vcl::TColor color) {
  HBRUSH b = CreateSolidBrush(ColorRef(color));
  RECT rc = ToRect(r);
  FillRect(dc, &rc, b);
  DeleteObject(b);
}

class Painter {
 public:
  // The surface and its scale are held by reference and must outlive the painter. A null overflows
  // turns the noting of cut-off texts off.
  Painter(const Surface& s, std::vector<TextOverflow>* overflows)
      : s_(s), scale_(s.scale), overflows_(overflows) {}

  // The form fills the whole surface whatever its own size, and that area is the outermost clip
  // for its children.
  void Form(const vcl::TForm& form) {
    TRect all{0, 0, s_.width, s_.height};
    Fill(s_.dc, all, form.Color());
    Children(form, all);
  }

 private:
  const Surface& s_;
  const platform::DisplayScale& scale_;

  // A design length or coordinate, and a box of the design, in device pixels.
  int Px(int design) const { return scale_.ToDevice(design); }
  // Each edge is scaled on its own, not the width and height: two boxes that touch in the design
  // share the same scaled edge, where a rounded width could leave a gap or an overlap.
  TRect Px(const TRect& r) const { return TRect{Px(r.Left), Px(r.Top), Px(r.Right), Px(r.Bottom)}; }
  HFONT Font(const vcl::TFont& font) const { return FontFor(font.Description(), scale_); }

  std::vector<TextOverflow>* overflows_;

  // Notes the text when its drawn extent runs beyond what shows of it.
  void NoteOverflow(const TControl& c, const std::string& text, const RECT& drawn, const TRect& shown) {
    if (!overflows_ || text.empty()) return;
    // What sticks out on both sides is added up: text from 4 to 58 where 10 to 50 shows gives 6 +
    // 8 = 14.
    const int wider = std::max(0, shown.Left - int(drawn.left)) + std::max(0, int(drawn.right) - shown.Right);
    const int taller = std::max(0, shown.Top - int(drawn.top)) + std::max(0, int(drawn.bottom) - shown.Bottom);
    if (wider > 0 || taller > 0) overflows_->push_back(TextOverflow{&c, text, wider, taller});
  }

  // Where DrawTextW puts the text in rc with these flags: the extent that
  // DT_CALCRECT gives, centred across when the flags centre it.
  RECT DrawnExtent(const vcl::TFont& font, const std::string& text, const RECT& rc, UINT flags) {
    RECT calc = rc;
    HGDIOBJ old = SelectObject(s_.dc, Font(font));
    WideText w = Widen(text);
    // DT_CALCRECT only measures and draws nothing. DT_VCENTER is taken out here because the
    // vertical centring is worked out below.
    DrawTextW(s_.dc, w.c_str(), static_cast<int>(w.size()), &calc, (flags & ~DT_VCENTER) | DT_CALCRECT);
    SelectObject(s_.dc, old);
    const int width = calc.right - calc.left, height = calc.bottom - calc.top;
    RECT out{rc.left, rc.top, rc.left + width, rc.top + height};
    // A text wider than rc gets a negative offset and sticks out on both sides: width 100 in a box
    // of 60 moves by -20, so it spans -20 to 80.
    if (flags & DT_CENTER) OffsetRect(&out, ((rc.right - rc.left) - width) / 2, 0);
    if (flags & DT_VCENTER) OffsetRect(&out, 0, ((rc.bottom - rc.top) - height) / 2);
    return out;
  }

  void Children(const vcl::TWinControl& parent, const TRect& clip) {
    // Windowed children lie above every non-windowed one of the same parent.
    for (int pass = 0; pass < 2; ++pass) {
      for (TControl* c : parent.Controls()) {
        // Pass 0 takes the non-windowed children and pass 1 the windowed ones, each in list order.
        // A hidden child is skipped together with everything inside it.
        if (c->IsWindowed() != (pass == 1) || !c->Visible()) continue;
        Control(*c, clip);
      }
    }
  }

  // One component by its class, at its box; containers paint their children
  // over themselves, the page control only those of its active page.
  class ControlPainter : public vcl::TControlVisitor {
   public:
    // box and clip are kept as references to locals of Control, so the visitor must not be used
    // after that call.
    ControlPainter(Painter& p, const TRect& box, const TRect& clip) : p_(p), box_(box), clip_(clip) {}
    using vcl::TControlVisitor::Visit;
    void Visit(const vcl::TImage& c) override { p_.Image(c, box_, clip_); }
    void Visit(const vcl::TLabel& c) override { p_.Label(c, box_, clip_); }
    void Visit(const vcl::TMemo&) override {}  // a real edit window draws itself
    void Visit(const vcl::TPageControl& c) override { p_.PageControl(c, box_, clip_); }
    // The children come after the frame and are cut to the group's own visible part, so none can
    // draw outside it.
    void Visit(const vcl::TGroupBox& c) override {
      p_.GroupBox(c, box_, clip_);
      p_.Children(c, clip_);
    }
    void Visit(const vcl::TPanel& c) override {
      p_.Panel(c, box_, clip_);
      p_.Children(c, clip_);
    }
    void Visit(const vcl::TWinControl& c) override {
      p_.Plain(c, box_, clip_);
      p_.Children(c, clip_);
    }
    void Visit(const vcl::TControl& c) override { p_.Plain(c, box_, clip_); }

   private:
    Painter& p_;
    const TRect& box_;
    const TRect& clip_;
  };

  void Control(const TControl& c, const TRect& parentClip) {
    // The box is handed on uncut beside the clip, because centring and stretching need the full
    // size even where only a part shows.
    TRect box = Px(BoundsOf(c));
    TRect clip = Intersect(box, parentClip);
    // Nothing of this component shows, so its children, which are cut to the same clip, can be
    // skipped with it.
    if (clip.Width() <= 0 || clip.Height() <= 0) return;
    ControlPainter painter(*this, box, clip);
    c.Accept(painter);
  }

  void Plain(const TControl& c, const TRect& box, const TRect& clip) {
    Clip cl(s_.dc, clip);
    Fill(s_.dc, box, c.Color());
  }

  // ---- text ----

  // DrawTextW with the control's font and colour; "&" marks are the system's own.
  void Text(const vcl::TFont& font, const std::string& text, RECT rc, UINT flags) {
    HGDIOBJ old = SelectObject(s_.dc, Font(font));
    SetTextColor(s_.dc, ColorRef(font.Color));
    // The glyphs go over what is already there; an opaque mode would paint a box behind the text
    // of a transparent label.
    SetBkMode(s_.dc, TRANSPARENT);
    WideText w = Widen(text);
    DrawTextW(s_.dc, w.c_str(), static_cast<int>(w.size()), &rc, flags);
    SelectObject(s_.dc, old);
  }

  void Label(const vcl::TLabel& l, const TRect& box, const TRect& clip) {
    Clip cl(s_.dc, clip);
    if (!l.Transparent) Fill(s_.dc, box, l.Color());
    UINT flags = DT_EXPANDTABS | (l.WordWrap ? DT_WORDBREAK : 0) |
                 (l.Alignment == vcl::taCenter ? DT_CENTER : DT_LEFT);
    RECT rc = ToRect(box);
    // DrawTextW centres vertically only for a single line, so a label that may wrap is measured
    // first and its rectangle moved down: text 16 high in a box of 40 moves by 12. Text taller
    // than the box moves up instead and loses lines at both ends. An empty caption is measured as
    // a space, which has the height of one line.
    if (l.Layout == vcl::tlCenter) {
      RECT calc = rc;
      HGDIOBJ old = SelectObject(s_.dc, Font(l.Font()));
      WideText w = Widen(l.Caption().empty() ? std::string(" ") : l.Caption());
      DrawTextW(s_.dc, w.c_str(), static_cast<int>(w.size()), &calc, flags | DT_CALCRECT);
      SelectObject(s_.dc, old);
      OffsetRect(&rc, 0, (box.Height() - (calc.bottom - calc.top)) / 2);
    }
    Text(l.Font(), l.Caption(), rc, flags);
    // DrawTextW clips to rc, the clip region to what the parents leave.
    if (overflows_)
      NoteOverflow(l, l.Caption(), DrawnExtent(l.Font(), l.Caption(), rc, flags),
                   Intersect(TRect{rc.left, rc.top, rc.right, rc.bottom}, clip));
  }

  // ---- panels ----

  void Panel(const vcl::TPanel& p, const TRect& box, const TRect& clip) {
    Clip cl(s_.dc, clip);
    Fill(s_.dc, box, p.Color());
    if (p.Caption.empty()) return;
    // DT_VCENTER has an effect only together with DT_SINGLELINE.
    const UINT flags = DT_EXPANDTABS | DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    Text(p.Font(), p.Caption, ToRect(box), flags);
    if (overflows_) NoteOverflow(p, p.Caption, DrawnExtent(p.Font(), p.Caption, ToRect(box), flags), clip);
  }

  void GroupBox(const vcl::TGroupBox& g, const TRect& box, const TRect& clip) {
    Clip cl(s_.dc, clip);
    Fill(s_.dc, box, g.Color());
    HGDIOBJ old = SelectObject(s_.dc, Font(g.Font()));
    // The line height comes from the selected font and is already in device pixels, so it isn't
    // scaled again below.
    TEXTMETRICW tm;
    GetTextMetricsW(s_.dc, &tm);
    SelectObject(s_.dc, old);
    // The frame's top edge runs through the middle of the caption's line: with a height of 16 it
    // lies 7 pixels below the box's top.
    RECT frame{box.Left, box.Top + tm.tmHeight / 2 - 1, box.Right, box.Bottom};
    DrawEdge(s_.dc, &frame, EDGE_ETCHED, BF_RECT);
    if (g.Caption().empty()) return;
    WideText w = Widen(g.Caption());
    // It starts with no width; DT_CALCRECT stretches it to the caption's extent.
    RECT rc{box.Left + Px(8), box.Top, box.Left + Px(8), box.Top + tm.tmHeight};
    old = SelectObject(s_.dc, Font(g.Font()));
    DrawTextW(s_.dc, w.c_str(), static_cast<int>(w.size()), &rc, DT_SINGLELINE | DT_CALCRECT);
    SelectObject(s_.dc, old);
    // Wipes the piece of the frame that would otherwise run through the caption.
    Fill(s_.dc, TRect{rc.left, rc.top, rc.right, rc.bottom}, g.Color());
    Text(g.Font(), g.Caption(), rc, DT_SINGLELINE);
    NoteOverflow(g, g.Caption(), rc, clip);
  }

  // ---- page control ----

  void PageControl(const vcl::TPageControl& pc, const TRect& box, const TRect& clip) {
    // Relative to the page control, as the tab rectangles are, so the control's own corner is
    // added to both before scaling.
    const TRect page = pc.PageRect();
    // The design's box: the page and the tabs are laid out in its pixels.
    const TRect design = BoundsOf(pc);
    const int ox = design.Left, oy = design.Top;
    {
      // This clip ends with its block, before the sheet below sets its own.
      Clip cl(s_.dc, clip);
      Fill(s_.dc, box, pc.Color());
      // The raised body ends one border past the page's right edge; the rest of the box to the
      // right is left to the tabs.
      RECT body = ToRect(Px(TRect{ox, oy, ox + page.Right + vcl::TPageControl::kBorder, design.Bottom}));
      DrawEdge(s_.dc, &body, EDGE_RAISED, BF_RECT);
      for (const auto& tab : pc.TabLayout()) Tab(pc, tab, ox, oy, tab.page == pc.ActivePage(), clip);
    }
    vcl::TTabSheet* active = pc.ActivePage();
    // Without a page to show, the body and the tabs stay as drawn above.
    if (!active || !active->TabVisible() || !active->Visible()) return;
    const TRect sheetDesign{ox + page.Left, oy + page.Top, ox + page.Right, oy + page.Bottom};
    TRect sheet = Px(sheetDesign);
    TRect sheetClip = Intersect(sheet, clip);
    {
      Clip cl(s_.dc, sheetClip);
      Fill(s_.dc, sheet, active->Color());
    }
    // The page's inner border stays bare.
    const int b = active->BorderWidth;
    // The border only narrows the clip. Children keep their own place on the form, so one that
    // lies across the border is cut, not moved. The border is subtracted in design pixels, before
    // scaling.
    Children(*active, Intersect(Px(TRect{sheetDesign.Left + b, sheetDesign.Top + b, sheetDesign.Right - b,
                                         sheetDesign.Bottom - b}),
                                clip));
  }

  void Tab(const vcl::TPageControl& pc, const vcl::TPageControl::Tab& tab, int ox, int oy, bool active,
           const TRect& clip) {
    RECT r = ToRect(Px(TRect{ox + tab.rect.Left, oy + tab.rect.Top, ox + tab.rect.Right, oy + tab.rect.Bottom}));
    if (active) {
      // The selected tab stands out and merges with the page body.
      r.left -= Px(2);
      r.top -= Px(2);
      r.bottom += Px(2);
    }
    Fill(s_.dc, TRect{r.left, r.top, r.right, r.bottom}, pc.Color());
    // The left edge is left out here because only an inactive tab gets one, as a strip two pixels
    // wide, the thickness of a raised edge. The active tab stays open towards the page.
    DrawEdge(s_.dc, &r, EDGE_RAISED, BF_TOP | BF_RIGHT | BF_BOTTOM);
    if (!active) {
      RECT seam{r.left, r.top, r.left + 2, r.bottom};
      DrawEdge(s_.dc, &seam, EDGE_RAISED, BF_LEFT);
    }
    RotatedCaption(pc, *tab.page, r, clip);
  }

  // Tab captions read from top to bottom. Drawn flat into a scratch bitmap and
  // turned a quarter clockwise, so bitmap fonts, which the system cannot
  // rotate, turn too.
  void RotatedCaption(const vcl::TPageControl& pc, const vcl::TTabSheet& page, const RECT& r, const TRect& clip) {
    const std::string& caption = page.Caption();
    WideText w = Widen(caption);
    HDC dc = CreateCompatibleDC(s_.dc);
    HGDIOBJ oldFont = SelectObject(dc, Font(pc.Font()));
    RECT calc{0, 0, 0, 0};
    DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &calc, DT_SINGLELINE | DT_CALCRECT);
    const int tw = calc.right, th = calc.bottom;
    // An empty caption measures no width, and a bitmap can't be made without one.
    if (tw > 0 && th > 0) {
      BITMAPINFO bmi = TopDown32(tw, th);
      void* bits = nullptr;
      HBITMAP bmp = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
      HGDIOBJ oldBmp = SelectObject(dc, bmp);
      // Black text on white tells glyph from background; the text colour is applied below.
      RECT all{0, 0, tw, th};
      FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      SetTextColor(dc, RGB(0, 0, 0));
      SetBkMode(dc, TRANSPARENT);
      DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &all, DT_SINGLELINE);
      // GDI may hold drawing calls back; the pixels can be read directly only after they have been
      // carried out.
      GdiFlush();
      const uint32_t* src = static_cast<const uint32_t*>(bits);
      const COLORREF fc = ColorRef(pc.Font().Color);
      // Rebuilt in the surface's byte order: pure red is 0x0000FF as a COLORREF and 0xFF0000 here.
      const uint32_t ink = (GetRValue(fc) << 16) | (GetGValue(fc) << 8) | GetBValue(fc);
      // Turned clockwise: the text's top faces right, its start at the top.
      const int x0 = r.left + ((r.right - r.left) - th) / 2;
      const int y0 = r.top + Px(6);
      // Along the text is down the screen: a caption longer than its tab is wider than its place.
      if (overflows_) {
        const TRect shown = Intersect(Intersect(TRect{r.left, r.top, r.right, r.bottom}, clip),
                                      TRect{0, 0, s_.width, s_.height});
        // y0 + tw is where the turned text ends on the screen: a start at 6 and a length of 100 in
        // a tab that shows down to 90 leaves 16 pixels cut off.
        const int wider = std::max(0, y0 + tw - shown.Bottom) + std::max(0, shown.Top - y0);
        const int taller = std::max(0, x0 + th - shown.Right) + std::max(0, shown.Left - x0);
        if (wider > 0 || taller > 0) overflows_->push_back(TextOverflow{&page, caption, wider, taller});
      }
      for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
          // Any shade other than pure white gets the full text colour, so smoothed glyph edges
          // come out solid.
          if ((src[y * tw + x] & 0xFFFFFF) == 0xFFFFFF) continue;
          // Text row 0 lands in the rightmost column and text column 0 at the top: with th = 10,
          // pixel (3, 0) goes to (x0 + 9, y0 + 3).
          int dx = x0 + (th - 1 - y), dy = y0 + x;
          if (dx < r.left || dx >= r.right || dy < r.top || dy >= r.bottom) continue;
          // GDI's clipping doesn't apply to direct writes; without this test a tab beyond the
          // surface would write outside its memory.
          if (dx < 0 || dy < 0 || dx >= s_.width || dy >= s_.height) continue;
          s_.bits[dy * s_.width + dx] = ink;
        }
      // A bitmap can't be deleted while it is selected, so the old one goes back in first.
      SelectObject(dc, oldBmp);
      DeleteObject(bmp);
    }
    SelectObject(dc, oldFont);
    DeleteDC(dc);
  }

  // ---- images ----

  void Image(const vcl::TImage& img, const TRect& box, const TRect& clip) {
    const vcl::PicturePtr& pic = img.Picture();
    if (!pic || pic->Empty()) return;
    // Metafiles are played from their records, so they branch off before the tests of the pixel
    // data.
    if (pic->Kind == vcl::PictureKind::Metafile || pic->Kind == vcl::PictureKind::EnhMetafile)
      return Metafile(*pic, img.Stretch, box, clip);
    // The loops below read Width * Height pixels, so a shorter buffer is not drawn at all. The
    // product is taken in size_t to keep it from overflowing an int.
    if (pic->Width <= 0 || pic->Height <= 0 || pic->Pixels.size() < size_t(pic->Width) * pic->Height) return;
    // An icon's mask goes before the key colour: a masked picture is never keyed as well.
    const bool masked = pic->Kind == vcl::PictureKind::Icon && pic->HasAlphaMask;
    const bool keyed = !masked && img.Transparent();
    if (!scale_.IsDesign()) return Resampled(img, *pic, masked, keyed, clip);
    TRect dest = img.Stretch ? box : TRect{box.Left, box.Top, box.Left + pic->Width, box.Top + pic->Height};
    const bool scaled = dest.Width() != pic->Width || dest.Height() != pic->Height;
    // StretchDIBits can't leave pixels out, so it only serves opaque pictures. Scaled pictures
    // with a mask or key colour take the nearest source pixel in the loop below.
    if (scaled && !masked && !keyed) return Halftone(*pic, dest, clip);
    GdiFlush();
    // The key colour is that of the bottom-left pixel, compared without its top byte.
    const uint32_t key = pic->PixelAt(0, pic->Height - 1) & 0xFFFFFF;
    TRect vis = Intersect(Intersect(dest, clip), TRect{0, 0, s_.width, s_.height});
    for (int y = vis.Top; y < vis.Bottom; ++y) {
      // Maps a target row back to its source row: 10 rows shown on 25 give 24 * 10 / 25 = 9 for
      // the last one, so the result stays within the picture. A target without height leaves vis
      // empty, and the division is never reached.
      const int sy = int(int64_t(y - dest.Top) * pic->Height / dest.Height());
      for (int x = vis.Left; x < vis.Right; ++x) {
        const int sx = int(int64_t(x - dest.Left) * pic->Width / dest.Width());
        const uint32_t p = pic->PixelAt(sx, sy);
        if (masked && (p >> 24) == 0) continue;
        if (keyed && (p & 0xFFFFFF) == key) continue;
        s_.bits[y * s_.width + x] = p & 0xFFFFFF;
      }
    }
  }

  // At another density than the design's, every raster picture is resampled
  // smoothly to its box in device pixels, once, and drawn pixel for pixel.
  void Resampled(const vcl::TImage& img, const vcl::TPicture& pic, bool masked, bool keyed, const TRect& clip) {
    const TRect bounds = BoundsOf(img);
    // Starts again from the design box, because the natural size of an unstretched picture counts
    // in design pixels too and has to grow with the density.
    const TRect dest = Px(img.Stretch ? bounds
                                      : TRect{bounds.Left, bounds.Top, bounds.Left + pic.Width, bounds.Top + pic.Height});
    if (dest.Width() <= 0 || dest.Height() <= 0) return;
    const bool seeThrough = masked || keyed;
    // The first use makes an empty entry, whose missing source differs from the image's picture
    // and so leads to the resampling below.
    ScaledPicture& scaled = FrontEnd().scaledPictures[&img];
    // Comparing seeThrough is enough to tell the rules apart: whether a picture is masked depends
    // on the picture alone, so for the same source only the key colour can be switched on or off.
    if (scaled.source != img.Picture() || scaled.width != dest.Width() || scaled.height != dest.Height() ||
        scaled.seeThrough != seeThrough) {
      const pictures::Raster src{pic.Width, pic.Height, pic.Pixels};
      const pictures::SeeThrough rule = masked  ? pictures::SeeThrough::AlphaZero
                                        : keyed ? pictures::SeeThrough::KeyColour
                                                : pictures::SeeThrough::None;
      scaled.pixels = pictures::ResampleSmooth(src, dest.Width(), dest.Height(), rule).pixels;
      scaled.source = img.Picture();
      scaled.width = dest.Width();
      scaled.height = dest.Height();
      scaled.seeThrough = seeThrough;
    }
    GdiFlush();
    const TRect vis = Intersect(Intersect(dest, clip), TRect{0, 0, s_.width, s_.height});
    for (int y = vis.Top; y < vis.Bottom; ++y) {
      const uint32_t* row = &scaled.pixels[static_cast<size_t>(y - dest.Top) * scaled.width];
      for (int x = vis.Left; x < vis.Right; ++x) {
        const uint32_t p = row[x - dest.Left];
        // Alpha counts only when seeThrough is set; for an opaque picture the top byte is ignored.
        if (seeThrough && (p >> 24) == 0) continue;
        s_.bits[y * s_.width + x] = p & 0xFFFFFF;
      }
    }
  }

  void Halftone(const vcl::TPicture& pic, const TRect& dest, const TRect& clip) {
    Clip cl(s_.dc, clip);
    BITMAPINFO bmi = TopDown32(pic.Width, pic.Height);
    int oldMode = SetStretchBltMode(s_.dc, HALFTONE);
    POINT oldOrg;
    // HALFTONE asks for the brush origin to be set after the mode, or the pattern may be
    // misaligned. Both are put back, as the device context is used further.
    SetBrushOrgEx(s_.dc, 0, 0, &oldOrg);
    StretchDIBits(s_.dc, dest.Left, dest.Top, dest.Width(), dest.Height(), 0, 0, pic.Width, pic.Height,
                  pic.Pixels.data(), &bmi, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(s_.dc, oldMode);
    SetBrushOrgEx(s_.dc, oldOrg.x, oldOrg.y, nullptr);
  }

  void Metafile(const vcl::TPicture& pic, bool stretch, const TRect& box, const TRect& clip) {
    if (pic.Metafile.empty()) return;
    // The older format is converted to an enhanced metafile, so one call can play both.
    HENHMETAFILE emf =
        pic.Kind == vcl::PictureKind::EnhMetafile
            ? SetEnhMetaFileBits(static_cast<UINT>(pic.Metafile.size()), pic.Metafile.data())
            : SetWinMetaFileBits(static_cast<UINT>(pic.Metafile.size()), pic.Metafile.data(), nullptr, nullptr);
    if (!emf) return;
    // Without stretching, the size is the picture's own, scaled like any design length.
    RECT dest = stretch ? ToRect(box) : RECT{box.Left, box.Top, box.Left + Px(pic.Width), box.Top + Px(pic.Height)};
    {
      // Metafile records can draw beyond the target rectangle; the clip keeps them within the
      // component.
      Clip cl(s_.dc, clip);
      PlayEnhMetaFile(s_.dc, emf, &dest);
    }
    DeleteEnhMetaFile(emf);
  }
};

}  // namespace

void PaintForm(const vcl::TForm& form, const Surface& surface, std::vector<TextOverflow>* overflows) {
  Painter(surface, overflows).Form(form);
  // The caller may read the surface's bits directly, so drawing that GDI still holds back has to
  // be finished here.
  GdiFlush();
}

platform::TextSize TextExtent(HDC dc, const platform::FontDescription& font, const std::string& text,
                              const platform::DisplayScale& scale) {
  HGDIOBJ old = SelectObject(dc, FontFor(font, scale));
  // An empty text is measured as a space to get the line height, and its width is then reported as
  // 0.
  WideText w = Widen(text.empty() ? std::string(" ") : text);
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
  SelectObject(dc, old);
  platform::TextSize out;
  out.cx = text.empty() ? 0 : size.cx;
  out.cy = size.cy;
  return out;
}

}  // namespace win32
