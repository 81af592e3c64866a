// Every picture the launcher ships: the 21 design pictures of the window, the
// application icon, and the demo disc's banner and blue skin.
#pragma once
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

constexpr int kJpegQuality = 92;

// The window colour of the design, RGB 224, 223, 228.
Color WindowColour();

struct DesignPicture {
  std::string component;  // also the file name, which is how the build finds it
  bool jpeg;
  bool transparent;
  Color key;  // the see-through colour, when transparent
  Rgb8Image image;
};

std::vector<DesignPicture> RenderDesignPictures();

struct OutputFile {
  std::string path;  // relative to the repository root, with "/"
  std::string bytes;
};

std::vector<OutputFile> RenderAllFiles();

}  // namespace artgen
