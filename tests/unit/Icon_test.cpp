/*
 * Decodes icon files built in memory and checks the picture that comes out: which stored image is
 * chosen, how mask and alpha decide what is see-through, and which damaged files are refused.
 * Entry and MaskedLeftColumn describe an image by functions of x and y, fixtures::MakeIco turns
 * such entries into file bytes, and Decode hands the bytes to pictures::DecodeIcon. Most damaged
 * cases change or cut one good file at fixed offsets, so they depend on the layout that MakeIco
 * writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotValid.h"
#include "PictureFixtures.h"
#include "pictures/PictureLoader.h"
#include "vcl/Application.h"

using fixtures::IcoEntry;

namespace {

vcl::TPicture Decode(const std::string& file) {
  return pictures::DecodeIcon(reinterpret_cast<const uint8_t*>(file.data()), file.size());
}

IcoEntry Entry(int size, int bitCount, uint32_t argb) {
  IcoEntry e;
  e.width = e.height = size;
  e.bitCount = bitCount;
  e.argb = [argb](int, int) { return argb; };
  return e;
}

// The left column is masked out, everything else is drawn.
IcoEntry MaskedLeftColumn(int bitCount) {
  IcoEntry e = Entry(4, bitCount, 0);
  // The top byte is 0, so the opaque 0xFF the test expects has to come from the mask. Red in the
  // top row alone shows up a picture decoded upside down.
  e.argb = [](int x, int y) { return y == 0 ? 0x00FF0000u : (x == 3 ? 0x000000FFu : 0x0000FF00u); };
  e.masked = [](int x, int) { return x == 0; };
  return e;
}

}  // namespace

TEST(Icon, MaskMakesPixelsSeeThroughAtEveryDepth) {
  for (int bits : {4, 8, 24}) {
    SCOPED_TRACE(bits);
    vcl::TPicture pic = Decode(fixtures::MakeIco({MaskedLeftColumn(bits)}));
    EXPECT_EQ(pic.Kind, vcl::PictureKind::Icon);
    EXPECT_TRUE(pic.HasAlphaMask);
    ASSERT_EQ(pic.Width, 4);
    ASSERT_EQ(pic.Height, 4);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(pic.PixelAt(0, y), 0u) << "row " << y;
    EXPECT_EQ(pic.PixelAt(1, 0), 0xFFFF0000u);  // top row, the first stored last
    EXPECT_EQ(pic.PixelAt(2, 2), 0xFF00FF00u);
    EXPECT_EQ(pic.PixelAt(3, 3), 0xFF0000FFu);
  }
}

TEST(Icon, ThirtyTwoBitImagesUseTheirAlphaUnlessTheyHaveNone) {
  IcoEntry withAlpha = Entry(2, 32, 0);
  withAlpha.argb = [](int x, int) { return x == 0 ? 0x80112233u : 0x00445566u; };
  withAlpha.masked = [](int, int) { return false; };  // the mask is for old systems
  vcl::TPicture pic = Decode(fixtures::MakeIco({withAlpha}));
  EXPECT_EQ(pic.PixelAt(0, 0), 0x80112233u);
  EXPECT_EQ(pic.PixelAt(1, 1), 0u);

  // With every alpha byte 0 the image would be wholly invisible, so the mask decides instead and
  // unmasked pixels become opaque.
  IcoEntry noAlpha = Entry(2, 32, 0x00ABCDEFu);
  noAlpha.masked = [](int x, int y) { return x == 1 && y == 0; };
  pic = Decode(fixtures::MakeIco({noAlpha}));
  EXPECT_EQ(pic.PixelAt(0, 0), 0xFFABCDEFu);
  EXPECT_EQ(pic.PixelAt(1, 0), 0u);
}

TEST(Icon, ChoosesTheImageTheSystemDrawsAtIconSize) {
  struct Case {
    const char* name;
    std::vector<IcoEntry> entries;
    int size;
    uint32_t colour;
  };
  const uint32_t a = 0xFF101010, b = 0xFF202020, c = 0xFF303030, d = 0xFF404040;
  IcoEntry png32 = Entry(32, 32, d);
  png32.png = true;
  // Distance is taken from 32: 24 is 8 away and beats 16 (16 away) and 64 (32 away), although it
  // has fewer colours. 16 and 48 are both 16 away, so the larger wins. A stored 0 read as a size
  // of 0 would be 32 away and beat 128, which is 96 away; read as 256 it is 224 away and loses.
  const std::vector<Case> cases = {
      {"exact size, most colours",
       {Entry(16, 32, a), Entry(32, 4, b), Entry(32, 8, c), Entry(48, 32, d)}, 32, c},
      {"closest size", {Entry(16, 32, a), Entry(64, 32, b), Entry(24, 8, c)}, 24, c},
      {"equally close: the larger", {Entry(16, 32, a), Entry(48, 32, b)}, 48, b},
      {"compressed image passed over", {png32, Entry(16, 24, a)}, 16, a},
      {"256 written as 0", {Entry(256, 32, a), Entry(128, 32, b)}, 128, b},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    vcl::TPicture pic = Decode(fixtures::MakeIco(k.entries));
    EXPECT_EQ(pic.Width, k.size);
    EXPECT_EQ(pic.Height, k.size);
    EXPECT_EQ(pic.PixelAt(k.size / 2, k.size / 2), k.colour);
  }
}

TEST(Icon, DamagedOrHostileFilesAreNotValid) {
  const std::string good = fixtures::MakeIco(16);
  auto patched32 = [&](size_t at, uint32_t v) {
    std::string s = good;
    fixtures::Set32(s, at, v);
    return s;
  };
  auto patched16 = [&](size_t at, uint16_t v) {
    std::string s = good;
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
    return s;
  };
  // Shortens the image and says so in the directory, so only the image is short.
  auto cut = [&](size_t n) {
    std::string s = good.substr(0, good.size() - n);
    // The image starts at 22, after 6 bytes of directory and one entry of 16. The mask of a 16 x
    // 16 image is 16 rows of 4 bytes, so a cut of 64 takes just the mask and 600 reaches into the
    // colour bits.
    fixtures::Set32(s, 14, static_cast<uint32_t>(s.size() - 22));
    return s;
  };
  IcoEntry png = Entry(32, 32, 0);
  png.png = true;
  // Directory: type at 2, count at 4; the entry: size at 14, offset at 18;
  // the image's info header at 22: width at 26, height at 30, compression at 38.
  const fixtures::NamedFiles cases = {
      {"empty", ""},
      {"directory cut", good.substr(0, 5)},
      {"a cursor", patched16(2, 2)},
      {"no images", patched16(4, 0)},
      {"more images than the file holds", patched16(4, 40)},
      {"offset outside the file", patched32(18, 0x7FFFFFF0u)},
      {"size outside the file", patched32(14, static_cast<uint32_t>(good.size()))},
      {"offset plus size wraps around", [&] {
         // 0xFFFFFFF0 plus 0x20 is 0x10 in 32 bits, so a check on the plain sum would take it for
         // a place inside the file.
         std::string s = patched32(18, 0xFFFFFFF0u);
         fixtures::Set32(s, 14, 0x20);
         return s;
       }()},
      {"file cut short", good.substr(0, good.size() - 40)},
      {"bits cut short", cut(600)},
      {"mask missing", cut(64)},
      {"image claiming 100000 x 100000", [&] {
         std::string s = patched32(26, 100000);
         // An icon's header height counts colour rows and mask rows together, so 200000 stands for
         // 100000.
         fixtures::Set32(s, 30, 200000);
         return s;
       }()},
      {"negative width", patched32(26, static_cast<uint32_t>(-16))},
      {"compressed bits", patched32(38, 1)},
      {"only a compressed image", fixtures::MakeIco(std::vector<IcoEntry>{png})},
      {"garbage", std::string(200, '\x5A')},
  };
  fixtures::ExpectNotValid(cases, Decode, "Icon image is not valid");
}
