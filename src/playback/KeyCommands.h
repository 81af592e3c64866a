// F3 (another description or a video) and Esc (give up the end-of-movie watch).
#pragma once
#include <cstdint>
#include <string>

#include "vcl/Controls.h"

namespace playback {

constexpr uint16_t kKeyF3 = 0x72;
constexpr uint16_t kKeyEscape = 0x1B;

// What F3 picked: nothing, a disc description (first filter) or a video
// (second filter).
struct TPickedFile {
  enum Kind { None, Description, Video } kind = None;
  std::string path;
};

// Asks whether to load another file, then lets the user pick one in dialog.
TPickedFile PickAnotherFile(vcl::TOpenDialog& dialog);

// The folder part of a picked description, with its last "\", where its
// banner is looked for; empty without one.
std::string FolderOf(const std::string& path);

}  // namespace playback
