/*
 * Pins the text conversions between UTF-16, UTF-8 and the Greek code page Windows-1253.
 * Hand-written tables give the edge cases: marks, broken sequences, lone surrogates and characters
 * the code page lacks. Loops over whole ranges then show that the mapping is complete in both
 * directions. The small helpers build marked files from plain text, so a case need only state its
 * text and the bytes it should become.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/TextEncoding.h"

using config::AppendUtf8;
using config::CodePointOfCp1253;
using config::Cp1253FromUtf8;
using config::DecodeProfileText;
using config::DetectTextEncoding;
using config::TextEncoding;
using config::UnicodeCodePoints;
using config::Utf8Character;
using config::Utf8CharacterAt;
using config::Utf8FromCp1253;
using config::kReplacementCharacter;

namespace {

// A UTF-16 LE file: the mark, then the text's code units.
std::string Utf16File(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t u : text) {
    // Low byte first, as little-endian asks: U+03A4 is written as A4 03.
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

std::string Utf8File(const std::string& text) { return "\xEF\xBB\xBF" + text; }

// Greek letters with and without accents, as Windows-1253 bytes.
const std::string kTitle1253 = "\xD4\xDF\xF4\xEB\xEF\xF2 \xC2\xDF\xED\xF4\xE5\xEF";  // Τίτλος Βίντεο
// The same title three times: 13 bytes in the code page, 13 code units here and 25 bytes in the
// UTF-8 below, so one expected result serves both marked encodings.
const std::u16string kTitle16 = u"Τίτλος Βίντεο";
const std::string kTitle8 = u8"Τίτλος Βίντεο";

// Only a whole mark at the very start counts. Everything else, plain ASCII and the empty file
// included, is taken as 8-bit text.
TEST(TextEncoding, Detection) {
  struct Case { std::string bytes; TextEncoding want; };
  const Case cases[] = {
      {"", TextEncoding::Ansi},
      {"[Movie]\r\n", TextEncoding::Ansi},
      {"\xFF", TextEncoding::Ansi},                  // half a mark
      {"\xFF\xFE", TextEncoding::Utf16LeBom},        // the mark alone
      {"\xFE\xFF\x00[", TextEncoding::Ansi},         // big-endian is no mark the reader knows
      {"\xEF\xBB", TextEncoding::Ansi},
      {"\xEF\xBB\xBF", TextEncoding::Utf8Bom},
      {"\xEF\xBB\xBF[A]", TextEncoding::Utf8Bom},
      {kTitle1253, TextEncoding::Ansi},              // 8-bit Greek has no mark
  };
  for (const Case& c : cases) EXPECT_EQ(DetectTextEncoding(c.bytes), c.want) << c.bytes;
}

TEST(TextEncoding, ConversionToWindows1253) {
  // Some cases give their bytes with an explicit length, because a std::string made from a plain
  // literal ends at the first NUL and UTF-16 text is full of them.
  struct Case { const char* what; std::string bytes; std::string want; };
  const Case cases[] = {
      {"UTF-16 Greek", Utf16File(kTitle16), kTitle1253},
      {"UTF-8 Greek", Utf8File(kTitle8), kTitle1253},
      {"UTF-16 capitals and final sigma", Utf16File(u"ΑΩ ς ΐΰ"), "\xC1\xD9 \xF2 \xC0\xE0"},
      {"UTF-16 Greek tonos marks", Utf16File(u"΄΅Ά"), "\xB4\xA1\xA2"},
      {"UTF-16 punctuation the code page has", Utf16File(u"€ … – — ‘’ “” ™ £ © ½"),
       "\x80 \x85 \x96 \x97 \x91\x92 \x93\x94 \x99 \xA3 \xA9 \xBD"},
      {"UTF-16 accented Latin", Utf16File(u"Café Müller"), "Caf? M?ller"},
      {"UTF-8 accented Latin", Utf8File(u8"Ça déjà"), "?a d?j?"},
      {"UTF-16 outside the code page", Utf16File(u"日本 Ж"), "?? ?"},
      {"UTF-16 pair beyond the Basic Plane is one character", Utf16File(u"a\U0001F3ACb"), "a?b"},
      {"UTF-8 four-byte character", Utf8File(u8"a\U0001F3ACb"), "a?b"},
      {"CRLF and LF stay", Utf16File(u"[A]\r\nK=ά\nL=1\r\n"), "[A]\r\nK=\xDC\nL=1\r\n"},
      {"UTF-8 CRLF stays", Utf8File("[A]\r\nK=v\r\n"), "[A]\r\nK=v\r\n"},
      {"UTF-16 mark only", "\xFF\xFE", ""},
      {"UTF-8 mark only", "\xEF\xBB\xBF", ""},
      {"UTF-16 odd last byte dropped", std::string("\xFF\xFE" "A\0" "B", 5), "A"},
      {"UTF-16 mark and one byte", "\xFF\xFEQ", ""},
      {"UTF-16 lone high half", Utf16File(u"a") + std::string("\x3D\xD8" "b\0", 4), "a?b"},
      {"UTF-16 lone low half", Utf16File(u"a") + std::string("\x00\xDC" "b\0", 4), "a?b"},
      {"UTF-16 high half at the end", Utf16File(u"a") + "\x3D\xD8", "a?"},
      {"UTF-16 two high halves", std::string("\xFF\xFE\x3D\xD8\x3D\xD8\xAC\xDF", 8), "??"},
      {"UTF-16 NUL stays a NUL", std::string("\xFF\xFE" "a\0\0\0b\0", 8), std::string("a\0b", 3)},
      {"UTF-8 truncated at the end", Utf8File("ab\xCE"), "ab?"},
      {"UTF-8 truncated before ASCII", Utf8File("\xE2\x82x"), "?x"},
      {"UTF-8 stray continuation", Utf8File("a\x80\xBF" "b"), "a??b"},
      {"UTF-8 overlong slash", Utf8File("\xC0\xAF"), "??"},
      {"UTF-8 encoded surrogate", Utf8File("\xED\xA0\x80"), "???"},
      {"UTF-8 above U+10FFFF", Utf8File("\xF4\x90\x80\x80"), "????"},
      {"UTF-8 invalid lead bytes", Utf8File("\xF8\xFF"), "??"},
      {"unmarked bytes stay as they are", kTitle1253 + "\r\n\xC3\xA9\x00", kTitle1253 + "\r\n\xC3\xA9\x00"},
      {"unmarked UTF-8 stays 8-bit", kTitle8, kTitle8},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeProfileText(c.bytes), c.want) << c.what;
}

// Every character that the code page holds survives the trip from UTF-16, and
// no other character lands on one of its bytes.
TEST(TextEncoding, EveryCodePageCharacterAndNothingElse) {
  // Listed in the order of the code page's bytes, from 0x80 for the euro sign to 0xFE for the last
  // letter, so the result can be compared with a plain count upwards.
  const std::u16string all =
      u"€‚ƒ„…†‡‰‹‘’“”•–—™›\u00A0΅Ά£¤¥¦§¨©«¬\u00AD®―°±²³΄µ¶·ΈΉΊ"
      u"»Ό½ΎΏΐΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΪΫάέήίΰαβγδεζηθικλμνξοπρςστυφχψωϊϋόύώ";
  const std::string got = DecodeProfileText(Utf16File(all));
  // One byte for each character; stop here if not, since the comparison below would say little.
  ASSERT_EQ(got.size(), all.size());
  std::string bytes;
  for (int b = 0x80; b <= 0xFF; ++b) {
    // The 17 bytes that hold no character in Windows-1253; the other 111 of the upper half must
    // all turn up.
    const bool empty = b == 0x81 || b == 0x88 || b == 0x8A || (b >= 0x8C && b <= 0x90) || b == 0x98 ||
                       b == 0x9A || (b >= 0x9C && b <= 0x9F) || b == 0xAA || b == 0xD2 || b == 0xFF;
    if (!empty) bytes.push_back(static_cast<char>(b));
  }
  EXPECT_EQ(got, bytes);

  // Everything else from U+0080 to U+2FFF must give exactly one "?". That includes control
  // characters such as U+0081, which must not slip through as the byte 0x81.
  std::u16string others;
  for (char16_t u = 0x80; u < 0x3000; ++u) {
    if (all.find(u) == std::u16string::npos && (u < 0xD800 || u > 0xDFFF)) others.push_back(u);
  }
  EXPECT_EQ(DecodeProfileText(Utf16File(others)), std::string(others.size(), '?'));
}

// The input here has no byte-order mark, unlike the profile files above. Seven Greek letters
// shrink from 14 bytes to 7, and a four-byte character becomes a single "?".
TEST(TextEncoding, Cp1253FromUtf8KeepsWhatTheCodePageHolds) {
  struct Case {
    std::string utf8, cp1253;
  } cases[] = {
      {"plain.txt", "plain.txt"},
      {"\xCE\xA4\xCF\x81\xCE\xAD\xCE\xB9\xCE\xBB\xCE\xB5\xCF\x81", "\xD4\xF1\xDD\xE9\xEB\xE5\xF1"},
      {"\xE2\x82\xAC \xC2\xA3", "\x80 \xA3"},       // euro and pound are in the code page
      {"caf\xC3\xA9", "caf?"},                        // é is not
      {"\xF0\x9F\x8E\xAC!", "?!"},                   // nor anything beyond it
      {"bad\xFF\xCE", "bad??"},                       // bytes that are no UTF-8
      {"\xE2\x82x", "?x"},                            // one "?" for a broken piece, as the profile reader
  };
  for (const Case& c : cases) EXPECT_EQ(Cp1253FromUtf8(c.utf8), c.cp1253) << c.utf8;
}

// Every byte of the code page goes to UTF-8 and back; the bytes that hold no
// character come out as U+FFFD.
TEST(TextEncoding, Utf8FromCp1253AndBack) {
  // Byte 0 is left to the last check, which needs strings with explicit lengths.
  for (int b = 1; b <= 0xFF; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = Utf8FromCp1253(byte);
    // An empty place cannot make the round trip: 0x81 becomes U+FFFD, written EF BF BD, and that
    // comes back as "?".
    if (b >= 0x80 && !CodePointOfCp1253(static_cast<unsigned char>(b))) {
      EXPECT_EQ(utf8, "\xEF\xBF\xBD") << b;
      EXPECT_EQ(Cp1253FromUtf8(utf8), "?") << b;
    } else {
      EXPECT_EQ(Cp1253FromUtf8(utf8), byte) << b;
    }
  }
  // A NUL inside the text neither ends it nor vanishes; D4 after it is U+03A4 and becomes CE A4.
  EXPECT_EQ(Utf8FromCp1253(std::string("a\0\xD4", 3)), std::string("a\0\xCE\xA4", 4));
}

TEST(TextEncoding, AppendUtf8WritesEveryLength) {
  struct Case { uint32_t codePoint; std::string utf8; };
  // The values sit on both sides of each change of length: 7F and 80, 7FF and 800, then the step
  // to four bytes and the highest code point. U+03A9 splits into 0E and 29, which gives CE A9.
  const Case cases[] = {
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x3A9, "\xCE\xA9"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x20AC, "\xE2\x82\xAC"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0x10000, "\xF0\x90\x80\x80"},   // beyond the Basic Plane: four bytes
      {0x1F3AC, "\xF0\x9F\x8E\xAC"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendUtf8(c.codePoint, out);
    EXPECT_EQ(out, c.utf8) << std::hex << c.codePoint;
    // Reading the result back ties writer and reader together: the one character must use up all
    // the bytes written.
    const Utf8Character back = Utf8CharacterAt(out, 0);
    EXPECT_TRUE(back.wellFormed) << std::hex << c.codePoint;
    EXPECT_EQ(back.codePoint, c.codePoint);
    EXPECT_EQ(back.length, out.size());
  }
}

// A malformed piece takes its longest well-formed start, so that the byte that
// broke it begins the next character.
TEST(TextEncoding, Utf8CharacterAtMalformedPieces) {
  struct Case { const char* what; std::string text; size_t length; };
  // F0 9F 8E before "a" takes three bytes and leaves the "a". E0 80, ED A0 and F4 90 are already
  // wrong at the second byte, so only the lead is taken and the following bytes become pieces of
  // their own.
  const Case cases[] = {
      {"stray continuation", "\x80" "a", 1},
      {"lead byte C0", "\xC0\xAF", 1},
      {"lead byte F5", "\xF5\x80\x80\x80", 1},
      {"cut at the end", "\xE2\x82", 2},
      {"cut before ASCII", "\xF0\x9F\x8E" "a", 3},
      {"overlong three bytes", "\xE0\x80\xAF", 1},
      {"encoded surrogate", "\xED\xA0\x80", 1},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 1},
  };
  for (const Case& c : cases) {
    const Utf8Character got = Utf8CharacterAt(c.text, 0);
    EXPECT_FALSE(got.wellFormed) << c.what;
    EXPECT_EQ(got.codePoint, kReplacementCharacter) << c.what;
    EXPECT_EQ(got.length, c.length) << c.what;
  }
}

// What the disc checker reads to name the characters a file loses.
TEST(TextEncoding, UnicodeCodePoints) {
  using V = std::vector<uint32_t>;
  // The mark itself is not in the list, and the pair D83C DFAC counts as one code point.
  EXPECT_EQ(UnicodeCodePoints(Utf16File(u"a\U0001F3AC\u03A9"), TextEncoding::Utf16LeBom), (V{'a', 0x1F3AC, 0x3A9}));
  // A lone half is reported with its own value, D83D, and not as U+FFFD as broken UTF-8 is. The
  // odd last byte "c" is dropped.
  EXPECT_EQ(UnicodeCodePoints(Utf16File(u"a") + std::string("\x3D\xD8" "b\0" "c", 5), TextEncoding::Utf16LeBom),
            (V{'a', 0xD83D, 'b'}));
  EXPECT_EQ(UnicodeCodePoints(Utf8File("a\xF0\x9F\x8E\xAC\xE2\x82x"), TextEncoding::Utf8Bom),
            (V{'a', 0x1F3AC, kReplacementCharacter, 'x'}));
  // Text without a mark has no Unicode code points to report, so the list is empty.
  EXPECT_EQ(UnicodeCodePoints("abc", TextEncoding::Ansi), V{});
}

}  // namespace
