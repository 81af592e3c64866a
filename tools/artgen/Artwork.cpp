/*
 * Paints each picture the launcher needs in code and returns them in memory. The painters take
 * colours from a Theme, layer shapes on a Canvas from back to front, and end by flattening it:
 * Opaque gives a plain image, Keyed one with a transparent key colour, and Unblended the colour
 * and mask of an icon. RenderDesignPictures runs them with the design theme and pairs the images
 * with component names. RenderAllFiles encodes those, then adds the application icon, the banner
 * and a blue skin drawn by the same painters, so a change to a painter's shapes shows in both
 * looks.
 */
#include "Artwork.h"

#include <cmath>
#include <map>

#include "ImageFiles.h"

namespace artgen {
namespace {

constexpr float kPi = 3.14159265358979f;

// Key colour for most of the keyed pictures. PlayIcon and ExitIcon use it directly, while the
// other keyed painters take their key as a parameter.
const Color kCyan = Rgb(0, 255, 255);

// Colours of one look: the design's neutral grey-blue, or the demo skin's blue.
struct Theme {
  Color page;   // what the page's transparent pictures sit on; their edges blend into it
  Color face;   // the menu buttons' face; it stays the design colour in every theme
                // because the button captions keep that colour as their background
  Color barTop, barBottom, stripeDark, stripeLight, barEdge;
  // Indexed by the integer value of Press, so the order here and the numbers in that enum must
  // stay in step.
  Color frame[3];  // rest, hover, pressed
  Color gloss, shade, inset, glow;
  Color iconTop, iconBottom, iconShadow;        // rest icons
  Color accentTop, accentBottom, accentShadow;  // hover icons
  Color tabLight, tabMid, tabDark, tabBorder, tabArrow;
  Color sheetLine, appBar0, appBar1, markTop, markBottom;
};

// Gives every field of Theme a value. BlueTheme starts from this result, so a field added to Theme
// needs its colour here first, and the blue look inherits it until it is overridden there.
Theme DesignTheme() {
  Theme t;
  t.page = WindowColour();
  t.face = WindowColour();
  t.barTop = Rgb(240, 239, 244);
  t.barBottom = Rgb(220, 219, 225);
  t.stripeDark = Rgb(158, 157, 167);
  t.stripeLight = Rgb(252, 252, 254);
  t.barEdge = Rgb(178, 177, 187);
  t.frame[0] = Rgb(104, 104, 114);
  t.frame[1] = Rgb(38, 110, 214);
  t.frame[2] = Rgb(28, 88, 182);
  t.gloss = Rgb(252, 252, 253);
  t.shade = Rgb(200, 199, 208);
  t.inset = Rgb(176, 175, 186);
  t.glow = Rgb(158, 196, 246);
  t.iconTop = Rgb(112, 112, 120);
  t.iconBottom = Rgb(8, 8, 12);
  t.iconShadow = Rgb(150, 149, 158);
  t.accentTop = Rgb(104, 172, 252);
  t.accentBottom = Rgb(14, 74, 186);
  t.accentShadow = Rgb(150, 180, 226);
  t.tabLight = Rgb(222, 236, 254);
  t.tabMid = Rgb(186, 212, 248);
  t.tabDark = Rgb(150, 188, 240);
  t.tabBorder = Rgb(66, 116, 196);
  t.tabArrow = Rgb(28, 38, 64);
  t.sheetLine = Rgb(112, 130, 176);
  t.appBar0 = Rgb(96, 156, 234);
  t.appBar1 = Rgb(38, 94, 192);
  t.markTop = Rgb(46, 150, 180);
  t.markBottom = Rgb(14, 82, 118);
  return t;
}

// Overrides everything except face, which has to stay the design colour behind the captions. The
// page colour must agree with the Color entry in kBlueSkin: that value is written blue, green,
// red, so F0 E0 D0 there is 208, 224, 240 here. If the two drift apart, the blended edges of the
// page pictures show as a fringe.
Theme BlueTheme() {
  Theme t = DesignTheme();
  t.page = Rgb(208, 224, 240);
  t.barTop = Rgb(232, 241, 252);
  t.barBottom = Rgb(198, 218, 240);
  t.stripeDark = Rgb(104, 140, 192);
  t.stripeLight = Rgb(246, 250, 255);
  t.barEdge = Rgb(120, 156, 204);
  t.frame[0] = Rgb(62, 104, 168);
  t.frame[1] = Rgb(16, 96, 230);
  t.frame[2] = Rgb(10, 64, 160);
  t.gloss = Rgb(236, 244, 254);
  t.shade = Rgb(190, 206, 228);
  t.inset = Rgb(150, 178, 218);
  t.glow = Rgb(120, 180, 255);
  t.iconTop = Rgb(60, 96, 160);
  t.iconBottom = Rgb(10, 28, 72);
  t.iconShadow = Rgb(150, 170, 204);
  t.accentTop = Rgb(90, 200, 255);
  t.accentBottom = Rgb(0, 96, 210);
  t.accentShadow = Rgb(140, 190, 236);
  t.tabLight = Rgb(176, 210, 252);
  t.tabMid = Rgb(124, 176, 240);
  t.tabDark = Rgb(86, 144, 226);
  t.tabBorder = Rgb(24, 70, 150);
  t.tabArrow = Rgb(12, 26, 70);
  t.sheetLine = Rgb(60, 110, 190);
  t.appBar0 = Rgb(70, 170, 250);
  t.appBar1 = Rgb(20, 90, 200);
  t.markTop = Rgb(60, 120, 220);
  t.markBottom = Rgb(20, 56, 150);
  return t;
}

// ---- Title strip ---------------------------------------------------------------

// Pinstripes in the manner of a classic title bar; they fade out at their ends
// so the plain fields read as cut-outs rather than gaps.
Rgb8Image TitleStrip(const Theme& t) {
  const int w = 425, h = 17;
  Canvas c(w, h, t.barBottom);
  // Shared by the base fill and the stripes. Because the stripes mix from this same gradient, a
  // faded stripe end takes on exactly the colour of the bar behind it.
  auto background = [&](float y) { return Mix(t.barTop, t.barBottom, y / h); };
  c.Draw(Box(0, 0, w, h), [&](float, float y) { return background(y); });
  c.Draw(Box(0, 0, w, 1), Solid(Mix(t.barTop, Rgb(255, 255, 255), 0.6f)));
  c.Draw(Box(0, h - 1, w, h), Solid(t.barEdge));

  // Draws five pairs of a dark row and a light row between x0 and x1. The dark rows start at y 3,
  // 5, 7, 9 and 11, each with its light row directly below, so the pattern fills rows 3 to 12 of
  // the 17.
  auto stripes = [&](float x0, float x1) {
    // Strength of a stripe at x, rising over the first 8 pixels and falling over the last 8. With
    // x0 = 4, x = 8 gives 4 / 8 = 0.5, and from x = 12 the outer min holds it at 1.
    auto fade = [=](float x) {
      const float ramp = 8;
      return std::min(1.f, std::min(x - x0, x1 - x) / ramp);
    };
    for (int i = 0; i < 5; ++i) {
      const float y = 3 + 2 * i;
      c.Draw(Box(x0, y, x1, y + 1),
             [&, fade](float x, float yy) { return Mix(background(yy), t.stripeDark, fade(x)); });
      // The light row sits one pixel to the right of the dark one, which gives the stripe its
      // relief. Passing x - 1 to fade moves the ramp by the same pixel, so both rows fade alike.
      c.Draw(Box(x0 + 1, y + 1, x1 + 1, y + 2),
             [&, fade](float x, float yy) { return Mix(background(yy), t.stripeLight, fade(x - 1)); });
    }
  };
  // The title label sits at 128..252 and the window buttons at 390..423.
  stripes(4, 119);
  // Both runs stop short of the label and the buttons, counting the extra pixel of the light rows:
  // the first ends at 120 before 128, and this one at 384 before 390.
  stripes(261, 383);
  return c.Opaque();
}

// ---- Menu button ---------------------------------------------------------------

enum class Press { Rest = 0, Hover = 1, Pressed = 2 };

// Flat in the middle: the captions lie there on an opaque field of the design
// colour, and any gradient would show a box around them. The relief lives in
// the top and bottom bands, outside every caption of the three buttons. The
// design's pictures are 102 x 30; a skin's are drawn at the Launch Movie
// button's 105 x 49, which the launcher stretches them to without changing
// their proportions.
Rgb8Image MenuButton(const Theme& t, Press p, int w = 102, int h = 30) {
  Canvas c(w, h, t.page);
  const Color frame = t.frame[static_cast<int>(p)];
  // The frame is a full filled box, and the face drawn next covers all but its outermost pixel.
  // What lies outside the rounded corners keeps the page colour.
  c.Draw(Box(0, 0, w, h, 5), Solid(frame));
  const bool pressed = p == Press::Pressed;
  // Swapping the light and dark edges is what makes the button look sunk: a pressed button is dark
  // along the top and light along the bottom.
  const Color top = pressed ? t.inset : t.gloss;
  const Color bottom = pressed ? t.gloss : t.shade;
  // The top band runs from the edge colour at y = 1 to the face at y = 6, the bottom band from the
  // face at h - 5 to the edge colour at h - 1. The flat part is therefore y 6 to 25 at height 30
  // and 6 to 44 at height 49. Widening a band eats into the room the captions need.
  c.Draw(Box(1, 1, w - 1, h - 1, 4), [&](float, float y) {
    if (y < 6) return Mix(top, t.face, (y - 1) / 5);
    if (y > h - 5) return Mix(t.face, bottom, (y - (h - 5)) / 4);
    return t.face;
  });
  if (p != Press::Rest) c.Draw(Outline(Box(1.5f, 1.5f, w - 1.5f, h - 1.5f, 3.5f), 0.5f), Solid(t.glow), 0.7f);
  return c.Opaque();
}

// ---- Play and exit icons --------------------------------------------------------

Rgb8Image PlayIcon(const Theme& t, bool hover, Canvas* out = nullptr) {
  // The canvas starts in the face colour, not the page colour, because this icon lies on a menu
  // button and its soft edges must blend into that.
  Canvas c(19, 15, t.face);
  // Growing the outline by 1.1 rounds the corners and moves the flat extremes from 2.6 and 12.4 to
  // 1.5 and 13.5, which are the two ends of the gradient below.
  const Shape triangle = Grow(Polygon({{6, 2.6f}, {6, 12.4f}, {15, 7.5f}}), 1.1f);
  c.Draw(Move(triangle, 1, 1), Solid(hover ? t.accentShadow : t.iconShadow), 0.55f, 1.6f);
  c.Draw(triangle, Vertical(1.5f, hover ? t.accentTop : t.iconTop, 13.5f,
                            hover ? t.accentBottom : t.iconBottom));
  // A thin highlight along the upper edge gives the triangle some body.
  c.Draw(Intersect(Outline(Grow(Polygon({{6, 2.6f}, {6, 12.4f}, {15, 7.5f}}), 0.5f), 0.35f),
                   Box(5, 1, 15, 6.5f)),
         Solid(Rgb(255, 255, 255)), 0.35f);
  // Hands over the painted canvas before it is keyed, so that PlayIconCanvas can build an icon
  // with a mask from the same drawing. Callers that want just the keyed image leave out null.
  if (out) *out = c;
  return c.Keyed(kCyan);
}

Rgb8Image ExitIcon(const Theme& t, bool hover) {
  // The hover picture is one pixel taller than the rest picture. The centre moves with it, 7 for
  // 14 rows and 6.5 for 13, so the cross stays in the middle of either.
  const int h = hover ? 14 : 13;
  Canvas c(17, h, t.face);
  const float cx = 8.5f, cy = hover ? 7.f : 6.5f, arm = hover ? 4.4f : 4.1f;
  const Shape cross = Union(Capsule(cx - arm, cy - arm, cx + arm, cy + arm, 1.35f),
                            Capsule(cx + arm, cy - arm, cx - arm, cy + arm, 1.35f));
  c.Draw(Move(cross, 0.8f, 1), Solid(hover ? t.accentShadow : t.iconShadow), 0.5f, 1.5f);
  c.Draw(cross, Vertical(cy - arm, hover ? t.accentTop : t.iconTop, cy + arm,
                         hover ? t.accentBottom : t.iconBottom));
  return c.Keyed(kCyan);
}

// ---- Description tab ------------------------------------------------------------
// The closed tab is two pictures meeting under the group box's lower edge; the
// open tab hangs below the description text.

void TabArrow(Canvas& c, const Theme& t, float cy, bool down) {
  // The sign d turns the triangle over: the flat side lies at cy - 2.2 * d and the tip at cy + 2.2
  // * d, so cy is the middle of the arrow either way. The x values centre it on 30, the middle of
  // the 60 pixel wide tabs.
  const float d = down ? 1 : -1;
  c.Draw(Grow(Polygon({{26.5f, cy - 2.2f * d}, {33.5f, cy - 2.2f * d}, {30, cy + 2.2f * d}}), 0.3f),
         Solid(t.tabArrow));
}

// The boxes reach down to y = 30 on a canvas of 11 rows, so the lower corners and the bottom
// border are cut off and the sides run straight out of the picture. TabLow carries on from there.
Rgb8Image TabTop(const Theme& t, Color key) {
  Canvas c(61, 11, t.page);
  c.Draw(Box(1, 0, 59, 30, 4), Solid(t.tabBorder));
  c.Draw(Box(2, 1, 58, 30, 3), Vertical(1, t.tabLight, 11, t.tabMid));
  c.Draw(Box(4, 1, 56, 2), Solid(Rgb(255, 255, 255)), 0.5f);
  return c.Keyed(key);
}

// The lower half of the closed tab. Its boxes start at y = -20 so that no top edge appears, its
// sides use the same x values as TabTop, and its gradient starts at tabMid, where TabTop's ends.
// Change these in both painters together, or a seam shows where the pictures meet.
Rgb8Image TabLow(const Theme& t, Color key) {
  Canvas c(60, 13, t.page);
  c.Draw(Box(1, -20, 59, 13 - 1, 4), Solid(t.tabBorder));
  c.Draw(Box(2, -20, 58, 13 - 2, 3), Vertical(0, t.tabMid, 11, t.tabDark));
  TabArrow(c, t, 6, true);
  return c.Keyed(key);
}

// The open tab is cut off at the top in the same way, but its gradient starts at tabLight, since
// it does not continue TabTop. The arrow points up.
Rgb8Image TabClose(const Theme& t, Color key) {
  Canvas c(60, 14, t.page);
  c.Draw(Box(1, -20, 59, 14 - 1, 4), Solid(t.tabBorder));
  c.Draw(Box(2, -20, 58, 14 - 2, 3), Vertical(0, t.tabLight, 12, t.tabDark));
  TabArrow(c, t, 6.5f, false);
  return c.Keyed(key);
}

// ---- Small page icons -------------------------------------------------------------

Rgb8Image ClockIcon(const Theme& t, Color key) {
  Canvas c(17, 17, t.page);
  const float cx = 8.5f, cy = 8.5f;
  c.Draw(Move(Circle(cx, cy, 7.4f), 0.6f, 0.8f), Solid(t.iconShadow), 0.4f, 1.5f);
  c.Draw(Circle(cx, cy, 7.5f), Vertical(1, Rgb(96, 104, 126), 16, Rgb(40, 46, 64)));
  c.Draw(Circle(cx, cy, 6.2f), Radial(7, 6, 8, Rgb(255, 255, 255), Rgb(214, 222, 236)));
  // Twelve marks, 30 degrees apart. Every third one starts at radius 4.3 instead of 5.0 and is
  // thicker, which marks the quarters.
  for (int i = 0; i < 12; ++i) {
    const float a = i * kPi / 6;
    const float r0 = i % 3 == 0 ? 4.3f : 5.0f;
    c.Draw(Capsule(cx + r0 * std::cos(a), cy + r0 * std::sin(a), cx + 5.4f * std::cos(a),
                   cy + 5.4f * std::sin(a), i % 3 == 0 ? 0.5f : 0.3f),
           Solid(Rgb(84, 92, 112)));
  }
  // Angles are measured from three o'clock, and y grows downwards, so negative angles lie above
  // the centre. -150 degrees points at the ten and -30 at the two, so the clock shows ten past
  // ten.
  const float hour = -150 * kPi / 180, minute = -30 * kPi / 180;
  c.Draw(Capsule(cx, cy, cx + 3.2f * std::cos(hour), cy + 3.2f * std::sin(hour), 0.65f), Solid(Rgb(28, 32, 44)));
  c.Draw(Capsule(cx, cy, cx + 4.7f * std::cos(minute), cy + 4.7f * std::sin(minute), 0.5f),
         Solid(Rgb(28, 32, 44)));
  c.Draw(Capsule(cx - 1.2f, cy + 1.5f, cx + 2.4f, cy - 3, 0.25f), Solid(Rgb(214, 50, 40)));
  c.Draw(Circle(cx, cy, 0.95f), Solid(Rgb(214, 50, 40)));
  return c.Keyed(key);
}

Rgb8Image ReadmeIcon(const Theme& t, Color key) {
  Canvas c(13, 19, t.page);
  // The sheet leaves out its top right corner: the edge runs from (8.5, 1.5) straight to (11.5,
  // 4.5), and the fold drawn later fills the triangle just inside that cut.
  const Shape sheet = Polygon({{1.5f, 1.5f}, {8.5f, 1.5f}, {11.5f, 4.5f}, {11.5f, 17.5f}, {1.5f, 17.5f}});
  c.Draw(Move(sheet, 1, 1), Solid(t.iconShadow), 0.45f, 1.2f);
  c.Draw(sheet, Vertical(1, Rgb(255, 255, 255), 18, Rgb(232, 238, 248)));
  // Left and right ends of the text lines. Each row but the first gets one more pixel on the right
  // in the loop, so the drawn widths are 4, 7, 6, 7, 4 and 7.
  const float lines[][2] = {{3, 7}, {3, 9}, {3, 8}, {3, 9}, {3, 6}, {3, 9}};
  for (int i = 0; i < 6; ++i) {
    const float y = 5 + 2 * i;
    c.Draw(Box(lines[i][0], y, lines[i][1] + (i == 0 ? 0 : 1), y + 1), Solid(t.sheetLine), 0.85f);
  }
  c.Draw(Polygon({{8.5f, 1.5f}, {8.5f, 4.5f}, {11.5f, 4.5f}}), Solid(Rgb(206, 216, 234)));
  // The outline and the two creases come after the fills and the text lines, because each fill
  // would otherwise cover the inner half of its border.
  c.Draw(Outline(sheet, 0.5f), Solid(Rgb(96, 106, 128)));
  c.Draw(Capsule(8.5f, 1.5f, 8.5f, 4.5f, 0.45f), Solid(Rgb(120, 130, 152)));
  c.Draw(Capsule(8.5f, 4.5f, 11.5f, 4.5f, 0.45f), Solid(Rgb(120, 130, 152)));
  return c.Keyed(key);
}

// An installer: a small program window with a download arrow into it.
Rgb8Image ProgramIcon(const Theme& t, Color key) {
  Canvas c(16, 14, t.page);
  const Shape window = Box(0.5f, 0.5f, 14.5f, 12.5f, 1.5f);
  c.Draw(Move(window, 1, 1), Solid(t.iconShadow), 0.45f, 1.2f);
  // Filled whole in the border colour. The title bar and the body drawn over it are inset by one
  // pixel, and what remains visible of this fill is the border.
  c.Draw(window, Solid(Rgb(58, 72, 104)));
  c.Draw(Box(1.5f, 1.5f, 13.5f, 4), Vertical(1.5f, t.appBar0, 4, t.appBar1));
  c.Draw(Box(1.5f, 4, 13.5f, 11.5f), Vertical(4, Rgb(255, 255, 255), 11.5f, Rgb(226, 234, 246)));
  c.Draw(Box(11, 2.2f, 12.6f, 3.4f), Solid(Rgb(255, 255, 255)), 0.8f);
  c.Draw(Capsule(7.5f, 5, 7.5f, 7.5f, 0.9f), Solid(Rgb(44, 150, 70)));
  c.Draw(Grow(Polygon({{5, 7.4f}, {10, 7.4f}, {7.5f, 10}}), 0.25f), Solid(Rgb(36, 128, 58)));
  c.Draw(Box(3.5f, 10.2f, 11.5f, 11), Solid(Rgb(120, 130, 150)));
  return c.Keyed(key);
}

// Three by five pixel capitals for the wordmark.
const std::map<char, const char*>& PixelGlyphs() {
  // The five literals of a glyph join into one string of 15 characters, which Wordmark reads as
  // row * 3 + col. A row with more or fewer than three characters would shift all the rows after
  // it.
  static const std::map<char, const char*> glyphs = {
      {'C', ".##"
            "#.."
            "#.."
            "#.."
            ".##"},
      {'O', ".#."
            "#.#"
            "#.#"
            "#.#"
            ".#."},
      {'D', "##."
            "#.#"
            "#.#"
            "#.#"
            "##."},
      {'E', "###"
            "#.."
            "##."
            "#.."
            "###"},
  };
  return glyphs;
}

Rgb8Image Wordmark(const Theme& t, Color key) {
  Canvas c(22, 7, t.page);
  c.Draw(Box(0.5f, 0.5f, 21.5f, 6.5f, 3), Vertical(0.5f, t.markTop, 6.5f, t.markBottom));
  c.Draw(Box(3, 0.5f, 19, 1.2f), Solid(Rgb(255, 255, 255)), 0.25f);
  int x = 2;
  // Each letter takes three columns and a gap, so the five start at x = 2, 6, 10, 14 and 18 and
  // the last ends in column 20 of 0 to 21. The lookup with at() throws for a letter without a
  // glyph, so new text needs its letters in PixelGlyphs and a canvas wide enough.
  for (char ch : std::string("CODEC")) {
    const char* g = PixelGlyphs().at(ch);
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (g[row * 3 + col] == '#') c.Plot(x + col, 1 + row, Rgb(255, 255, 255));
    x += 4;
  }
  return c.Keyed(key);
}

// ---- Window buttons ------------------------------------------------------------

Rgb8Image WindowButton(Color top, Color bottom, Color border, Press p, bool close) {
  Canvas c(13, 13, WindowColour());
  const bool pressed = p == Press::Pressed;
  c.Draw(Box(0, 0, 13, 13, 2), Solid(border));
  // Callers pass the lighter colour first for every state. The swap for the pressed state happens
  // here, so swapping them in the caller as well would cancel it.
  c.Draw(Box(1, 1, 12, 12, 1.2f), Vertical(1, pressed ? bottom : top, 12, pressed ? top : bottom));
  // The light edge falls on the top for a raised button and the bottom when pressed.
  c.Draw(Box(2, pressed ? 11 : 1, 11, pressed ? 12 : 2), Solid(Rgb(255, 255, 255)), 0.45f);
  // Moves the mark one pixel right and down while the button is pressed, so it appears to sink
  // with the face.
  const float s = pressed ? 1 : 0;
  if (close) {
    const Shape cross = Union(Capsule(4.5f + s, 4.5f + s, 8.5f + s, 8.5f + s, 0.9f),
                              Capsule(8.5f + s, 4.5f + s, 4.5f + s, 8.5f + s, 0.9f));
    c.Draw(Move(cross, 0, 1), Solid(Rgb(90, 10, 6)), 0.35f);
    c.Draw(cross, Solid(Rgb(255, 255, 255)));
  } else {
    // A light line directly under the dark bar, at y 9 to 10 against 7 to 9, makes the bar look
    // engraved.
    c.Draw(Box(3 + s, 10 + s - 1, 10 + s, 10 + s), Solid(Rgb(255, 255, 255)), 0.55f);
    c.Draw(Box(3 + s, 8 + s - 1, 10 + s, 9 + s), Solid(Rgb(26, 32, 48)));
  }
  return c.Opaque();
}

Rgb8Image MinButton(Press p) {
  switch (p) {
    case Press::Rest: return WindowButton(Rgb(184, 196, 218), Rgb(118, 134, 164), Rgb(66, 78, 104), p, false);
    case Press::Hover: return WindowButton(Rgb(212, 224, 244), Rgb(146, 166, 202), Rgb(74, 90, 124), p, false);
    // Pressed leaves the switch for the return below it, so the function ends in a return for
    // every path. With no default label, compilers can still warn when a new state is added to
    // Press.
    case Press::Pressed: break;
  }
  return WindowButton(Rgb(184, 196, 218), Rgb(110, 126, 156), Rgb(56, 66, 92), p, false);
}

Rgb8Image CloseButton(Press p) {
  switch (p) {
    case Press::Rest: return WindowButton(Rgb(238, 100, 86), Rgb(182, 36, 28), Rgb(118, 22, 16), p, true);
    case Press::Hover: return WindowButton(Rgb(255, 138, 120), Rgb(224, 62, 48), Rgb(140, 30, 22), p, true);
    case Press::Pressed: break;
  }
  return WindowButton(Rgb(236, 96, 82), Rgb(168, 30, 24), Rgb(104, 18, 12), p, true);
}

// ---- Application icon --------------------------------------------------------

IconImage ApplicationIcon() {
  Canvas c(32, 32, Rgb(0, 0, 0));
  const float cx = 14.5f, cy = 14.5f;
  // The hole is cut out of the shape instead of being painted over, so it stays untouched canvas
  // and can become transparent in the icon.
  const Shape disc = Subtract(Circle(cx, cy, 14), Circle(cx, cy, 2.6f));
  // Silver with a faint rainbow that turns twice around the disc, as a
  // pressed surface does under light.
  auto sheen = [=](float x, float y) {
    // Using twice the angle gives two colour cycles around the disc. It also hides the jump of
    // atan2 from pi to -pi: doubled, that is two full turns, and the cosine is the same on both
    // sides. The offsets 2.1 and 4.2 are about a third and two thirds of a turn, which spreads
    // red, green and blue evenly.
    const float a = std::atan2(y - cy, x - cx);
    const Color silver = Mix(Rgb(244, 246, 252), Rgb(156, 164, 184), (x + y) / 58);
    const Color tint = {127.5f + 127.5f * std::cos(2 * a), 127.5f + 127.5f * std::cos(2 * a + 2.1f),
                        127.5f + 127.5f * std::cos(2 * a + 4.2f)};
    return Mix(silver, tint, 0.16f);
  };
  c.Draw(disc, sheen);
  c.Draw(Outline(Circle(cx, cy, 13.5f), 0.55f), Solid(Rgb(104, 112, 134)));
  c.Draw(Outline(Circle(cx, cy, 5.6f), 0.5f), Solid(Rgb(150, 158, 178)));
  c.Draw(Outline(Circle(cx, cy, 3.0f), 0.5f), Solid(Rgb(120, 128, 148)));
  c.Draw(Outline(Circle(cx, cy, 9.5f), 0.35f), Solid(Rgb(255, 255, 255)), 0.45f);
  // The play badge over the lower right of the disc.
  const float bx = 22.5f, by = 22.5f;
  // The white disc goes under the blue one and stands out 1.2 pixels around it as a ring that
  // separates the badge from the disc. With a radius of 9.3 around 22.5 it ends at 31.8, just
  // inside the 32 pixels.
  c.Draw(Circle(bx, by, 9.3f), Solid(Rgb(255, 255, 255)));
  c.Draw(Circle(bx, by, 8.1f), Linear(bx - 6, by - 7, Rgb(86, 170, 255), bx + 5, by + 8, Rgb(10, 64, 186)));
  c.Draw(Grow(Polygon({{bx - 2.6f, by - 3.9f}, {bx - 2.6f, by + 3.9f}, {bx + 4.1f, by}}), 0.6f),
         Solid(Rgb(255, 255, 255)));
  IconImage icon;
  icon.colour = c.Unblended(icon.transparent);
  return icon;
}

// ---- Demo banner: "The Long Voyage" --------------------------------------------

// Strokes of a geometric sans capital, in units of the cap height.
struct Glyph {
  // Multiplied by the letter size to get the advance, before tracking is added.
  float width;
  // Each inner list is one pen stroke through its points. y runs from 0 at the top of the capital
  // to 1 at its foot.
  std::vector<std::vector<std::pair<float, float>>> lines;
  bool ring = false;    // O
  bool hooked = false;  // G
};

const std::map<char, Glyph>& StrokeGlyphs() {
  // The entries fill Glyph by position, so a new member belongs at the end of the struct. O has no
  // strokes and relies on ring. G has its bar as a stroke and gets the rest from hooked.
  static const std::map<char, Glyph> glyphs = {
      {'T', {0.62f, {{{0, 0}, {0.62f, 0}}, {{0.31f, 0}, {0.31f, 1}}}}},
      {'H', {0.66f, {{{0, 0}, {0, 1}}, {{0.66f, 0}, {0.66f, 1}}, {{0, 0.5f}, {0.66f, 0.5f}}}}},
      {'E', {0.52f, {{{0.52f, 0}, {0, 0}, {0, 1}, {0.52f, 1}}, {{0, 0.5f}, {0.44f, 0.5f}}}}},
      {'L', {0.48f, {{{0, 0}, {0, 1}, {0.48f, 1}}}}},
      {'N', {0.68f, {{{0, 1}, {0, 0}, {0.68f, 1}, {0.68f, 0}}}}},
      {'V', {0.7f, {{{0, 0}, {0.35f, 1}, {0.7f, 0}}}}},
      {'Y', {0.66f, {{{0, 0}, {0.33f, 0.52f}, {0.66f, 0}}, {{0.33f, 0.52f}, {0.33f, 1}}}}},
      {'A', {0.74f, {{{0, 1}, {0.37f, 0}, {0.74f, 1}}, {{0.15f, 0.62f}, {0.59f, 0.62f}}}}},
      {'O', {1.0f, {}, true}},
      {'G', {1.0f, {{{0.56f, 0.5f}, {1.0f, 0.5f}}}, false, true}},
  };
  return glyphs;
}

// Width of one line from the first letter's left edge to the last one's right edge. Tracking is
// added after each character and the last one is taken off again. VOYAGE at size 42 and tracking
// 11 has widths summing to 4.62, so 194.04 plus 5 * 11 gives 249.04. The space width 0.34 must
// match the one in TextShape, or centred text shifts.
float TextWidth(const std::string& text, float size, float tracking) {
  float w = 0;
  for (char ch : text) w += (ch == ' ' ? 0.34f : StrokeGlyphs().at(ch).width) * size + tracking;
  return w - tracking;
}

// Builds the whole line as one shape, so the title can be drawn first as a glow and then as
// letters. The strokes are centred on the glyph coordinates, so the ink reaches half beyond the
// box that TextWidth measures. Like TextWidth, it throws for a character that is neither a space
// nor in StrokeGlyphs.
Shape TextShape(const std::string& text, float left, float top, float size, float tracking, float half) {
  Shape all = Box(-10, -10, -9, -9);  // off-canvas seed for the union
  float x = left;
  for (char ch : text) {
    if (ch == ' ') {
      x += 0.34f * size + tracking;
      continue;
    }
    const Glyph& g = StrokeGlyphs().at(ch);
    auto P = [&](std::pair<float, float> p) { return std::make_pair(x + p.first * size, top + p.second * size); };
    for (const auto& line : g.lines)
      for (size_t i = 1; i < line.size(); ++i) {
        const auto a = P(line[i - 1]), b = P(line[i]);
        all = Union(all, Capsule(a.first, a.second, b.first, b.second, half));
      }
    // Radius and centre of the round letters. Two radii equal the full size, which is why O and G
    // have a width of 1.0 in the table.
    const float r = 0.5f * size, cx = x + r, cy = top + r;
    if (g.ring) all = Union(all, Arc(cx, cy, r, 0, 2 * kPi, half));
    // The arc begins at angle 0, the right-hand point where the bar of the G ends, and stops at
    // 1.78 pi. The remaining 0.22 pi, about 40 degrees, is the letter's opening.
    if (g.hooked) all = Union(all, Arc(cx, cy, r, 0, 1.78f * kPi, half));
    x += g.width * size + tracking;
  }
  return all;
}

// Looks up the sky colour for a height by mixing the two stops around it. At y = 200 that is (200
// - 150) / (250 - 150) = 0.5, halfway between the second and third colours. The stops must rise
// strictly, since their distance is the divisor.
Color SkyAt(float y) {
  struct Stop {
    float y;
    Color c;
  };
  static const Stop stops[] = {{0, Rgb(10, 14, 40)},      {150, Rgb(32, 32, 86)},
                               {250, Rgb(104, 58, 116)},  {330, Rgb(214, 106, 96)},
                               {385, Rgb(250, 168, 104)}, {400, Rgb(255, 204, 128)}};
  for (size_t i = 1; i < sizeof(stops) / sizeof(stops[0]); ++i)
    if (y <= stops[i].y) return Mix(stops[i - 1].c, stops[i].c, (y - stops[i - 1].y) / (stops[i].y - stops[i - 1].y));
  // Reached for y below the last stop, which happens because Banner paints the sky one row past
  // the horizon at 400. The index names the last of the six stops and has to follow the table if
  // it grows.
  return stops[5].c;
}

Rgb8Image Banner() {
  const int w = 420, h = 610;
  const float horizon = 400, sunX = 262;
  Canvas c(w, h, Rgb(0, 0, 0));
  // A fixed seed makes the banner come out the same on each run. All the random details draw from
  // this one sequence, so adding, removing or moving a call changes everything drawn after it.
  Random rnd(20240611);

  c.Draw(Box(0, 0, w, horizon + 1), [](float, float y) { return SkyAt(y); });
  for (int i = 0; i < 170; ++i) {
    const float x = rnd.Between(0, w), y = rnd.Between(0, 260), r = rnd.Between(0.45f, 1.2f);
    // Stars grow fainter towards the horizon: full strength at the top, half at y = 140 and about
    // 0.07 at the lowest possible 260, so none stands out against the bright part of the sky.
    const float fade = 1 - y / 280;
    c.Draw(Circle(x, y, r), Solid(Rgb(255, 248, 232)), fade * rnd.Between(0.45f, 1.f));
  }
  for (int i = 0; i < 4; ++i) {  // a few brighter stars with a glint
    const float x = rnd.Between(20, w - 20), y = rnd.Between(140, 230);
    c.Draw(Circle(x, y, 2), Solid(Rgb(255, 250, 236)), 0.3f, 5);
    c.Draw(Capsule(x - 5, y, x + 5, y, 0.35f), Solid(Rgb(255, 250, 236)), 0.7f);
    c.Draw(Capsule(x, y - 5, x, y + 5, 0.35f), Solid(Rgb(255, 250, 236)), 0.7f);
    c.Draw(Circle(x, y, 1.1f), Solid(Rgb(255, 255, 255)));
  }
  // The sun's glow, then long thin clouds lit from below.
  for (int i = 0; i < 4; ++i)
    c.Draw(Circle(sunX, horizon, 30 + 40 * i), Solid(Rgb(255, 176, 110)), 0.16f, 90);
  for (int i = 0; i < 16; ++i) {
    const float y = rnd.Between(290, 378), x = rnd.Between(-40, w + 40), len = rnd.Between(50, 150);
    // How far the cloud has moved from dusky purple to orange. Clouds near the sun's height are
    // the brightest: about 0.09 at y = 290 and 0.89 at 378.
    const float lit = (y - 280) / 110;
    c.Draw(Ellipse(x, y, len, rnd.Between(1.6f, 3.6f)),
           Solid(Mix(Rgb(132, 64, 104), Rgb(255, 176, 128), lit)), 0.55f, 4);
  }
  const Shape sky = Box(0, 0, w, horizon);
  // The disc is centred on the horizon and clipped to the sky, so just its upper half shows. The
  // glow circles are not clipped, but the sea is painted afterwards and covers their lower halves.
  c.Draw(Intersect(Circle(sunX, horizon, 36), sky), Radial(sunX, horizon - 8, 40, Rgb(255, 246, 206), Rgb(255, 196, 116)));

  // The sea, darker towards the viewer, with rows of ripples that spread out.
  c.Draw(Box(0, horizon, w, h), Vertical(horizon, Rgb(170, 92, 104), h, Rgb(12, 16, 42)));
  // The gap between rows grows by 5.5 percent each time, which gives the water its perspective:
  // rows at 402, 404, 406.11, 408.34 and so on, close together at the horizon and wide apart in
  // front.
  for (float y = horizon + 2, step = 2; y < h; y += step, step *= 1.055f) {
    // Runs from 0 at the horizon to 1 at the bottom edge. It makes the dashes up to three times as
    // long, thicker and fainter as they come nearer.
    const float depth = (y - horizon) / (h - horizon);
    const int dashes = 26;
    for (int i = 0; i < dashes; ++i) {
      const float x = rnd.Between(-20, w + 20), len = rnd.Between(6, 30) * (1 + depth * 2);
      const bool light = rnd.Next() < 0.5f;
      c.Draw(Capsule(x - len, y, x + len, y, 0.5f + depth * 0.8f),
             Solid(light ? Rgb(236, 150, 130) : Rgb(8, 10, 30)), (light ? 0.22f : 0.35f) * (1 - depth * 0.5f));
    }
    // The sun's path on the water.
    const float spread = 8 + (y - horizon) * 0.42f;
    // The glitter widens with the distance from the horizon. At y = 500 spread is 8 + 42 = 50, so
    // the dashes are centred within 40 pixels of the sun's x and reach 9 to 27 pixels to each
    // side.
    for (int i = 0; i < 3; ++i) {
      const float x = sunX + rnd.Between(-spread, spread) * 0.8f, len = rnd.Between(0.3f, 0.9f) * spread * 0.6f;
      c.Draw(Capsule(x - len, y, x + len, y, 0.6f + depth), Solid(Rgb(255, 214, 150)), 0.85f * (1 - depth * 0.8f));
    }
  }
  c.Draw(Box(0, horizon - 0.5f, w, horizon + 1), Solid(Rgb(255, 210, 150)), 0.5f);

  // The boat, a silhouette against the sun's path.
  const Color ink = Rgb(22, 16, 34);
  // Reference point for the boat. Hull, mast, sails, flag and reflection are all given as offsets
  // from it, so changing these two numbers moves the whole boat.
  const float bx = 236, by = 440;
  for (int i = 0; i < 7; ++i) {  // its broken reflection
    const float y = by + 6 + i * 3.2f, len = rnd.Between(10, 22);
    c.Draw(Capsule(bx - len + rnd.Between(-4, 4), y, bx + len + rnd.Between(-4, 4), y, 1.1f), Solid(ink),
           0.5f - i * 0.05f);
  }
  const Shape hull = Polygon({{bx - 26, by - 5}, {bx + 25, by - 6}, {bx + 18, by + 4}, {bx - 18, by + 4}});
  const Shape mast = Capsule(bx + 1, by - 5, bx + 1, by - 60, 1.1f);
  // The mainsail starts at bx + 3 and the jib ends at bx - 1, while the mast covers about bx - 0.1
  // to bx + 2.1. The slits of 0.9 pixel keep the sails apart from the mast in a picture of a
  // single colour.
  const Shape mainsail = Polygon({{bx + 3, by - 58}, {bx + 3, by - 9}, {bx + 24, by - 9}});
  const Shape jib = Polygon({{bx - 1, by - 54}, {bx - 1, by - 10}, {bx - 21, by - 10}});
  const Shape flag = Polygon({{bx + 1, by - 64}, {bx + 9, by - 61.5f}, {bx + 1, by - 59}});
  // The parts are joined before drawing so that the ink goes on once. Drawn one by one, the soft
  // edges would build up where the parts overlap.
  c.Draw(Union(Union(hull, mast), Union(Union(mainsail, jib), flag)), Solid(ink));

  // Title, with a warm glow behind the letters.
  const Color cream = Rgb(252, 238, 212);
  const float size1 = 42, size2 = 42, track = 11, half = 2.9f;
  // Measured with the same size and tracking as the shapes below, so both lines are centred: about
  // 299.6 wide and starting at 60.2 for the first, 249.04 and 85.48 for the second.
  const float w1 = TextWidth("THE LONG", size1, track), w2 = TextWidth("VOYAGE", size2, track);
  const Shape title = Union(TextShape("THE LONG", (w - w1) / 2, 52, size1, track, half),
                            TextShape("VOYAGE", (w - w2) / 2, 112, size2, track, half));
  c.Draw(title, Solid(Rgb(255, 170, 110)), 0.35f, 14);
  c.Draw(title, Solid(cream));
  c.Draw(Box(w / 2 - 60, 172, w / 2 + 60, 173), Solid(cream), 0.6f);
  c.Draw(Circle(w / 2, 172.5f, 2.2f), Solid(cream));

  // Billing block: rows of fine print that read as credits at half size.
  for (int row = 0; row < 4; ++row) {
    // Half the width of the row: 150 for the first, then 118, 106 and 94, so the block narrows
    // downwards.
    const float y = 556 + row * 9, half2 = row == 0 ? 150 : 130 - row * 12;
    float x = w / 2 - half2;
    while (x < w / 2 + half2) {
      const float len = rnd.Between(6, 22);
      // The min cuts the last bar at the row's right end, which keeps the block symmetrical
      // whatever lengths were drawn.
      c.Draw(Box(x, y, std::min(x + len, w / 2 + half2), y + (row == 0 ? 3.f : 2.2f)),
             Solid(Rgb(200, 196, 214)), 0.55f);
      x += len + rnd.Between(3, 6);
    }
  }
  // Vignette.
  c.Shade([&](float x, float y, Color cur) {
    // Distance from a point slightly above the middle, scaled by the picture's size. Nothing
    // darkens up to 0.55. The middle of a side edge lies at about 0.81 and gets (0.81 - 0.55) *
    // 1.3, roughly a third, while the corners would exceed 0.6 and are capped there. The shading
    // works on the colours already painted, so it has to come last.
    const float dx = (x - w / 2) / (w * 0.62f), dy = (y - h * 0.48f) / (h * 0.62f);
    const float v = std::max(0.f, std::hypot(dx, dy) - 0.55f);
    return Mix(cur, Rgb(0, 0, 8), std::min(0.6f, v * 1.3f));
  });
  return c.Opaque();
}

// ---- Demo skin ------------------------------------------------------------------

IconImage MaskedIcon(const Canvas& c) {
  IconImage icon;
  icon.colour = c.Unblended(icon.transparent);
  return icon;
}

// Runs PlayIcon for its canvas and drops the keyed image it returns. The one pixel canvas is just
// something to assign to and is replaced by the real one.
Canvas PlayIconCanvas(const Theme& t, bool hover) {
  Canvas c(1, 1, Rgb(0, 0, 0));
  PlayIcon(t, hover, &c);
  return c;
}

// The skin's settings file. Every picture named here has to be written under the same name by
// RenderAllFiles into the skin's folder, so rename them in both places.
const char* const kBlueSkin =
    "[MainForm]\r\n"
    "Color=$00F0E0D0\r\n"
    "TitleFont=$00A04010\r\n"
    "FontOver=$00C05A00\r\n"
    "MainBar=bar.jpg\r\n"
    "PlayImage=button.bmp\r\n"
    "PlayImageOver=button_hot.bmp\r\n"
    "PlayImageClick=button_down.bmp\r\n"
    "MovDescrUp1Image=descr_top.bmp\r\n"
    "MovDescrUp2Image=descr_low.bmp\r\n"
    "MovDescrDownImage=descr_close.bmp\r\n"
    "[Icons]\r\n"
    "PlayIcon=play.ico\r\n"
    "PlayIconOver=play_hot.ico\r\n"
    "ExitIcon=exit.bmp\r\n"
    "ExitIconOver=exit_hot.bmp\r\n"
    "ReadMe=readme.bmp\r\n"
    "Prog1Icon=setup.bmp\r\n"
    "Prog2Icon=codec.bmp\r\n";

}  // namespace

// The one source for the design's background. The design theme takes both page and face from it,
// and the window buttons are painted on it.
Color WindowColour() { return Rgb(224, 223, 228); }

std::vector<DesignPicture> RenderDesignPictures() {
  const Theme t = DesignTheme();
  // The clock's key differs from the window colour by a single step of blue, 227 against 228, so
  // the background and the key remain two distinct colours although they look alike.
  const Color clockKey = Rgb(224, 223, 227), readmeKey = Rgb(128, 255, 255);
  auto jpeg = [](const char* n, Rgb8Image i) { return DesignPicture{n, true, false, {}, std::move(i)}; };
  auto bmp = [](const char* n, Rgb8Image i) { return DesignPicture{n, false, false, {}, std::move(i)}; };
  // Records the key next to the image. It must be the key the painter used, so a picture that
  // takes its key as a parameter gets the same constant twice in the list below.
  auto keyed = [](const char* n, Color key, Rgb8Image i) { return DesignPicture{n, false, true, key, std::move(i)}; };
  // The numbering of the names differs between groups: ImgPlay2 is the rest state and ImgPlay0 the
  // pressed one, whereas ImgPlayIcon0 and ImgExitIcon0 are the rest icons.
  return {
      jpeg("ImgBar", TitleStrip(t)),
      jpeg("ImgPlay2", MenuButton(t, Press::Rest)),
      jpeg("ImgPlay1", MenuButton(t, Press::Hover)),
      jpeg("ImgPlay0", MenuButton(t, Press::Pressed)),
      keyed("ImgPlayIcon0", kCyan, PlayIcon(t, false)),
      keyed("ImgPlayIcon1", kCyan, PlayIcon(t, true)),
      keyed("ImgExitIcon0", kCyan, ExitIcon(t, false)),
      keyed("ImgExitIcon1", kCyan, ExitIcon(t, true)),
      keyed("ImgDescrTop", kCyan, TabTop(t, kCyan)),
      keyed("ImgDescrLow", kCyan, TabLow(t, kCyan)),
      keyed("ImgDescrLowDown", kCyan, TabClose(t, kCyan)),
      keyed("ImgClock", clockKey, ClockIcon(t, clockKey)),
      keyed("ImgReadme", readmeKey, ReadmeIcon(t, readmeKey)),
      keyed("ImgPr1", kCyan, ProgramIcon(t, kCyan)),
      keyed("ImgPr2", kCyan, Wordmark(t, kCyan)),
      bmp("ImgMin", MinButton(Press::Rest)),
      bmp("ImgMinOver", MinButton(Press::Hover)),
      bmp("ImgMinCl", MinButton(Press::Pressed)),
      bmp("ImgClose", CloseButton(Press::Rest)),
      bmp("ImgCloseOver", CloseButton(Press::Hover)),
      bmp("ImgCloseCl", CloseButton(Press::Pressed)),
  };
}

// Returns paths and encoded contents and writes nothing to disk itself. The paths are relative, so
// the caller decides which folder they belong to.
std::vector<OutputFile> RenderAllFiles() {
  std::vector<OutputFile> files;
  // The jpeg flag picks both the extension and the encoder, so the two cannot disagree. The key
  // colour is not passed to the encoder; in the bitmap it is present just as ordinary pixels.
  for (const DesignPicture& p : RenderDesignPictures())
    files.push_back({"assets/design/" + p.component + (p.jpeg ? ".jpg" : ".bmp"),
                     p.jpeg ? EncodeJpeg(p.image, kJpegQuality) : EncodeBmp24(p.image)});
  files.push_back({"assets/icon/Trelvan_Mirovex_Autorun.ico", EncodeIco(ApplicationIcon(), {8, 24})});
  files.push_back({"demo/disc/banner.jpg", EncodeJpeg(Banner(), kJpegQuality)});

  const Theme b = BlueTheme();
  const std::string skin = "demo/disc/Skins/Blue/";
  files.push_back({skin + "blue.ini", kBlueSkin});
  files.push_back({skin + "bar.jpg", EncodeJpeg(TitleStrip(b), kJpegQuality)});
  // The size is passed for all three states, because the defaults of MenuButton are the smaller
  // design size.
  files.push_back({skin + "button.bmp", EncodeBmp24(MenuButton(b, Press::Rest, 105, 49))});
  files.push_back({skin + "button_hot.bmp", EncodeBmp24(MenuButton(b, Press::Hover, 105, 49))});
  files.push_back({skin + "button_down.bmp", EncodeBmp24(MenuButton(b, Press::Pressed, 105, 49))});
  files.push_back({skin + "descr_top.bmp", EncodeBmp24(TabTop(b, kCyan))});
  files.push_back({skin + "descr_low.bmp", EncodeBmp24(TabLow(b, kCyan))});
  files.push_back({skin + "descr_close.bmp", EncodeBmp24(TabClose(b, kCyan))});
  // The play icons go out as icon files with a mask, so they need the canvas before keying. The
  // exit icons below are plain bitmaps and use the keyed image as it is.
  files.push_back({skin + "play.ico", EncodeIco(MaskedIcon(PlayIconCanvas(b, false)), {24})});
  files.push_back({skin + "play_hot.ico", EncodeIco(MaskedIcon(PlayIconCanvas(b, true)), {24})});
  files.push_back({skin + "exit.bmp", EncodeBmp24(ExitIcon(b, false))});
  files.push_back({skin + "exit_hot.bmp", EncodeBmp24(ExitIcon(b, true))});
  // In the skin this picture is keyed with kCyan like its neighbours, not with the separate
  // readmeKey of the design set.
  files.push_back({skin + "readme.bmp", EncodeBmp24(ReadmeIcon(b, kCyan))});
  files.push_back({skin + "setup.bmp", EncodeBmp24(ProgramIcon(b, kCyan))});
  files.push_back({skin + "codec.bmp", EncodeBmp24(Wordmark(b, kCyan))});
  return files;
}

}  // namespace artgen
