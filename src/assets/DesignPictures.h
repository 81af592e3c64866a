// The design pictures, embedded at build time from assets/design/ (the file
// name is the component's name).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assets {

struct EmbeddedFile {
  const char* component;
  bool isJpeg;
  const uint8_t* data;
  size_t size;
};

const std::vector<EmbeddedFile>& DesignPictures();

}  // namespace assets
