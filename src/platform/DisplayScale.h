// The design's pixels are those of a 96-dpi screen. A front end that draws at
// another density maps each coordinate of the design to its device pixels and
// each device pixel back to the design coordinate it lies in; the portable
// core never sees a device pixel.
#pragma once

namespace platform {

class DisplayScale {
 public:
  static constexpr int kDesignDpi = 96;

  DisplayScale() = default;
  // A density below 1 dpi is taken as the design's own.
  explicit DisplayScale(int dpi) : dpi_(dpi > 0 ? dpi : kDesignDpi) {}

  int Dpi() const { return dpi_; }
  bool IsDesign() const { return dpi_ == kDesignDpi; }

  // A design coordinate or length in device pixels: times dpi / 96, rounded
  // to the nearest pixel, halves away from zero (as MulDiv rounds). Edges are
  // mapped one by one, so neighbouring boxes stay neighbours; a length alone
  // (the window's width, a font's height) maps the same way.
  int ToDevice(int design) const;

  // The design coordinate whose device pixels hold the device coordinate:
  // the largest v with ToDevice(v) <= device. A device pixel lies inside the
  // mapped box [ToDevice(l), ToDevice(r)) exactly when ToDesign of it lies
  // inside [l, r), so hit testing agrees with what is drawn.
  int ToDesign(int device) const;

  // A length measured in device pixels (a text's extent) as design pixels:
  // the shortest design length whose mapped box holds it wherever the box
  // lies. The length itself at 96 dpi.
  int LengthToDesign(int device) const;

 private:
  int dpi_ = kDesignDpi;
};

}  // namespace platform
