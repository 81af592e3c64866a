/*
 * Shapes are closures that return a signed distance and paints are closures that return a colour;
 * drawing evaluates both at pixel centres. Canvas::Draw turns distance into coverage and hands it
 * to Blend, which updates a pixel's colour and its accumulated coverage together. Finished pixels
 * leave through Opaque, Keyed or Unblended, and the last two read that coverage to tell drawn
 * pixels from background. Combined shapes copy the distance functions they build on, so their
 * inputs need not outlive them.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace artgen {
namespace {

constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

uint8_t To8(float v) { return static_cast<uint8_t>(std::lround(std::min(255.f, std::max(0.f, v)))); }

// Below this a pixel counts as untouched: an edge that only grazes a pixel
// would otherwise turn a whole row of background into near-key colours.
constexpr float kKeyThreshold = 0.02f;

}  // namespace

Color Rgb(int r, int g, int b) {
  return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)};
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

bool SameRgb8(Color a, Color b) {
  return To8(a.r) == To8(b.r) && To8(a.g) == To8(b.g) && To8(a.b) == To8(b.b);
}

Shape Circle(float cx, float cy, float r) {
  return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r,
          cy + r};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  // The normalised distance is zero on the edge but not in pixels, and scaling by the smaller
  // radius brings it close. With radii 10 and 5, a point one pixel past the long end gives (1.1 -
  // 1) * 5 = 0.5, so the edge is softer there.
  const float scale = std::min(rx, ry);
  return {[=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.f) * scale; },
          cx - rx, cy - ry, cx + rx, cy + ry};
}

Shape Box(float x0, float y0, float x1, float y1, float radius) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // The radius comes off the half extents here and off the distance below, so rounding the corners
  // keeps the outer size. A 10 x 10 box with radius 2 has hx = 3, and its centre gets -3 - 2 = -5.
  const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
  return {[=](float x, float y) {
            const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
            return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) -
                   radius;
          },
          x0, y0, x1, y1};
}

Shape Capsule(float ax, float ay, float bx, float by, float halfWidth) {
  return {[=](float x, float y) {
            const float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
            const float len2 = ex * ex + ey * ey;
            // Clamping to the segment makes the ends round, and a zero-length segment becomes a
            // disc instead of dividing by zero.
            const float t = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0.f;
            return std::hypot(wx - ex * t, wy - ey * t) - halfWidth;
          },
          std::min(ax, bx) - halfWidth, std::min(ay, by) - halfWidth, std::max(ax, bx) + halfWidth,
          std::max(ay, by) + halfWidth};
}

// Needs at least one point, because the bounds start from pts[0].
Shape Polygon(std::vector<std::pair<float, float>> pts) {
  float x0 = pts[0].first, y0 = pts[0].second, x1 = x0, y1 = y0;
  for (const auto& p : pts) {
    x0 = std::min(x0, p.first);
    y0 = std::min(y0, p.second);
    x1 = std::max(x1, p.first);
    y1 = std::max(y1, p.second);
  }
  return {[pts](float x, float y) {
            float best = 1e30f;
            bool inside = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
              const float vix = pts[i].first, viy = pts[i].second;
              const float ex = pts[j].first - vix, ey = pts[j].second - viy;
              const float wx = x - vix, wy = y - viy;
              const float len2 = ex * ex + ey * ey;
              const float t = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0.f;
              best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
              // An edge that crosses this row on one side of the point flips inside (the even-odd
              // rule), so overlapping parts become holes. One end is compared inclusively and the
              // other exclusively, so an outline passing through a vertex on the row is counted
              // once.
              const bool c1 = y >= viy, c2 = y < pts[j].second, c3 = ex * wy > ey * wx;
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
            }
            return inside ? -best : best;
          },
          x0, y0, x1, y1};
}

Shape Arc(float cx, float cy, float r, float a0, float a1, float halfWidth) {
  const float span = a1 - a0;
  const float ax = cx + r * std::cos(a0), ay = cy + r * std::sin(a0);
  const float bx = cx + r * std::cos(a1), by = cy + r * std::sin(a1);
  return {[=](float x, float y) {
            float rel = std::atan2(y - cy, x - cx) - a0;
            // The double fmod brings the angle into one turn starting at a0. With a0 = 1.5 pi and
            // a point at angle 0, -1.5 pi becomes 0.5 pi. a1 must not be below a0, or only the
            // round ends remain.
            rel = std::fmod(std::fmod(rel, 2 * kPi) + 2 * kPi, 2 * kPi);
            float d = std::min(std::hypot(x - ax, y - ay), std::hypot(x - bx, y - by));
            if (rel <= span) d = std::min(d, std::fabs(std::hypot(x - cx, y - cy) - r));
            return d - halfWidth;
          },
          cx - r - halfWidth, cy - r - halfWidth, cx + r + halfWidth, cy + r + halfWidth};
}

Shape Outline(Shape s, float halfWidth) {
  auto d = s.distance;
  return {[=](float x, float y) { return std::fabs(d(x, y)) - halfWidth; }, s.x0 - halfWidth,
          s.y0 - halfWidth, s.x1 + halfWidth, s.y1 + halfWidth};
}

Shape Grow(Shape s, float by) {
  auto d = s.distance;
  const float m = std::max(by, 0.f);
  return {[=](float x, float y) { return d(x, y) - by; }, s.x0 - m, s.y0 - m, s.x1 + m, s.y1 + m};
}

Shape Move(Shape s, float dx, float dy) {
  auto d = s.distance;
  return {[=](float x, float y) { return d(x - dx, y - dy); }, s.x0 + dx, s.y0 + dy, s.x1 + dx,
          s.y1 + dy};
}

Shape Union(Shape a, Shape b) {
  auto da = a.distance, db = b.distance;
  return {[=](float x, float y) { return std::min(da(x, y), db(x, y)); }, std::min(a.x0, b.x0),
          std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Shape Intersect(Shape a, Shape b) {
  auto da = a.distance, db = b.distance;
  return {[=](float x, float y) { return std::max(da(x, y), db(x, y)); }, std::max(a.x0, b.x0),
          std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Shape Subtract(Shape a, Shape cut) {
  auto da = a.distance, dc = cut.distance;
  // Negating the cut's distance swaps its inside and outside. Cutting never enlarges a, so its
  // bounds still hold.
  return {[=](float x, float y) { return std::max(da(x, y), -dc(x, y)); }, a.x0, a.y0, a.x1, a.y1};
}

Paint Solid(Color c) {
  return [=](float, float) { return c; };
}

// Projects the point onto the line between the two ends, which must differ because len2 is the
// divisor. Past either end the colour stays that of the end.
Paint Linear(float x0, float y0, Color c0, float x1, float y1, Color c1) {
  const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  return [=](float x, float y) { return Mix(c0, c1, Clamp01(((x - x0) * dx + (y - y0) * dy) / len2)); };
}

Paint Vertical(float y0, Color c0, float y1, Color c1) { return Linear(0, y0, c0, 0, y1, c1); }

Paint Radial(float cx, float cy, float r, Color inner, Color outer) {
  return [=](float x, float y) { return Mix(inner, outer, Clamp01(std::hypot(x - cx, y - cy) / r)); };
}

std::array<uint8_t, 3> Rgb8Image::At(int x, int y) const {
  const size_t i = (static_cast<size_t>(y) * width + x) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

Canvas::Canvas(int width, int height, Color background)
    : w_(width), h_(height), background_(background),
      px_(static_cast<size_t>(width) * height, background),
      cover_(static_cast<size_t>(width) * height, 0.f) {}

void Canvas::Blend(int x, int y, Color c, float a) {
  if (a <= 0) return;
  const size_t i = Index(x, y);
  px_[i] = Mix(px_[i], c, a);
  // The background's remaining share is 1 - coverage: two layers at 0.5 leave 0.25 and give 0.75.
  // Unblended relies on this.
  cover_[i] = cover_[i] + a * (1 - cover_[i]);
}

void Canvas::Draw(const Shape& s, const Paint& p, float opacity, float softness) {
  // The ramp reaches softness / 2 beyond the edge, so this margin keeps it inside the visited
  // rectangle, which is then clipped to the canvas.
  const float margin = softness + 1;
  const int xa = std::max(0, static_cast<int>(std::floor(s.x0 - margin)));
  const int ya = std::max(0, static_cast<int>(std::floor(s.y0 - margin)));
  const int xb = std::min(w_ - 1, static_cast<int>(std::ceil(s.x1 + margin)));
  const int yb = std::min(h_ - 1, static_cast<int>(std::ceil(s.y1 + margin)));
  for (int y = ya; y <= yb; ++y) {
    for (int x = xa; x <= xb; ++x) {
      const float cx = x + 0.5f, cy = y + 0.5f;
      // A centre exactly on the edge gets 0.5. With softness 4, coverage falls from 1 two pixels
      // inside to 0 two pixels outside.
      const float cov = Clamp01(0.5f - s.distance(cx, cy) / softness);
      if (cov > 0) Blend(x, y, p(cx, cy), cov * opacity);
    }
  }
}

void Canvas::Plot(int x, int y, Color c, float opacity) {
  if (x >= 0 && y >= 0 && x < w_ && y < h_) Blend(x, y, c, opacity);
}

void Canvas::Shade(const std::function<Color(float x, float y, Color current)>& f) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) px_[Index(x, y)] = f(x + 0.5f, y + 0.5f, px_[Index(x, y)]);
}

Rgb8Image Canvas::Opaque() const {
  Rgb8Image out{w_, h_, {}};
  out.rgb.reserve(px_.size() * 3);
  for (const Color& c : px_) {
    out.rgb.push_back(To8(c.r));
    out.rgb.push_back(To8(c.g));
    out.rgb.push_back(To8(c.b));
  }
  return out;
}

Rgb8Image Canvas::Keyed(Color key) const {
  if (cover_[Index(0, h_ - 1)] >= kKeyThreshold)
    throw std::logic_error("the bottom-left pixel must stay transparent");
  Rgb8Image out = Opaque();
  const uint8_t k[3] = {To8(key.r), To8(key.g), To8(key.b)};
  for (size_t i = 0; i < px_.size(); ++i) {
    uint8_t* p = &out.rgb[i * 3];
    if (cover_[i] < kKeyThreshold) {
      std::copy(k, k + 3, p);
    } else if (p[0] == k[0] && p[1] == k[1] && p[2] == k[2]) {
      // Blue moves down one step, or from 0 up to 1 since it cannot go lower: a drawn 0, 255, 255
      // becomes 0, 255, 254.
      p[2] = p[2] > 0 ? p[2] - 1 : 1;
    }
  }
  return out;
}

Rgb8Image Canvas::Unblended(std::vector<bool>& transparent) const {
  Rgb8Image out{w_, h_, std::vector<uint8_t>(px_.size() * 3, 0)};
  transparent.assign(px_.size(), true);
  for (size_t i = 0; i < px_.size(); ++i) {
    const float a = cover_[i];
    if (a < 0.5f) continue;
    transparent[i] = false;
    const Color& c = px_[i];
    // Undoes the blend c * a + background * (1 - a). With a = 0.5, background 200 and a stored
    // 150, the result is (150 - 100) / 0.5 = 100.
    out.rgb[i * 3] = To8((c.r - background_.r * (1 - a)) / a);
    out.rgb[i * 3 + 1] = To8((c.g - background_.g * (1 - a)) / a);
    out.rgb[i * 3 + 2] = To8((c.b - background_.b * (1 - a)) / a);
  }
  return out;
}

// The seed must not be zero, because shifts and xors would leave the state at zero for good.
float Random::Next() {
  // xorshift32: tiny, and the same sequence on every compiler.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and does not
  // round up to 1.
  return static_cast<float>(state_ >> 8) / 16777216.f;
}

}  // namespace artgen
