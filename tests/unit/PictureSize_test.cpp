/*
 * Checks that a picture's pixel size can be read from its headers, without decoding the image. The
 * JPEG and bitmap readers take their bytes from a reader that hands out limited pieces, so a
 * header or a skipped segment may be spread over several reads, and the test can measure how far a
 * reader went. Small helpers assemble JPEG streams marker by marker for layouts the fixtures do
 * not produce. The last test goes through ReadPictureSize, which picks the reader by extension and
 * reports failure by returning false.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PictureFixtures.h"
#include "TestWindow.h"
#include "pictures/PictureLoader.h"
#include "platform/Platform.h"

namespace {

// Hands the file out in pieces and counts what it handed out.
class CountingReader : public platform::IFileReader {
 public:
  // The default piece is far smaller than the 65000-byte segments used below, so skipping one of
  // those takes many reads.
  explicit CountingReader(std::string file, size_t piece = 1000) : file_(std::move(file)), piece_(piece) {}
  bool Read(uint8_t* buffer, size_t size, size_t& got, int&) override {
    // The smallest of the caller's room, the piece and what is left. At the end of the file this
    // gives 0 bytes and still returns true, so a caller has to take an empty read as the end or it
    // would loop for ever.
    got = std::min({size, piece_, file_.size() - handedOut});
    std::memcpy(buffer, file_.data() + handedOut, got);
    handedOut += got;
    return true;
  }
  // Also the read position, so it equals the number of bytes the code under test has taken.
  size_t handedOut = 0;

 private:
  std::string file_;
  size_t piece_;
};

std::string Segment(int marker, size_t bodyBytes, char fill = 'x') {
  // A JPEG segment's length counts its own two bytes but not the marker, and is stored high byte
  // first. A body of 65000 gives 65002, written as FD EA; a body above 65533 would not fit the
  // field.
  const size_t length = bodyBytes + 2;
  std::string s{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)};
  return s + std::string(bodyBytes, fill);
}

// The file with segments put right after its start-of-image marker.
std::string WithSegmentsFirst(const std::string& jpeg, const std::string& segments) {
  // The start-of-image marker is the first two bytes, FF D8, and has to stay in front.
  return jpeg.substr(0, 2) + segments + jpeg.substr(2);
}

bool JpegSize(const std::string& file, pictures::PixelSize& size) {
  CountingReader reader(file);
  return pictures::ReadJpegSize(reader, size);
}

// The frame header's marker and dimensions, for files written by hand.
std::string Frame(int marker, int width, int height) {
  // The length 11 covers itself (2), the precision (1), height (2), width (2), component count (1)
  // and one component (3). Height comes before width, so a reader that swaps them fails on any
  // frame that is not square.
  return std::string{'\xFF', static_cast<char>(marker), 0, 11, 8, static_cast<char>(height >> 8),
                     static_cast<char>(height & 0xFF), static_cast<char>(width >> 8),
                     static_cast<char>(width & 0xFF), 1, 1, 0x11, 0};
}

const std::string kSoi("\xFF\xD8", 2);

}  // namespace

TEST(PictureSize, JpegSizeComesFromTheFrameHeaderWhateverComesBeforeIt) {
  const std::string baseline = fixtures::MakeJpeg(37, 21, 0x336699u);
  const std::string progressive = fixtures::MakeJpeg(640, 9, [](int, int) { return 0x808080u; }, 90, 3, true);
  // If the fixture wrote a baseline file, the SOF2 row would pass without testing SOF2.
  ASSERT_NE(progressive.find("\xFF\xC2"), std::string::npos) << "the fixture is not progressive";
  struct Case {
    const char* what;
    std::string file;
    int width, height;
  };
  // The Exif body is filled with FF bytes, so segments have to be skipped by their length and not
  // searched for markers. C4 marks a table although it lies among the frame markers, so a plain
  // range check from C0 to CF would be wrong. The restart marker D0 has no length after it.
  const std::vector<Case> cases = {
      {"baseline (SOF0) after its JFIF segment", baseline, 37, 21},
      {"progressive (SOF2)", progressive, 640, 9},
      {"Exif, ICC and a comment before the frame",
       WithSegmentsFirst(baseline, Segment(0xE1, 65000, '\xFF') + Segment(0xE2, 3000) + Segment(0xFE, 10)), 37, 21},
      {"tables before the frame and fill bytes before its marker",
       kSoi + Segment(0xDB, 67) + Segment(0xC4, 30) + "\xFF\xFF\xFF" + Frame(0xC0, 1, 65535), 1, 65535},
      {"extended (SOF1)", kSoi + Frame(0xC1, 800, 600), 800, 600},
      {"lossless (SOF3)", kSoi + Frame(0xC3, 12, 34), 12, 34},
      {"arithmetic progressive (SOF10)", kSoi + Frame(0xCA, 65535, 1), 65535, 1},
      {"stray bytes and a restart marker before a marker", kSoi + "ab\xFF\xD0" + Frame(0xC0, 5, 6), 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pictures::PixelSize size;
    ASSERT_TRUE(JpegSize(c.file, size));
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
}

TEST(PictureSize, JpegWithoutAUsableFrameHeaderGivesNoSize) {
  const std::string jpeg = fixtures::MakeJpeg(37, 21, 0x336699u);
  // The cuts below are measured from here. Seven bytes on lie the marker, length, precision and
  // height, so that cut ends just before the width.
  const size_t sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  struct Case {
    const char* what;
    std::string file;
  };
  // Image data (DA) or the end marker (D9) stops the search, even though a good frame follows. A
  // length of 1 cannot cover its own two bytes, and a frame length of 4 leaves room for the
  // precision and half of the height.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"start marker only", kSoi},
      {"not a JPEG (a bitmap)", fixtures::MakeBmp24(3, 2, 0u)},
      {"cut before the frame header", jpeg.substr(0, sof)},
      {"cut inside the frame header", jpeg.substr(0, sof + 7)},
      {"cut inside an APP segment", WithSegmentsFirst(jpeg, Segment(0xE1, 5000)).substr(0, 3000)},
      {"the image data before any frame", kSoi + Segment(0xDA, 12) + Frame(0xC0, 5, 6)},
      {"the end of the image before any frame", kSoi + "\xFF\xD9" + Frame(0xC0, 5, 6)},
      {"height 0 (given later by a DNL marker)", kSoi + Frame(0xC0, 5, 0)},
      {"width 0", kSoi + Frame(0xC2, 0, 6)},
      {"a segment length below 2", kSoi + std::string("\xFF\xE0\x00\x01", 4) + Frame(0xC0, 5, 6)},
      {"a frame header too short for its sizes", kSoi + std::string("\xFF\xC0\x00\x04\x08\x00", 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pictures::PixelSize size;
    EXPECT_FALSE(JpegSize(c.file, size));
  }
}

TEST(PictureSize, JpegIsReadOnlyUpToItsFrameHeader) {
  // A large banner: 200 kB of APP segments, then the frame, then 5 MB.
  std::string segments;
  // Each segment takes 65004 bytes with its marker and length, so the frame starts after more than
  // 195012 bytes.
  for (int i = 0; i < 3; ++i) segments += Segment(0xE1 + i, 65000);
  std::string file = WithSegmentsFirst(fixtures::MakeJpeg(64, 48, 0x102030u), segments);
  // The segments are filled with 'x', so they cannot hold an earlier FF C0. The width ends 9 bytes
  // after the marker's start, which the 10 covers.
  const size_t frameEnd = file.find("\xFF\xC0") + 10;
  file += std::string(5 * 1024 * 1024, '\0');
  CountingReader reader(file, 64 * 1024);
  pictures::PixelSize size;
  ASSERT_TRUE(pictures::ReadJpegSize(reader, size));
  EXPECT_EQ(size.width, 64);
  // A reader asks for whole pieces, so it may run past the frame by up to one of them; reading on
  // into the 5 MB would break the limit.
  EXPECT_LE(reader.handedOut, frameEnd + 64 * 1024);
}

TEST(PictureSize, BitmapSizeComesFromItsInfoHeader) {
  struct Case {
    const char* what;
    fixtures::BmpSpec spec;
    int width, height;
  };
  std::vector<Case> cases;
  // The 12-byte header stores its sizes in 16 bits and the longer ones in 32, so both layouts are
  // read. A width of 425 does not fit in one byte.
  for (int headerSize : {12, 40, 108, 124}) {
    fixtures::BmpSpec b;
    b.headerSize = headerSize;
    b.width = 425;
    b.height = 17;
    cases.push_back({"bottom-up", b, 425, 17});
  }
  fixtures::BmpSpec topDown;
  topDown.width = 3;
  // A negative height means that the rows are stored from the top down; the size reported is 2,
  // without the sign.
  topDown.height = -2;
  cases.push_back({"top-down (negative height)", topDown, 3, 2});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " header " + std::to_string(c.spec.headerSize));
    CountingReader reader(fixtures::MakeBmp(c.spec));
    pictures::PixelSize size;
    ASSERT_TRUE(pictures::ReadBitmapSize(reader, size));
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
}

TEST(PictureSize, BitmapWithoutAUsableHeaderGivesNoSize) {
  const std::string bmp = fixtures::MakeBmp24(3, 2, 0u);
  fixtures::BmpSpec noWidth;
  noWidth.width = 0;
  fixtures::BmpSpec noHeight;
  noHeight.height = 0;
  std::string unknownHeader = bmp;
  // Offset 14 holds the info header's own size. The rest stays a valid bitmap, so only this field
  // can cause the refusal.
  fixtures::Set32(unknownHeader, 14, 64);
  struct Case {
    const char* what;
    std::string file;
  };
  // The cut at 20 bytes leaves the 14-byte file header, the header size and half of the width.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"cut inside the info header", bmp.substr(0, 20)},
      {"no BM signature", "XY" + bmp.substr(2)},
      {"a JPEG", fixtures::MakeJpeg(8, 8, 0u)},
      {"an info header size Windows does not know", unknownHeader},
      {"width 0", fixtures::MakeBmp(noWidth)},
      {"height 0", fixtures::MakeBmp(noHeight)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountingReader reader(c.file);
    pictures::PixelSize size;
    EXPECT_FALSE(pictures::ReadBitmapSize(reader, size));
  }
}

namespace {
// TEST_F takes its suite name from the fixture class, and googletest does not let one suite mix
// fixtures, so this cannot join the plain PictureSize tests.
class PictureFileSize : public TestWindow {};
}  // namespace

TEST_F(PictureFileSize, EveryKindTheLauncherLoadsByItsExtension) {
  fixtures::IcoEntry small, chosen;
  // The 16 x 16 entry comes first in the file, so taking the first image would give the wrong
  // size.
  small.width = small.height = 16;
  chosen.width = chosen.height = 32;
  small.argb = chosen.argb = [](int, int) { return 0xFF000000u; };
  struct Case {
    const char* name;
    std::string content;
    int width, height;  // 0: no size
  };
  // "noextension" holds a valid bitmap and still gives no size: the name decides, not the content.
  const std::vector<Case> cases = {
      {"bar.JPG", fixtures::MakeJpeg(425, 17, 0x808080u), 425, 17},
      {"bar.jpeg", fixtures::MakeJpeg(9, 7, 0x808080u), 9, 7},
      {"play.Bmp", fixtures::MakeBmp24(105, 49, 0u), 105, 49},
      // The image the decoder takes: the one nearest the system's icon size.
      {"readme.ico", fixtures::MakeIco({small, chosen}), 32, 32},
      {"logo.wmf", fixtures::MakeWmf(false, 200, 100), 200, 100},
      {"logo.emf", fixtures::MakeEmf(), 96, 48},
      {"bar.png", "\x89PNG\r\n\x1a\n", 0, 0},
      {"noextension", fixtures::MakeBmp24(1, 1, 0u), 0, 0},
      {"broken.ico", "not an icon", 0, 0},
      {"cut.bmp", fixtures::MakeBmp24(4, 4, 0u).substr(0, 10), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddDiscFile(c.name, c.content);
    pictures::PixelSize size;
    // A width of 0 in the table stands for an expected false, and the size must then still be 0 x
    // 0.
    EXPECT_EQ(pictures::ReadPictureSize(fs, std::string(kDiscDir) + c.name, size), c.width > 0);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
  pictures::PixelSize size;
  // A missing file gives false here, where LoadPictureFile throws.
  EXPECT_FALSE(pictures::ReadPictureSize(fs, std::string(kDiscDir) + "missing.bmp", size));
}
