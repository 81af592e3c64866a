/*
 * Round-trips generated pictures through the bitmap, JPEG and icon encoders and reads the bytes
 * back with the separate readers in TestDecoders.h. Bitmaps and the small icon must come back
 * exactly, while JPEG and an icon with more colours than its palette can hold may differ by a
 * fixed limit per channel. The header fields and padding of a bitmap are also checked directly in
 * the encoded string.
 */
#include "ImageFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "TestDecoders.h"

namespace artgen {
namespace {

using testing::DecodeBmp24;
using testing::DecodeIco;
using testing::DecodeJpeg;
using testing::Le16;
using testing::Le32;

// Gives each column, row and channel its own step, so a flipped row or swapped channel changes the
// result. At the largest size used, 19 by 3, the values peak at 18 * 13 + 1 = 235, so none wraps
// past a byte.
Rgb8Image Pattern(int w, int h) {
  Rgb8Image img{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.rgb.insert(img.rgb.end(), {static_cast<uint8_t>(x * 13 + 1), static_cast<uint8_t>(y * 50 + 2),
                                     static_cast<uint8_t>((x + y) * 7 + 3)});
  return img;
}

// The widths of the design pictures need one, two and three bytes of row
// padding; rows must also run bottom-up with blue first.
TEST(ImageFilesTest, BitmapRowsArePaddedBottomUpAndBlueFirst) {
  for (int width : {1, 2, 3, 4, 13, 17, 19}) {
    SCOPED_TRACE(width);
    const Rgb8Image img = Pattern(width, 3);
    const std::string bmp = EncodeBmp24(img);
    // Rounds a row up to a multiple of four bytes: width 13 has 39 bytes and gets one of padding,
    // width 4 has 12 and gets none.
    const size_t stride = (width * 3 + 3) / 4 * 4;
    EXPECT_EQ(Le32(bmp, 2), bmp.size());
    EXPECT_EQ(Le32(bmp, 10), 54u);
    EXPECT_EQ(bmp.size(), 54 + stride * 3);
    // The image size field counts the padding but not the 54 header bytes.
    EXPECT_EQ(Le32(bmp, 34), stride * 3);
    // The first stored row is the picture's bottom row.
    EXPECT_EQ(static_cast<uint8_t>(bmp[54]), img.At(0, 2)[2]);
    EXPECT_EQ(static_cast<uint8_t>(bmp[56]), img.At(0, 2)[0]);
    for (size_t pad = width * 3; pad < stride; ++pad) EXPECT_EQ(bmp[54 + pad], '\0');
    EXPECT_EQ(DecodeBmp24(bmp).image, img);
  }
}

// Alternating red and green columns keep their colours only without chroma
// subsampling; with it they would both turn a muddy yellow.
TEST(ImageFilesTest, JpegKeepsFullColourResolution) {
  Rgb8Image img{16, 16, {}};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      img.rgb.insert(img.rgb.end(), {static_cast<uint8_t>(x % 2 ? 0 : 230), static_cast<uint8_t>(x % 2 ? 200 : 20),
                                     30});
  const testing::Decoded d = DecodeJpeg(EncodeJpeg(img, 92));
  ASSERT_EQ(d.width, 16);
  ASSERT_EQ(d.height, 16);
  // The decoder reports the chroma to luma sampling ratio times ten, so 10 means equal resolution
  // and halved chroma would give 5.
  EXPECT_EQ(d.hSampling, 10);
  EXPECT_EQ(d.vSampling, 10);
  int worst = 0;
  for (size_t i = 0; i < img.rgb.size(); ++i) worst = std::max(worst, std::abs(img.rgb[i] - d.image.rgb[i]));
  // JPEG is lossy, so an exact match is impossible. Averaging neighbouring columns would put red
  // near 125, over 100 away from either original, well beyond this limit.
  EXPECT_LT(worst, 40);
}

IconImage SmallIcon() {
  IconImage icon;
  icon.colour = Pattern(5, 3);
  // The top and bottom rows differ, and the bottom one is not symmetric, so a mask stored upside
  // down or mirrored fails the comparison.
  icon.transparent = {true, false, false, false, true,  //
                      false, false, false, false, false,  //
                      true, true, false, false, false};
  return icon;
}

TEST(ImageFilesTest, IconHoldsEveryRequestedDepthWithItsMask) {
  const IconImage icon = SmallIcon();
  const auto entries = DecodeIco(EncodeIco(icon, {8, 24}));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].bits, 8);
  EXPECT_EQ(entries[1].bits, 24);
  for (const auto& e : entries) {
    SCOPED_TRACE(e.bits);
    ASSERT_EQ(e.width, 5);
    ASSERT_EQ(e.height, 3);
    EXPECT_EQ(e.transparent, icon.transparent);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        const size_t i = static_cast<size_t>(y) * 5 + x;
        if (icon.transparent[i]) {
          EXPECT_TRUE(e.xorIsBlack[i]) << "masked pixels must XOR nothing onto the screen";
        } else {
          // Fewer than 255 colours fit the palette exactly.
          EXPECT_EQ(e.colour.At(x, y), icon.colour.At(x, y)) << x << "," << y;
        }
      }
  }
}

TEST(ImageFilesTest, PaletteOfAPictureWithManyColoursStaysClose) {
  IconImage icon;
  icon.colour = {32, 32, {}};
  // Red and green alone make all 1024 pixels distinct, which forces the 8-bit palette to
  // approximate. Blue peaks at 31 * 31 / 4 = 240 and stays within a byte.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      icon.colour.rgb.insert(icon.colour.rgb.end(),
                             {static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), static_cast<uint8_t>(x * y / 4)});
  icon.transparent.assign(32 * 32, false);
  const auto entries = DecodeIco(EncodeIco(icon, {8}));
  ASSERT_EQ(entries.size(), 1u);
  // With more colours than slots, the palette is expected to fill every slot it was offered.
  EXPECT_EQ(MedianCutPalette(icon, 255).size(), 255u);
  int worst = 0;
  for (size_t i = 0; i < icon.colour.rgb.size(); ++i)
    worst = std::max(worst, std::abs(icon.colour.rgb[i] - entries[0].colour.rgb[i]));
  EXPECT_LE(worst, 24);
}

}  // namespace
}  // namespace artgen
