// Writes a small seed corpus for each fuzzer into the folder given: one
// sample of every layout the decoders know, made by the unit tests' fixtures.
#include <cstdio>
#include <string>
#include <vector>

#include "DiscFuzz.h"
#include "PictureFixtures.h"

namespace {

// Creates no folders, so the part of a seed's name before the slash must already exist as a folder
// under the root.
bool Write(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so that the file is closed even after a short write, and a failed flush
  // counts as failure too.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds <corpus folder>\n");
    return 2;
  }
  const std::string root = argv[1];
  // A one-pixel checkerboard: (0,0) gives 0xF0E0D0, (1,0) and (0,1) give 0x3366CC.
  auto pattern = [](int x, int y) { return ((x ^ y) & 1) ? 0x3366CCu : 0xF0E0D0u; };
  std::vector<std::pair<std::string, std::string>> seeds;

  using fixtures::BmpSpec;
  using fixtures::Bytes;
  seeds.push_back({"bmp/24", fixtures::MakeBmp24(5, 3, pattern)});
  seeds.push_back({"bmp/24_odd", fixtures::MakeBmp24(6, 5, pattern)});
  {
    BmpSpec b;
    b.width = 3; b.height = 2; b.bitCount = 1; b.palette = {0, 0xFFFFFF};
    // One bit a pixel, rows padded to four bytes: 0x40 starts 010 and 0xA0 starts 101, so the two
    // rows are opposites.
    b.pixels = Bytes({0x40, 0, 0, 0, 0xA0, 0, 0, 0});
    seeds.push_back({"bmp/1", fixtures::MakeBmp(b)});
    // The same pixels behind the 12-byte core header, whose palette entries take three bytes
    // instead of four.
    b.headerSize = 12; b.palette = {0, 0xFFFFFF};
    seeds.push_back({"bmp/core", fixtures::MakeBmp(b)});
  }
  {
    BmpSpec b;
    b.width = 4; b.height = 3; b.bitCount = 8; b.compression = 1;
    b.palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    // Four pixels of index 1, end of line; a literal run of three (2, 3, 0) with a pad byte, end
    // of line; a jump one pixel right, two pixels of index 3, end of bitmap.
    b.pixels = Bytes({4, 1, 0, 0, 0, 3, 2, 3, 0, 0, 0, 0, 0, 2, 1, 0, 2, 3, 0, 1});
    seeds.push_back({"bmp/rle8", fixtures::MakeBmp(b)});
    b.bitCount = 4; b.compression = 2; b.width = 5; b.height = 2;
    // Five pixels alternating 1, 2, 1, 2, 1, then a literal run 3, 0, 1 that leaves the last two
    // pixels of its row unset.
    b.pixels = Bytes({5, 0x12, 0, 0, 0, 3, 0x30, 0x10, 0, 1});
    seeds.push_back({"bmp/rle4", fixtures::MakeBmp(b)});
  }
  {
    BmpSpec b;
    // A negative height stores the top row first; the pixels below are green and red, then blue
    // and white.
    b.headerSize = 108; b.width = 2; b.height = -2; b.bitCount = 16; b.compression = 3;
    b.masks = {0xF800, 0x07E0, 0x001F};
    b.pixels = Bytes({0xE0, 0x07, 0x00, 0xF8, 0x1F, 0x00, 0xFF, 0xFF});
    seeds.push_back({"bmp/v4_565", fixtures::MakeBmp(b)});
    // Size and compression carry over from the seed above, so 2 x 2 pixels of four bytes need the
    // 16 bytes below.
    b.headerSize = 40; b.bitCount = 32; b.masks = {0xFF, 0xFF00, 0xFF0000};
    b.pixels = std::string(16, '\x7F');
    seeds.push_back({"bmp/32_fields", fixtures::MakeBmp(b)});
  }

  fixtures::IcoEntry e4, e32;
  e4.width = e4.height = 4; e4.bitCount = 4; e4.argb = pattern;
  e4.masked = [](int x, int) { return x == 0; };
  // The left column is fully transparent and the right one has alpha 0x80, so partial alpha is
  // covered as well.
  e32.width = e32.height = 2; e32.argb = [](int x, int) { return x ? 0x80112233u : 0u; };
  seeds.push_back({"ico/4", fixtures::MakeIco({e4})});
  seeds.push_back({"ico/two", fixtures::MakeIco({e4, e32})});
  seeds.push_back({"ico/32", fixtures::MakeIco(2, 0xFF336699u)});

  seeds.push_back({"wmf/placeable", fixtures::MakeWmf(true)});
  seeds.push_back({"wmf/plain", fixtures::MakeWmf(false)});
  seeds.push_back({"emf/frame", fixtures::MakeEmf()});

  seeds.push_back({"jpeg/rgb", fixtures::MakeJpeg(16, 16, pattern, 75)});
  // JPEG codes blocks of 8 x 8, so 17 x 9 leaves one column and one row over.
  seeds.push_back({"jpeg/rgb_odd", fixtures::MakeJpeg(17, 9, pattern, 75)});
  seeds.push_back({"jpeg/grey", fixtures::MakeJpeg(8, 8, pattern, 75, 1)});
  seeds.push_back({"jpeg/cmyk", fixtures::MakeJpeg(8, 8, pattern, 75, 4)});

  seeds.push_back({"ini/disc", "[Autorun]\r\nLang=Greek\r\n[MainForm]\r\nColor=$00F0E0D0\r\nHideBanner=1\r\n"});
  seeds.push_back({"ini/numbers", "[Icons]\nColor=0x7FFFFFFF\nLang=\"quoted\"\n; note\n[Movie]\nColor=-12\n"});
  {
    // Descriptions saved by editors as "Unicode" and as UTF-8 with a mark, with
    // Greek, a pair of surrogate halves and a lone one to start from.
    const std::u16string text = u"[Movie]\r\nTitle=\u03A4\u03AF\u03C4\u03BB\u03BF\u03C2 \U0001F3AC\r\n"
                                u"[Autorun]\r\nHideBanner=1\r\nLang=\xD800Greek\r\n";
    std::string utf16 = "\xFF\xFE";
    // Low byte first, to match the FF FE mark.
    for (char16_t u : text) {
      utf16.push_back(static_cast<char>(u & 0xFF));
      utf16.push_back(static_cast<char>(u >> 8));
    }
    seeds.push_back({"ini/utf16", utf16});
    // 41 bytes are the mark, 19 whole units and half of another.
    seeds.push_back({"ini/utf16_odd", utf16.substr(0, 41)});
    // E2 82 is a three-byte character cut short before "G", and C0 AF is an overlong "/".
    seeds.push_back({"ini/utf8", "\xEF\xBB\xBF[Movie]\nTitle=\xCE\xA4\xCE\xAF\xCF\x84\xCE\xBB\xCE\xBF\xCF\x82"
                                 " \xF0\x9F\x8E\xAC\n[Autorun]\nHideBanner=1\nLang=\xE2\x82Greek\xC0\xAF\n"});
  }

  {
    // Whole disc folders for the checker: the demo disc's kind of description
    // and skin with each kind of picture, and a few traps to start from.
    const std::string description =
        "[Autorun]\r\nSkinsPath=Skin\r\nAutoPlay=yes\r\nShutDownWindows=1\r\nMovieDescription=About\r\n"
        "[Options]\r\nLang=greek\r\n[Main]\r\nversion=1.0\r\nNumberCDs=2\r\nCD=1\r\n"
        "[Extras]\r\nDescr1=Trailer\r\nPath1=D:\\Extras/t.avi\r\n[Programs]\r\nProg2Name=xvid\r\n";
    // Extension, section and key; the rows must keep the order of pictures below, as one index
    // serves both.
    const char* kinds[][3] = {{"bmp", "MainForm", "MainBar"}, {"ico", "Icons", "PlayIcon"},
                              {"jpg", "MainForm", "PlayImage"}, {"wmf", "Icons", "ExitIcon"},
                              {"emf", "MainForm", "MovDescrUp1Image"}};
    const std::string pictures[] = {fixtures::MakeBmp24(5, 3, pattern), fixtures::MakeIco(2, 0xFF336699u),
                                    fixtures::MakeJpeg(16, 16, pattern, 75), fixtures::MakeWmf(true),
                                    fixtures::MakeEmf()};
    for (int i = 0; i < 5; ++i) {
      // For bmp this writes [MainForm] twice, the second time with MainBar=pic.bmp.
      const std::string skin = std::string("[MainForm]\nColor=$00F0E0D0\n[") + kinds[i][1] + "]\n" +
                               kinds[i][2] + "=pic." + kinds[i][0] + "\n";
      seeds.push_back({std::string("disc/") + kinds[i][0], discfuzz::JoinInput(description, skin, pictures[i])});
    }
    // JoinInput still writes both separators, so SplitInput finds an empty skin and an empty
    // picture.
    seeds.push_back({"disc/bare", discfuzz::JoinInput("[Movie]\nTitle=A\n", "", "")});
  }

  // Stops at the first failure; seeds already written stay.
  for (const auto& [name, bytes] : seeds) {
    if (!Write(root + "/" + name, bytes)) {
      std::fprintf(stderr, "make_seeds: cannot write %s/%s\n", root.c_str(), name.c_str());
      return 1;
    }
  }
  return 0;
}
