#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotValid.h"
#include "PictureFixtures.h"
#include "pictures/PictureLoader.h"
#include "vcl/Application.h"

using fixtures::BmpSpec;
using fixtures::Bytes;

namespace {

constexpr uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF, K = 0xFF000000;

vcl::TPicture Decode(const std::string& file, pictures::SizeHint hint = {}) {
  return pictures::DecodeBitmap(reinterpret_cast<const uint8_t*>(file.data()), file.size(), hint);
}

std::string Pixels16(std::initializer_list<uint16_t> values) {
  std::string s;
  for (uint16_t v : values) fixtures::Put16(s, v);
  return s;
}
std::string Pixels32(std::initializer_list<uint32_t> values) {
  std::string s;
  for (uint32_t v : values) fixtures::Put32(s, v);
  return s;
}

std::vector<uint32_t> Palette256(std::initializer_list<uint32_t> first) {
  std::vector<uint32_t> p(first);
  p.resize(256, 0);
  return p;
}

struct DepthCase {
  const char* name;
  BmpSpec spec;
  int width, height;
  std::vector<uint32_t> expected;  // top-down
};

}  // namespace

TEST(Bitmap, DecodesEveryDepthAndLayoutWindowsAccepts) {
  std::vector<DepthCase> cases;
  {
    BmpSpec b;  // 1 bit: bottom row first, rows padded to 4 bytes
    b.width = 3; b.height = 2; b.bitCount = 1; b.palette = {0x000000, 0xFFFFFF};
    b.pixels = Bytes({0x40, 0, 0, 0, 0xA0, 0, 0, 0});
    cases.push_back({"1 bit", b, 3, 2, {W, K, W, K, W, K}});
  }
  {
    BmpSpec b;  // 4 bits, a table of three colours
    b.width = 3; b.height = 2; b.bitCount = 4; b.palette = {0xFF0000, 0x00FF00, 0x0000FF};
    b.pixels = Bytes({0x22, 0x00, 0, 0, 0x01, 0x20, 0, 0});
    cases.push_back({"4 bits", b, 3, 2, {R, G, B, B, B, R}});
  }
  {
    BmpSpec b;  // 8 bits; index 7 lies past the table and draws black
    b.width = 3; b.height = 2; b.bitCount = 8; b.palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    b.pixels = Bytes({0, 7, 3, 0, 3, 2, 1, 0});
    cases.push_back({"8 bits", b, 3, 2, {W, B, G, R, K, W}});
  }
  {
    BmpSpec b;  // 16 bits without masks: 5-5-5
    b.width = 3; b.height = 2; b.bitCount = 16;
    b.pixels = Pixels16({0x4210, 0x7FFF, 0x0000, 0}) + Pixels16({0x7C00, 0x03E0, 0x001F, 0});
    cases.push_back({"16 bits 555", b, 3, 2, {R, G, B, 0xFF838383, W, K}});
  }
  {
    BmpSpec b;  // 16 bits with 5-6-5 bit fields after the info header
    b.width = 3; b.height = 2; b.bitCount = 16; b.compression = 3; b.masks = {0xF800, 0x07E0, 0x001F};
    b.pixels = Pixels16({0x8410, 0xFFFF, 0x0000, 0}) + Pixels16({0xF800, 0x07E0, 0x001F, 0});
    cases.push_back({"16 bits 565", b, 3, 2, {R, G, B, 0xFF838183, W, K}});
  }
  {
    BmpSpec b;  // 24 bits bottom-up
    b.width = 2; b.height = 2;
    b.pixels = Bytes({0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0});
    cases.push_back({"24 bits", b, 2, 2, {R, W, B, G}});
  }
  {
    BmpSpec b;  // 24 bits top-down: the first stored row is the top one
    b.width = 2; b.height = -2;
    b.pixels = Bytes({0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0});
    cases.push_back({"24 bits top-down", b, 2, 2, {B, G, R, W}});
  }
  {
    BmpSpec b;  // 32 bits plain: the fourth byte is not alpha
    b.width = 2; b.height = 1; b.bitCount = 32;
    b.pixels = Pixels32({0x00123456, 0x7F0000FF});
    cases.push_back({"32 bits plain", b, 2, 1, {0xFF123456, B}});
  }
  {
    BmpSpec b;  // 32 bits with the channels in the other order
    b.width = 2; b.height = 1; b.bitCount = 32; b.compression = 3;
    b.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
    b.pixels = Pixels32({0x000000FF, 0x00563412});
    cases.push_back({"32 bits bit fields", b, 2, 1, {R, 0xFF123456}});
  }
  {
    BmpSpec b;  // core header: 16-bit sizes and a table of three-byte entries
    b.headerSize = 12; b.width = 3; b.height = 1; b.bitCount = 8;
    b.palette = Palette256({0x0000FF, 0xABCDEF});
    b.pixels = Bytes({1, 0, 1, 0});
    cases.push_back({"core header", b, 3, 1, {0xFFABCDEF, B, 0xFFABCDEF}});
  }
  {
    BmpSpec b;  // V4 header carries its masks inside the header
    b.headerSize = 108; b.width = 2; b.height = 1; b.bitCount = 16; b.compression = 3;
    b.masks = {0xF800, 0x07E0, 0x001F};
    b.pixels = Pixels16({0x07E0, 0xF800});
    cases.push_back({"V4 header", b, 2, 1, {G, R}});
  }
  {
    BmpSpec b;  // V5 header, top-down
    b.headerSize = 124; b.width = 1; b.height = -2;
    b.pixels = Bytes({0xFF, 0, 0, 0, 0, 0, 0xFF, 0});
    cases.push_back({"V5 header", b, 1, 2, {B, R}});
  }
  {
    // RLE8, bottom row first: a run, an absolute run (padded), a delta, the
    // end of a line and the end of the bitmap. Skipped pixels keep colour 0.
    BmpSpec b;
    b.width = 4; b.height = 3; b.bitCount = 8; b.compression = 1;
    b.palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    b.pixels = Bytes({4, 1, 0, 0,              // row 0: GGGG
                      0, 3, 2, 3, 0, 0, 0, 0,  // row 1: B W R, x=3 skipped
                      0, 2, 1, 0, 2, 3,        // row 2: delta 1 right, then W W
                      0, 1});
    cases.push_back({"RLE8", b, 4, 3, {R, W, W, R, B, W, R, R, G, G, G, G}});
  }
  {
    // RLE4: a run alternates its two nibbles; an absolute run of 3 nibbles.
    BmpSpec b;
    b.width = 5; b.height = 2; b.bitCount = 4; b.compression = 2;
    b.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    b.pixels = Bytes({5, 0x12, 0, 0,  // row 0: R G R G R
                      0, 3, 0x30, 0x10, 0, 1});  // row 1: B K R, rest colour 0
    cases.push_back({"RLE4", b, 5, 2, {B, K, R, K, K, R, G, R, G, R}});
  }
  {
    // Data that ends between two records ends the picture.
    BmpSpec b;
    b.width = 2; b.height = 2; b.bitCount = 8; b.compression = 1;
    b.palette = {0x000000, 0xFFFFFF};
    b.pixels = Bytes({2, 1});
    cases.push_back({"RLE8 without end mark", b, 2, 2, {K, K, W, W}});
  }

  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.name);
    vcl::TPicture pic = Decode(fixtures::MakeBmp(c.spec));
    EXPECT_EQ(pic.Kind, vcl::PictureKind::Bitmap);
    EXPECT_FALSE(pic.HasAlphaMask);
    ASSERT_EQ(pic.Width, c.width);
    ASSERT_EQ(pic.Height, c.height);
    EXPECT_EQ(pic.Pixels, c.expected);
  }
}

TEST(Bitmap, BitsStartWhereTheFileHeaderSays) {
  // Some writers leave a gap between the colour table and the bits.
  BmpSpec b;
  b.width = 1; b.height = 1; b.bitCount = 8; b.palette = {0x000000, 0xFFFFFF};
  b.pixels = Bytes({1, 0, 0, 0});
  std::string file = fixtures::MakeBmp(b);
  const size_t bits = file.size() - 4;
  file.insert(bits, Bytes({0, 0, 0, 0, 0, 0, 0, 0}));
  fixtures::Set32(file, 10, static_cast<uint32_t>(bits + 8));
  EXPECT_EQ(Decode(file).Pixels, std::vector<uint32_t>{W});
  // And a zero offset means right after the table.
  file = fixtures::MakeBmp(b);
  fixtures::Set32(file, 10, 0);
  EXPECT_EQ(Decode(file).Pixels, std::vector<uint32_t>{W});
}

TEST(Bitmap, DamagedOrHostileFilesAreNotValid) {
  const std::string good = fixtures::MakeBmp24(4, 4, 0x808080u);
  auto patched = [&](size_t at, uint32_t v) {
    std::string s = good;
    fixtures::Set32(s, at, v);
    return s;
  };
  auto spec = [](auto change) {
    BmpSpec b;
    b.width = 4; b.height = 4; b.bitCount = 8; b.palette = {0, 0xFFFFFF};
    b.pixels = std::string(16, '\1');
    change(b);
    return fixtures::MakeBmp(b);
  };
  // The info header starts at 14: width at 18, height at 22, bit count at 28.
  const fixtures::NamedFiles cases = {
      {"empty", ""},
      {"file header only", good.substr(0, 14)},
      {"not a bitmap", std::string("GIF89a and some more bytes to be long enough for headers")},
      {"bits cut short", good.substr(0, good.size() - 5)},
      {"100000 x 100000", [&] {
         std::string s = patched(18, 100000);
         fixtures::Set32(s, 22, 100000);
         return s;
       }()},
      {"negative width", patched(18, static_cast<uint32_t>(-4))},
      {"zero height", patched(22, 0)},
      {"lowest height", patched(22, 0x80000000u)},
      {"unknown header size", patched(14, 64)},
      {"7 bits", spec([](BmpSpec& b) { b.bitCount = 7; })},
      {"JPEG inside", spec([](BmpSpec& b) { b.compression = 4; })},
      {"RLE8 at 24 bits", spec([](BmpSpec& b) { b.bitCount = 24; b.palette.clear(); b.compression = 1; })},
      {"top-down RLE", spec([](BmpSpec& b) { b.compression = 1; b.height = -4; })},
      {"more colours than the depth holds", spec([](BmpSpec& b) { b.clrUsed = 257; })},
      {"colour table past the end", spec([](BmpSpec& b) { b.clrUsed = 256; b.pixels.clear(); })},
      {"bits start past the end", patched(10, 1u << 20)},
      {"RLE absolute run cut", spec([](BmpSpec& b) { b.compression = 1; b.pixels = Bytes({0, 5, 1, 1}); })},
      {"RLE delta cut", spec([](BmpSpec& b) { b.compression = 1; b.pixels = Bytes({0, 2, 1}); })},
      {"RLE claiming 100000 x 100000",
       spec([](BmpSpec& b) { b.compression = 1; b.width = b.height = 100000; b.pixels = Bytes({0, 1}); })},
  };
  fixtures::ExpectNotValid(cases, [](const std::string& f) { return Decode(f); }, "Bitmap image is not valid");
}

TEST(Bitmap, LargerThanTheBoxIsReducedOnceByAreaAveraging) {
  // One-pixel black and white checks: every reduced pixel averages a 4 x 4
  // block, which nearest-pixel picking could never give.
  const std::string file = fixtures::MakeBmp24(840, 1220, [](int x, int y) {
    return ((x + y) & 1) ? 0xFFFFFFu : 0x000000u;
  });
  vcl::TPicture pic = Decode(file, {210, 305});
  ASSERT_EQ(pic.Width, 210);
  ASSERT_EQ(pic.Height, 305);
  for (uint32_t p : {pic.PixelAt(0, 0), pic.PixelAt(105, 150), pic.PixelAt(209, 304)})
    EXPECT_EQ(p, 0xFF808080u);
}

TEST(Bitmap, ReductionKeepsProportionsAndNeverEnlarges) {
  struct Case {
    int w, h;
    pictures::SizeHint box;
    int outW, outH;
  };
  const std::vector<Case> cases = {
      {1000, 1000, {210, 305}, 305, 305},  // the taller side of the box decides
      {2000, 100, {210, 305}, 2000, 100},  // already lower than the box: as it is
      {100, 80, {210, 305}, 100, 80},      // smaller than the box: as it is
      {420, 200, {105, 49}, 105, 50},      // rounded up, never below the box
      {420, 200, {}, 420, 200},            // no box: natural size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    vcl::TPicture pic = Decode(fixtures::MakeBmp24(c.w, c.h, 0x204060u), c.box);
    EXPECT_EQ(pic.Width, c.outW);
    EXPECT_EQ(pic.Height, c.outH);
    EXPECT_EQ(pic.Pixels.size(), static_cast<size_t>(c.outW) * c.outH);
    EXPECT_EQ(pic.PixelAt(c.outW - 1, c.outH - 1), 0xFF204060u);
  }
}
