// The skin: the first INI file in the skin folder gives the window its
// colours and pictures.
#include "skin/SkinUnit.h"

#include "config/IniFile.h"
#include "pictures/PictureLoader.h"
#include "platform/Platform.h"

using namespace vcl;

namespace {

// 0x00BBGGRR as it stands; a negative value names a system colour by its low byte.
TColor SkinColor(const config::TIniFile& ini, const char* key, int32_t def) {
  const int32_t v = ini.IniReadNumber("MainForm", key, def);
  return v < 0 ? SystemColor(v & 0xFF) : v;
}

skin::TSkinSettings ReadSkinFile(const std::string& dir, const std::string& path) {
  config::TIniFile ini(*platform::Sys().fs, path);
  skin::TSkinSettings s;
  s.Found = true;
  s.File = path;
  s.Color = SkinColor(ini, "Color", skin::kDefaultColor);
  // "TitleFont" would colour LblVideoName's background, which the colour run
  // of the skin overwrites at once; the key is left without effect.
  s.FontOver = SkinColor(ini, "FontOver", skin::kDefaultFontOver);
  const std::vector<skin::TSkinPictureKey>& keys = skin::SkinPictureKeys();
  s.Bar = {keys.front().Component, dir + ini.IniReadText(keys.front().Section, keys.front().Key, "")};
  for (size_t i = 1; i < keys.size(); ++i)
    s.Pictures.push_back({keys[i].Component, dir + ini.IniReadText(keys[i].Section, keys[i].Key, ""),
                          keys[i].ForDescription});
  return s;
}

}  // namespace

namespace skin {

TSkinSettings LoadSkin(const std::string& skinDir) {
  auto& fs = *platform::Sys().fs;
  // The first entry of any kind; a folder named "*.ini" means no skin.
  std::string name, skinFile = skinDir;
  if (fs.FindFirst(skinDir + "*.ini", name)) skinFile += name;
  // Without a disc description the search would look in the working
  // directory, where the disc's own INI file is no skin.
  if (skinDir.empty() || !fs.FileExists(skinFile)) return {};
  return ReadSkinFile(skinDir, skinFile);
}

const std::vector<TSkinPictureKey>& SkinPictureKeys() {
  static const std::vector<TSkinPictureKey> keys = {
      {"MainForm", "MainBar", "ImgBar", false},
      {"MainForm", "PlayImage", "ImgPlay2", false},
      {"MainForm", "PlayImageOver", "ImgPlay1", false},
      {"MainForm", "PlayImageClick", "ImgPlay0", false},
      {"MainForm", "MovDescrUp1Image", "ImgDescrTop", true},
      {"MainForm", "MovDescrUp2Image", "ImgDescrLow", true},
      {"MainForm", "MovDescrDownImage", "ImgDescrLowDown", true},
      {"Icons", "PlayIcon", "ImgPlayIcon0", false},
      {"Icons", "PlayIconOver", "ImgPlayIcon1", false},
      {"Icons", "ExitIcon", "ImgExitIcon0", false},
      {"Icons", "ExitIconOver", "ImgExitIcon1", false},
      {"Icons", "ReadMe", "ImgReadme", false},
      {"Icons", "Prog1Icon", "ImgPr1", false},
      {"Icons", "Prog2Icon", "ImgPr2", false},
  };
  return keys;
}

void LoadSkinPicture(vcl::TImage& image, const std::string& path) {
  if (platform::Sys().fs->FileExists(path)) pictures::LoadImageFile(image, path);
}

}  // namespace skin
