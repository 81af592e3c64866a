// What several of the trap finder's checks use: the kind of a decoded
// picture, the reading of a program's path, a skin colour's default.
#include "authoring/TrapFinderChecks.h"

namespace authoring::traps {

const char* KindName(vcl::PictureKind k) {
  switch (k) {
    case vcl::PictureKind::Bitmap: return "bitmap";
    case vcl::PictureKind::Jpeg: return "JPEG";
    case vcl::PictureKind::Icon: return "icon";
    case vcl::PictureKind::Metafile: return "metafile";
    case vcl::PictureKind::EnhMetafile: return "enhanced metafile";
    case vcl::PictureKind::None: break;
  }
  return "none";
}

bool BeyondAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return true;
  return false;
}

bool SplitArgument(const std::string& value, std::string& program, std::string& argument) {
  for (size_t i = value.find(' '); i != std::string::npos; i = value.find(' ', i + 1)) {
    const size_t next = value.find_first_not_of(' ', i);
    if (next == std::string::npos) return false;
    const std::string before = value.substr(0, value.find_last_not_of(' ', i) + 1);
    if (value[next] != '/' && value[next] != '-') continue;
    for (const char* ext : {".exe", ".com", ".bat", ".cmd", ".msi"})
      if (EndsWithNoCase(before, ext)) {
        program = before;
        argument = value.substr(next);
        return true;
      }
  }
  return false;
}

// The colour a skin key takes when its value is no number.
int32_t DefaultColour(const std::string& key) {
  return base::EqualsNoCase(key, "Color")      ? skin::kDefaultColor
         : base::EqualsNoCase(key, "FontOver") ? skin::kDefaultFontOver
                                               : skin::kDefaultTitleFont;
}

}  // namespace authoring::traps
