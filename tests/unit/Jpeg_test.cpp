#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PictureFixtures.h"
#include "pictures/PictureLoader.h"
#include "platform/Platform.h"
#include "vcl/Application.h"

#include <jerror.h>

namespace {

vcl::TPicture Decode(const std::string& file, pictures::SizeHint hint = {}) {
  return pictures::DecodeJpeg(reinterpret_cast<const uint8_t*>(file.data()), file.size(), hint);
}

// JPEG is lossy: each channel within a few steps of the expected one.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
    if (std::abs(a - e) > 4)
      return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
  }
  return ::testing::AssertionSuccess();
}

// The frame header (SOF0) with another size.
std::string WithFrameSize(std::string file, int width, int height) {
  const size_t sof = file.find("\xFF\xC0");
  file[sof + 5] = static_cast<char>(height >> 8);
  file[sof + 6] = static_cast<char>(height & 0xFF);
  file[sof + 7] = static_cast<char>(width >> 8);
  file[sof + 8] = static_cast<char>(width & 0xFF);
  return file;
}

// Hands a file out a few bytes at a time, as a slow disc may, and fails with
// errorCode once asked for bytes at failAt or past it.
class PieceReader : public platform::IFileReader {
 public:
  PieceReader(std::string file, size_t piece, size_t failAt = std::string::npos, int errorCode = 0)
      : file_(std::move(file)), piece_(piece), failAt_(failAt), errorCode_(errorCode) {}
  bool Read(uint8_t* buffer, size_t size, size_t& got, int& errorCode) override {
    if (pos_ >= failAt_) {
      errorCode = errorCode_;
      return false;
    }
    got = std::min({size, piece_, std::min(file_.size(), failAt_) - pos_});
    std::memcpy(buffer, file_.data() + pos_, got);
    pos_ += got;
    return true;
  }

 private:
  std::string file_;
  size_t piece_, pos_ = 0, failAt_;
  int errorCode_;
};

// Application segments libjpeg does not read, larger together than its
// source buffer, so that skipping them runs across several reads.
std::string WithUnreadSegments(const std::string& file) {
  std::string segments;
  for (int i = 0; i < 2; ++i) {
    segments += "\xFF\xEA\xFF\xFF";  // APP10, the longest a segment can be
    segments += std::string(0xFFFF - 2, static_cast<char>('a' + i));
  }
  return file.substr(0, 2) + segments + file.substr(2);
}

}  // namespace

TEST(Jpeg, DecodesColourGreyAndInkPictures) {
  auto halves = [](int x, int) { return x < 8 ? 0xE02010u : 0x1040C0u; };
  vcl::TPicture pic = Decode(fixtures::MakeJpeg(16, 8, halves));
  EXPECT_EQ(pic.Kind, vcl::PictureKind::Jpeg);
  ASSERT_EQ(pic.Width, 16);
  ASSERT_EQ(pic.Height, 8);
  EXPECT_TRUE(Near(pic.PixelAt(2, 4), 0xFFE02010u));
  EXPECT_TRUE(Near(pic.PixelAt(13, 4), 0xFF1040C0u));

  // Grey pictures carry one channel (the fixture takes green).
  pic = Decode(fixtures::MakeJpeg(8, 8, [](int, int) { return 0x008000u; }, 95, 1));
  EXPECT_TRUE(Near(pic.PixelAt(3, 3), 0xFF808080u));

  // Four inks, stored inverted behind the Adobe marker.
  pic = Decode(fixtures::MakeJpeg(8, 8, [](int, int) { return 0x2080E0u; }, 95, 4));
  EXPECT_TRUE(Near(pic.PixelAt(3, 3), 0xFF2080E0u));
}

TEST(Jpeg, DecodesAtTheSmallestScaleThatStillCoversTheBox) {
  struct Case {
    int w, h;
    pictures::SizeHint box;
    int outW, outH;
  };
  const std::vector<Case> cases = {
      {1600, 2440, {210, 305}, 400, 610},  // 1/8 would be 200 wide: too narrow
      {1001, 1001, {210, 305}, 376, 376},  // 3/8, rounded up as libjpeg does
      {840, 392, {105, 49}, 105, 49},      // a button face at 1/8
      {102, 30, {105, 49}, 102, 30},       // smaller than the box: natural size
      {1600, 2440, {}, 1600, 2440},        // no box: natural size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    vcl::TPicture pic = Decode(fixtures::MakeJpeg(c.w, c.h, 0x336699u, 50), c.box);
    EXPECT_EQ(pic.Width, c.outW);
    EXPECT_EQ(pic.Height, c.outH);
    ASSERT_EQ(pic.Pixels.size(), static_cast<size_t>(c.outW) * c.outH);
    EXPECT_TRUE(Near(pic.PixelAt(c.outW - 1, c.outH - 1), 0xFF336699u));
  }
}

TEST(Jpeg, TwentyFourMegapixelBannerCostsAFractionOfAFullDecode) {
  const std::string banner = fixtures::MakeJpeg(4000, 6000, 0x804020u, 50);
  vcl::TPicture pic = Decode(banner, {210, 305});
  EXPECT_EQ(pic.Width, 500);
  EXPECT_EQ(pic.Height, 750);
  EXPECT_EQ(pic.Pixels.size(), 500u * 750u);  // 1/64 of the full picture's pixels
  EXPECT_TRUE(Near(pic.PixelAt(250, 375), 0xFF804020u));
}

TEST(Jpeg, DecodesTheSameWhateverPiecesTheFileArrivesIn) {
  const std::string file = WithUnreadSegments(fixtures::MakeJpeg(
      64, 48, [](int x, int y) { return static_cast<uint32_t>(x * 4) << 16 | static_cast<uint32_t>(y * 5); }));
  const vcl::TPicture whole = Decode(file);
  ASSERT_EQ(whole.Width, 64);
  for (size_t piece : {size_t{1}, size_t{3}, size_t{4096}, file.size()}) {
    SCOPED_TRACE(piece);
    PieceReader reader(file, piece);
    const vcl::TPicture pic = pictures::DecodeJpeg(reader, {}, "D:\\banner.jpg");
    EXPECT_EQ(pic.Width, 64);
    EXPECT_EQ(pic.Height, 48);
    EXPECT_TRUE(pic.Pixels == whole.Pixels);
  }
}

TEST(Jpeg, FileThatStopsReadingHalfwayGivesTheFileOpenError) {
  const std::string file = WithUnreadSegments(fixtures::MakeJpeg(64, 48, 0x336699u));
  // Inside the header's segments, and inside the scan.
  for (size_t failAt : {size_t{4096}, file.size() - 200}) {
    SCOPED_TRACE(failAt);
    PieceReader reader(file, 1000, failAt, 23);
    try {
      pictures::DecodeJpeg(reader, {}, "D:\\banner.jpg");
      ADD_FAILURE() << "decoded";
    } catch (const vcl::Exception& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"D:\\banner.jpg\". ", 0), 0u) << e.what();
    }
  }
}

TEST(Jpeg, FileCutInsideTheScanIsCompletedByLibjpeg) {
  // Big enough that the scan, not the tables, makes up most of the file.
  const std::string whole = fixtures::MakeJpeg(256, 256, [](int x, int y) {
    return ((x / 8 + y / 8) & 1) ? 0xFFFFFFu : 0x000000u;
  });
  vcl::TPicture pic = Decode(whole.substr(0, whole.size() * 2 / 3));
  ASSERT_EQ(pic.Width, 256);
  ASSERT_EQ(pic.Height, 256);
  EXPECT_TRUE(Near(pic.PixelAt(4, 4), 0xFF000000u));
  EXPECT_TRUE(Near(pic.PixelAt(12, 4), 0xFFFFFFFFu));
}

TEST(Jpeg, DamagedOrHostileFilesGiveLibjpegsMessageCode) {
  const std::string good = fixtures::MakeJpeg(16, 16, 0x808080u);
  std::string twelveBit = good;
  twelveBit[good.find("\xFF\xC0") + 4] = 12;
  struct Case {
    const char* name;
    std::string file;
    pictures::SizeHint box;
    int code;
  };
  const std::vector<Case> cases = {
      {"empty", "", {}, JERR_INPUT_EMPTY},
      {"not a JPEG", "GIF89a, not what the name says", {}, JERR_NO_SOI},
      {"no frame before the end", good.substr(0, 20), {}, JERR_NO_IMAGE},
      {"zero width", WithFrameSize(good, 0, 16), {}, JERR_EMPTY_IMAGE},
      {"12-bit samples", twelveBit, {}, JERR_BAD_PRECISION},
      // 65000 x 65000 at natural size would take 16 GB.
      {"65000 x 65000", WithFrameSize(good, 65000, 65000), {}, JERR_IMAGE_TOO_BIG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Decode(c.file, c.box);
      ADD_FAILURE() << "decoded";
    } catch (const vcl::Exception& e) {
      EXPECT_EQ(std::string(e.what()), "JPEG error #" + std::to_string(c.code));
    }
  }
}
