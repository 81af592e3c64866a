// Shared body of the decoder fuzzers: a decoder may refuse its input with its
// message, and nothing else. Any other exception, a crash or a sanitizer
// report is a finding.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pictures/PictureLoader.h"
#include "vcl/Application.h"

template <typename Decode>
int FuzzDecoder(Decode decode) {
  try {
    vcl::TPicture pic = decode();
    // The raster must hold exactly the pixels its size says.
    if (!pic.Pixels.empty() &&
        pic.Pixels.size() != static_cast<size_t>(pic.Width) * static_cast<size_t>(pic.Height))
      __builtin_trap();
  } catch (const vcl::Exception&) {
  }
  return 0;
}

// Odd-sized inputs are decoded for the banner's box, so the reduction and
// the scaled decoding get their share of the run.
inline pictures::SizeHint HintFor(size_t size) {
  return (size & 1) ? pictures::SizeHint{210, 305} : pictures::SizeHint{};
}
