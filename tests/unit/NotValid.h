// The shared check of the picture decoders' refusals.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "vcl/Application.h"

namespace fixtures {

using NamedFiles = std::vector<std::pair<const char*, std::string>>;

// Each file must be refused with exactly the decoder's message.
template <class Decode>
void ExpectNotValid(const NamedFiles& cases, Decode decode, const char* message) {
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    try {
      decode(file);
      ADD_FAILURE() << "decoded";
    } catch (const vcl::Exception& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

}  // namespace fixtures
