// What several of the trap finder's checks use: names of things as the
// traps word them, and the reading of a program's path.
#include "authoring/TrapFinderChecks.h"

namespace authoring::traps {

// "A", "A and B", "A, B and C".
std::string ListOfNames(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return out;
}

std::string Hex(int32_t v) {
  static const char* digits = "0123456789ABCDEF";
  std::string out = "$";
  for (int shift = 28; shift >= 0; shift -= 4) out += digits[(static_cast<uint32_t>(v) >> shift) & 0xF];
  return out;
}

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

std::string CodePointName(uint32_t u) {
  static const char* digits = "0123456789ABCDEF";
  std::string out = "U+";
  const int width = u > 0xFFFF ? 5 : 4;
  for (int shift = (width - 1) * 4; shift >= 0; shift -= 4) out += digits[(u >> shift) & 0xF];
  return out;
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

// "red 255, green 0, blue 255" for a picture's 0x00RRGGBB.
std::string ColourWords(uint32_t rgb) {
  return "red " + std::to_string((rgb >> 16) & 0xFF) + ", green " + std::to_string((rgb >> 8) & 0xFF) + ", blue " +
         std::to_string(rgb & 0xFF);
}

// The colour a skin key takes when its value is no number.
int32_t DefaultColour(const std::string& key) {
  return base::EqualsNoCase(key, "Color")      ? skin::kDefaultColor
         : base::EqualsNoCase(key, "FontOver") ? skin::kDefaultFontOver
                                               : skin::kDefaultTitleFont;
}

}  // namespace authoring::traps
