#include "platform/DisplayScale.h"

#include <cstdint>

namespace platform {

int DisplayScale::ToDevice(int design) const {
  const int64_t product = static_cast<int64_t>(design < 0 ? -design : design) * dpi_;
  const int magnitude = static_cast<int>((product + kDesignDpi / 2) / kDesignDpi);
  return design < 0 ? -magnitude : magnitude;
}

int DisplayScale::ToDesign(int device) const {
  // A first guess by floor division, then walked to the exact answer: the
  // rounding of ToDevice can put the guess one off either way.
  const int64_t scaled = static_cast<int64_t>(device) * kDesignDpi;
  int64_t v = scaled / dpi_;
  if (scaled % dpi_ != 0 && scaled < 0) --v;
  int guess = static_cast<int>(v);
  while (ToDevice(guess + 1) <= device) ++guess;
  while (ToDevice(guess) > device) --guess;
  return guess;
}

int DisplayScale::LengthToDesign(int device) const {
  if (device <= 0 || IsDesign()) return device;
  int design = static_cast<int>((static_cast<int64_t>(device) * kDesignDpi + dpi_ - 1) / dpi_);
  // Edges are rounded one by one, so a box of that length maps to one device
  // pixel less at some places; the places repeat every 96 design pixels.
  for (int left = 0; left < kDesignDpi; ++left)
    while (ToDevice(left + design) - ToDevice(left) < device) ++design;
  return design;
}

}  // namespace platform
