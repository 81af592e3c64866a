/*
 * Checks how the WMF and EMF decoders work out a picture's size and which bytes they keep, and
 * that malformed input is refused with one fixed message. The fixtures build good files in memory,
 * and single fields are then overwritten at known byte offsets, so a damaged case stays close to a
 * good file. Two thin wrappers give both decoders the same string-taking shape, which lets the
 * shared refusal check take either one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotValid.h"
#include "PictureFixtures.h"
#include "pictures/PictureLoader.h"
#include "vcl/Application.h"

namespace {

vcl::TPicture Wmf(const std::string& file) {
  return pictures::DecodeWmf(reinterpret_cast<const uint8_t*>(file.data()), file.size());
}
vcl::TPicture Emf(const std::string& file) {
  return pictures::DecodeEmf(reinterpret_cast<const uint8_t*>(file.data()), file.size());
}

// Low byte first, as metafiles store their numbers. It overwrites bytes that must already exist;
// the string is not grown.
void Set16(std::string& s, size_t at, uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}

// A placeable header with another bounding box and resolution, with its
// checksum made right again.
std::string Placeable(int16_t left, int16_t top, int16_t right, int16_t bottom, uint16_t inch) {
  std::string s = fixtures::MakeWmf(true);
  Set16(s, 6, static_cast<uint16_t>(left));
  Set16(s, 8, static_cast<uint16_t>(top));
  Set16(s, 10, static_cast<uint16_t>(right));
  Set16(s, 12, static_cast<uint16_t>(bottom));
  Set16(s, 14, inch);
  // The checksum is the XOR of the ten 16-bit words in bytes 0 to 19, leaving out its own word at
  // 20. With a stale sum, a changed box could be refused for the checksum and not for the field
  // under test.
  uint16_t sum = 0;
  for (size_t i = 0; i < 20; i += 2)
    sum ^= static_cast<uint16_t>(static_cast<uint8_t>(s[i]) | (static_cast<uint8_t>(s[i + 1]) << 8));
  Set16(s, 20, sum);
  return s;
}

}  // namespace

TEST(Metafile, WmfSizeComesFromThePlaceableHeaderOrTheWindowExtent) {
  struct Case {
    const char* name;
    std::string file;
    int width, height;
  };
  // Pixels are box units / units an inch * 96: 1440 / 2880 * 96 is 48. The box off the origin
  // spans 860 - (-100) = 960 units, one inch, so 96. A window extent counts as pixels with its
  // sign dropped.
  const std::vector<Case> cases = {
      {"placeable, 1440 units an inch", fixtures::MakeWmf(true), 96, 48},
      {"placeable, 2880 units an inch", Placeable(0, 0, 1440, 720, 2880), 48, 24},
      {"placeable, box off the origin", Placeable(-100, 50, 860, 530, 960), 96, 48},
      {"window extent", fixtures::MakeWmf(false, 200, 100), 200, 100},
      {"flipped window extent", fixtures::MakeWmf(false, 300, -150), 300, 150},
      {"no extent: a square inch", fixtures::MakeWmf(false, 0, 0), 96, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vcl::TPicture pic = Wmf(c.file);
    EXPECT_EQ(pic.Kind, vcl::PictureKind::Metafile);
    EXPECT_EQ(pic.Width, c.width);
    EXPECT_EQ(pic.Height, c.height);
  }
}

TEST(Metafile, WmfKeepsItsRecordsWithoutThePlaceableHeader) {
  const std::string plain = fixtures::MakeWmf(false);
  // Both fixtures share the same body, so equality with the plain file shows that exactly the 22
  // header bytes were cut off.
  vcl::TPicture pic = Wmf(fixtures::MakeWmf(true));
  EXPECT_EQ(std::string(pic.Metafile.begin(), pic.Metafile.end()), plain);
  EXPECT_TRUE(pic.Pixels.empty());
  // Bytes after the metafile's own length are not part of it.
  pic = Wmf(plain + "trailing");
  EXPECT_EQ(std::string(pic.Metafile.begin(), pic.Metafile.end()), plain);
}

TEST(Metafile, DamagedOrHostileWmfIsNotValid) {
  const std::string good = fixtures::MakeWmf(false);  // header 18 bytes, then records
  auto patched16 = [&](size_t at, uint16_t v) {
    std::string s = good;
    Set16(s, at, v);
    return s;
  };
  auto patched32 = [&](size_t at, uint32_t v) {
    std::string s = good;
    fixtures::Set32(s, at, v);
    return s;
  };
  // Without its last record (EOF) and with the length saying so.
  std::string noEof = good.substr(0, good.size() - 6);
  // The length field counts 16-bit words, hence the halving.
  fixtures::Set32(noEof, 6, static_cast<uint32_t>(noEof.size() / 2));
  std::string badSum = fixtures::MakeWmf(true);
  badSum[21] ^= 1;
  // The first record starts at byte 18 with its size in words, and its x extent is at 26. A size
  // of 0x80000001 words, doubled to bytes, wraps to 2 in 32 bits. A length of 4 words is 8 bytes,
  // less than the 18-byte header.
  const fixtures::NamedFiles cases = {
      {"empty", ""},
      {"placeable header only", fixtures::MakeWmf(true).substr(0, 22)},
      {"placeable header cut", fixtures::MakeWmf(true).substr(0, 10)},
      {"checksum wrong", badSum},
      {"zero units an inch", Placeable(0, 0, 1440, 720, 0)},
      {"box with negative width", Placeable(1440, 0, 0, 720, 1440)},
      {"box of 100000 pixels", Placeable(-32000, -32000, 32000, 32000, 20)},
      {"unknown type", patched16(0, 7)},
      {"header size wrong", patched16(2, 12)},
      {"unknown version", patched16(4, 0x0200)},
      {"length past the end", patched32(6, 0x10000)},
      {"length shorter than the header", patched32(6, 4)},
      {"record size 0", patched32(18, 0)},
      {"record past the end", patched32(18, 0x7FFFFFFF)},
      {"record size wrapping", patched32(18, 0x80000001u)},
      {"no end record", noEof},
      {"cut inside the records", good.substr(0, good.size() - 3)},
      {"window extent beyond any screen", patched16(26, 0x8000)},  // -32768 wide
  };
  fixtures::ExpectNotValid(cases, Wmf, "Metafile is not valid");
}

// The frame is in hundredths of a millimetre: 2540 is one inch, so 96 pixels, and 1270 is 48.
TEST(Metafile, EmfSizeComesFromTheFrame) {
  vcl::TPicture pic = Emf(fixtures::MakeEmf());
  EXPECT_EQ(pic.Kind, vcl::PictureKind::EnhMetafile);
  EXPECT_EQ(pic.Width, 96);
  EXPECT_EQ(pic.Height, 48);
  EXPECT_EQ(std::string(pic.Metafile.begin(), pic.Metafile.end()), fixtures::MakeEmf());
}

TEST(Metafile, DamagedOrHostileEmfIsNotValid) {
  const std::string good = fixtures::MakeEmf();  // header 88, rectangle 24, EOF 20
  auto patched = [&](size_t at, uint32_t v) {
    std::string s = good;
    fixtures::Set32(s, at, v);
    return s;
  };
  // Offset 32 is the frame's right edge, 48 the file length in bytes, 92 the rectangle's size and
  // 112 the end record's type. The size 0xFFFFFFF0 is a multiple of four, and added to its start
  // at 88 it wraps to 72 in 32 bits.
  const fixtures::NamedFiles cases = {
      {"empty", ""},
      {"header cut", good.substr(0, 60)},
      {"not a header record", patched(0, 2)},
      {"signature wrong", patched(40, 0x464D4521)},
      {"header size below the minimum", patched(4, 40)},
      {"header size not in whole words", patched(4, 90)},
      {"length past the end", patched(48, static_cast<uint32_t>(good.size() + 4))},
      {"length shorter than the header", patched(48, 80)},
      {"record size 0", patched(92, 0)},
      {"record size not in whole words", patched(92, 26)},
      {"record past the end", patched(92, 0xFFFFFFF0u)},
      {"no end record", patched(112, 70)},
      {"file cut inside the records", good.substr(0, good.size() - 8)},
      {"frame with negative width", patched(32, static_cast<uint32_t>(-2540))},
      {"frame of 100000 pixels", patched(32, 100000 * 2540 / 96 + 1000)},
  };
  fixtures::ExpectNotValid(cases, Emf, "Metafile is not valid");
}
