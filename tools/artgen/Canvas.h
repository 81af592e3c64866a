// A small floating-point raster with anti-aliased shape drawing. Shapes are
// signed distance functions (negative inside), so one pixel's coverage is
// simply how far its centre lies inside the edge, which gives clean edges on
// pictures as small as 13 x 13 without supersampling.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace artgen {

struct Color {
  float r = 0, g = 0, b = 0;
};

Color Rgb(int r, int g, int b);
Color Mix(Color a, Color b, float t);  // t = 0 gives a
bool SameRgb8(Color a, Color b);       // equal once rounded to 8 bits

struct Shape {
  std::function<float(float x, float y)> distance;
  float x0, y0, x1, y1;  // bounds outside which the shape never covers a pixel
};

Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape Box(float x0, float y0, float x1, float y1, float radius = 0);
Shape Capsule(float ax, float ay, float bx, float by, float halfWidth);
Shape Polygon(std::vector<std::pair<float, float>> points);
// An arc of the circle (cx, cy, r) from angle a0 to a1 (radians, clockwise on
// screen since y grows downwards), stroked with round ends.
Shape Arc(float cx, float cy, float r, float a0, float a1, float halfWidth);
Shape Outline(Shape s, float halfWidth);
Shape Grow(Shape s, float by);  // negative shrinks
Shape Move(Shape s, float dx, float dy);
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape cut);

using Paint = std::function<Color(float x, float y)>;
Paint Solid(Color c);
Paint Linear(float x0, float y0, Color c0, float x1, float y1, Color c1);
Paint Vertical(float y0, Color c0, float y1, Color c1);
Paint Radial(float cx, float cy, float r, Color inner, Color outer);

// 8-bit RGB, rows top-down, 3 bytes per pixel.
struct Rgb8Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  std::array<uint8_t, 3> At(int x, int y) const;
  bool operator==(const Rgb8Image& o) const {
    return width == o.width && height == o.height && rgb == o.rgb;
  }
};

class Canvas {
 public:
  Canvas(int width, int height, Color background);

  int Width() const { return w_; }
  int Height() const { return h_; }

  // softness > 1 widens the edge ramp to that many pixels (glows, shadows).
  void Draw(const Shape& s, const Paint& p, float opacity = 1.f, float softness = 1.f);
  void Plot(int x, int y, Color c, float opacity = 1.f);
  // Recolours every pixel in place (vignettes, grading); coverage is kept.
  void Shade(const std::function<Color(float x, float y, Color current)>& f);

  Color Get(int x, int y) const { return px_[Index(x, y)]; }
  float Coverage(int x, int y) const { return cover_[Index(x, y)]; }

  Rgb8Image Opaque() const;
  // Every pixel nothing was drawn on becomes the key colour; drawn pixels keep
  // the colour they have, which at the edges is a blend towards the canvas
  // background, never towards the key (that would leave a fringe of the key
  // colour around the picture once it is keyed out). A drawn pixel that
  // happens to round to the key is moved one step away so it stays visible.
  // Throws when the bottom-left pixel is drawn on, since that pixel names the
  // transparent colour.
  Rgb8Image Keyed(Color key) const;
  // For icons with a one-bit mask: pixels at least half covered are opaque
  // and get the colour of what was drawn, without the background mixed in.
  Rgb8Image Unblended(std::vector<bool>& transparent) const;

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * w_ + x; }
  void Blend(int x, int y, Color c, float a);

  int w_, h_;
  Color background_;
  std::vector<Color> px_;
  std::vector<float> cover_;
};

// Deterministic pseudo-random numbers, so regenerated pictures are identical.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed) {}
  float Next();  // [0, 1)
  float Between(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t state_;
};

}  // namespace artgen
