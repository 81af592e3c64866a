// The skin: colours and pictures from the skin folder's INI file.
#pragma once
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

namespace skin {

constexpr vcl::TColor kDefaultColor = 0xE4DFE0;
constexpr vcl::TColor kDefaultFontOver = 0xFF0000;
// "TitleFont" has a default too, though the launcher leaves the key without
// effect (skin/SkinUnit.cpp).
constexpr vcl::TColor kDefaultTitleFont = 0x3145F7;

// One picture key of the skin file: the design component that wears it and
// the path it names (the skin folder followed by the key's value).
struct TSkinPicture {
  const char* Component = nullptr;
  std::string Path;
  // Worn only when the disc has a description.
  bool ForDescription = false;
};

// A picture key of the skin file and the design component that wears it.
struct TSkinPictureKey {
  const char* Section;
  const char* Key;
  const char* Component;
  bool ForDescription;  // worn only when the disc has a description
};

// Every picture key in the order the skin applies them: the title bar's
// first, then the others.
const std::vector<TSkinPictureKey>& SkinPictureKeys();

// What the skin file says. Without a skin file nothing of it applies.
struct TSkinSettings {
  bool Found = false;
  std::string File;  // the skin file read
  vcl::TColor Color = kDefaultColor;
  vcl::TColor FontOver = kDefaultFontOver;
  // The title bar's picture loads before the controls take the window's
  // colour, the others after, in this order; a load that fails ends the
  // skin there.
  TSkinPicture Bar;
  std::vector<TSkinPicture> Pictures;
};

// The first INI file in skinDir, read; the window applies it
// (shell/WindowSettings.h).
TSkinSettings LoadSkin(const std::string& skinDir);

// A picture is taken only from a file that exists; an absent or empty key
// names the skin folder itself, which is no file, so the image keeps what it
// has. A file that exists but cannot be decoded throws.
void LoadSkinPicture(vcl::TImage& image, const std::string& path);

}  // namespace skin
