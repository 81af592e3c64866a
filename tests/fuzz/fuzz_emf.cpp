/*
 * Runs the EMF decoder on each input under FuzzDecoder's checks.
 */
#include "DecoderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzDecoder([&] { return pictures::DecodeEmf(data, size); });
}
