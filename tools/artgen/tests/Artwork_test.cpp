/*
 * Checks the generated files by decoding them again and comparing sizes, see-through colours and
 * masks with figures written out here. DesignTable is the reference for the design pictures, and
 * most of the demo skin's expected sizes are taken from it too. The last two tests compare whole
 * files, first between two runs and then with the copies in the repository, so a change to the
 * drawing code needs the artwork regenerated.
 */
#include "Artwork.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "ImageFiles.h"
#include "TestDecoders.h"

namespace artgen {
namespace {

using testing::DecodeBmp24;
using testing::DecodeIco;
using testing::DecodeJpeg;

struct Expected {
  const char* component;
  bool jpeg;
  int width, height;
  bool transparent;
  std::array<uint8_t, 3> key;
};

const std::vector<Expected>& DesignTable() {
  static const std::vector<Expected> table = {
      {"ImgBar", true, 425, 17, false, {}},
      {"ImgPlay2", true, 102, 30, false, {}},
      {"ImgPlay1", true, 102, 30, false, {}},
      {"ImgPlay0", true, 102, 30, false, {}},
      {"ImgPlayIcon0", false, 19, 15, true, {0, 255, 255}},
      {"ImgPlayIcon1", false, 19, 15, true, {0, 255, 255}},
      {"ImgExitIcon0", false, 17, 13, true, {0, 255, 255}},
      {"ImgExitIcon1", false, 17, 14, true, {0, 255, 255}},
      {"ImgDescrTop", false, 61, 11, true, {0, 255, 255}},
      {"ImgDescrLow", false, 60, 13, true, {0, 255, 255}},
      {"ImgDescrLowDown", false, 60, 14, true, {0, 255, 255}},
      {"ImgClock", false, 17, 17, true, {224, 223, 227}},
      {"ImgReadme", false, 13, 19, true, {128, 255, 255}},
      {"ImgPr1", false, 16, 14, true, {0, 255, 255}},
      {"ImgPr2", false, 22, 7, true, {0, 255, 255}},
      {"ImgMin", false, 13, 13, false, {}},
      {"ImgMinOver", false, 13, 13, false, {}},
      {"ImgMinCl", false, 13, 13, false, {}},
      {"ImgClose", false, 13, 13, false, {}},
      {"ImgCloseOver", false, 13, 13, false, {}},
      {"ImgCloseCl", false, 13, 13, false, {}},
  };
  return table;
}

std::map<std::string, std::string> FilesByPath() {
  std::map<std::string, std::string> files;
  for (auto& f : RenderAllFiles()) files[f.path] = std::move(f.bytes);
  return files;
}

// A path that ends in neither jpg nor bmp is decoded as an icon, and only the first entry is
// measured; an icon without entries throws from at(0).
std::pair<int, int> PictureSize(const std::string& path, const std::string& bytes) {
  const std::string ext = path.substr(path.rfind('.') + 1);
  if (ext == "jpg") {
    const auto d = DecodeJpeg(bytes);
    return {d.width, d.height};
  }
  if (ext == "bmp") {
    const auto d = DecodeBmp24(bytes);
    return {d.width, d.height};
  }
  const auto entries = DecodeIco(bytes);
  return {entries.at(0).width, entries.at(0).height};
}

// What the window is built from: every component of the table, in its kind
// and size, and nothing else under assets/design (the build embeds them all).
TEST(ArtworkTest, DesignPicturesMatchTheComponentTable) {
  const auto files = FilesByPath();
  std::set<std::string> designFiles;
  for (const auto& [path, bytes] : files)
    if (path.rfind("assets/design/", 0) == 0) designFiles.insert(path);

  for (const Expected& e : DesignTable()) {
    SCOPED_TRACE(e.component);
    const std::string path = std::string("assets/design/") + e.component + (e.jpeg ? ".jpg" : ".bmp");
    // Erasing ticks the file off, so whatever remains after the loop is a picture the table does
    // not list. The assertion also guards the lookup below.
    ASSERT_EQ(designFiles.erase(path), 1u) << path << " is missing";
    const std::string& bytes = files.at(path);
    const testing::Decoded d = e.jpeg ? DecodeJpeg(bytes) : DecodeBmp24(bytes);
    EXPECT_EQ(d.width, e.width);
    EXPECT_EQ(d.height, e.height);
    if (!e.transparent) continue;
    EXPECT_EQ(d.image.At(0, e.height - 1), e.key) << "the bottom-left pixel names the see-through colour";
    // The picture must actually show something besides its background.
    size_t drawn = 0;
    // Pixels can be compared exactly with the key because the transparent pictures in the table
    // are all bitmaps; JPEG is lossy and could shift the value.
    for (int y = 0; y < d.height; ++y)
      for (int x = 0; x < d.width; ++x) drawn += d.image.At(x, y) != e.key;
    // More than a fifth must be drawn: a 19 x 15 picture has 285 pixels and needs at least 58.
    EXPECT_GT(drawn, static_cast<size_t>(d.width * d.height / 5));
  }
  EXPECT_TRUE(designFiles.empty()) << "unexpected design file " << *designFiles.begin();
}

// Compares pixels before encoding, with j starting after i so that no picture meets itself and
// each pair is checked once.
TEST(ArtworkTest, NoTwoDesignPicturesAreTheSame) {
  const auto pictures = RenderDesignPictures();
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_FALSE(pictures[i].image == pictures[j].image)
          << pictures[i].component << " and " << pictures[j].component;
}

TEST(ArtworkTest, IconAndBannerHaveTheirSizes) {
  const auto files = FilesByPath();
  const auto icon = DecodeIco(files.at("assets/icon/Trelvan_Mirovex_Autorun.ico"));
  // Asserted rather than expected, because the code below indexes both entries.
  ASSERT_EQ(icon.size(), 2u);
  for (const auto& e : icon) {
    EXPECT_EQ(e.width, 32);
    EXPECT_EQ(e.height, 32);
    EXPECT_GT(std::count(e.transparent.begin(), e.transparent.end(), true), 0) << "a round disc has corners";
    // 600 of the 1024 pixels is a loose lower bound for a disc: one of radius 14 covers about 615.
    EXPECT_GT(std::count(e.transparent.begin(), e.transparent.end(), false), 600);
  }
  EXPECT_EQ(icon[0].bits, 8);
  EXPECT_EQ(icon[1].bits, 24);
  EXPECT_EQ(PictureSize("banner.jpg", files.at("demo/disc/banner.jpg")), std::make_pair(420, 610));
}

// Each picture the demo skin names exists and has the size of its place: the
// design picture's size for the pictures shown at their own size, the Launch
// Movie button's 105 x 49 for the button pictures, which the launcher
// stretches to it (and to Browse's and Exit's), so no picture is distorted.
TEST(ArtworkTest, DemoSkinNamesItsPicturesInTheSizesOfTheirPlaces) {
  // Maps each skin key to the design picture whose place it fills. Every key listed here must
  // appear in blue.ini, or the count at the end fails.
  const std::map<std::string, std::string> componentOf = {
      {"MainBar", "ImgBar"},           {"PlayImage", "ImgPlay2"},           {"PlayImageOver", "ImgPlay1"},
      {"PlayImageClick", "ImgPlay0"},  {"MovDescrUp1Image", "ImgDescrTop"}, {"MovDescrUp2Image", "ImgDescrLow"},
      {"MovDescrDownImage", "ImgDescrLowDown"}, {"PlayIcon", "ImgPlayIcon0"}, {"PlayIconOver", "ImgPlayIcon1"},
      {"ExitIcon", "ImgExitIcon0"},    {"ExitIconOver", "ImgExitIcon1"},    {"ReadMe", "ImgReadme"},
      {"Prog1Icon", "ImgPr1"},         {"Prog2Icon", "ImgPr2"}};
  const auto files = FilesByPath();
  std::map<std::string, std::pair<int, int>> designSize;
  for (const Expected& e : DesignTable()) designSize[e.component] = {e.width, e.height};
  for (const char* button : {"ImgPlay2", "ImgPlay1", "ImgPlay0"}) designSize[button] = {105, 49};

  std::istringstream ini(files.at("demo/disc/Skins/Blue/blue.ini"));
  std::set<std::string> named;
  bool sawIcon = false;
  for (std::string line; std::getline(ini, line);) {
    // getline cuts at the line feed only, so with CRLF line ends the carriage return would stay on
    // the value and the path would not be found.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (!componentOf.count(key)) continue;
    SCOPED_TRACE(key);
    named.insert(key);
    const std::string path = "demo/disc/Skins/Blue/" + value;
    ASSERT_TRUE(files.count(path)) << path << " is not generated";
    EXPECT_EQ(PictureSize(path, files.at(path)), designSize.at(componentOf.at(key)));
    sawIcon |= value.size() > 4 && value.substr(value.size() - 4) == ".ico";
  }
  // Catches keys missing from the ini, which the loop cannot notice; named is a set, so a repeated
  // key counts once.
  EXPECT_EQ(named.size(), componentOf.size());
  EXPECT_TRUE(sawIcon) << "the skin should exercise the icon decoder";
}

// Both runs happen in one process, so state carried over from the first call into the pictures
// would show up as a difference.
TEST(ArtworkTest, RenderingIsDeterministic) {
  const auto first = RenderAllFiles(), second = RenderAllFiles();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(first[i].bytes == second[i].bytes) << first[i].path;
}

TEST(ArtworkTest, CommittedFilesAreWhatTheGeneratorDraws) {
  for (const OutputFile& f : RenderAllFiles()) {
    // ARTGEN_REPO_ROOT must be defined when this is compiled. Binary mode keeps the bytes as
    // stored, line ends included.
    std::ifstream in(std::string(ARTGEN_REPO_ROOT) + "/" + f.path, std::ios::binary);
    ASSERT_TRUE(in) << f.path << " is missing: run tools/make-art.sh";
    const std::string onDisk{std::istreambuf_iterator<char>(in), {}};
    // Whole files are compared, so a change in encoding alone fails too. A stale file lets the
    // loop go on, so one run can list several, while a missing file stops the test.
    EXPECT_TRUE(onDisk == f.bytes) << f.path << " is out of date: run tools/make-art.sh";
  }
}

}  // namespace
}  // namespace artgen
