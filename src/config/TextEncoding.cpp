/*
 * Converts between Windows-1253, UTF-8 and UTF-16 through one sorted table that serves both
 * directions. For a profile file, the byte-order mark decides the encoding, the marked text is
 * split into code points, and each of these is looked up as one Windows-1253 byte. The two direct
 * converters between UTF-8 and Windows-1253 use the same table, and everything that reads UTF-8
 * steps through Utf8CharacterAt, so malformed text is divided alike everywhere.
 */
#include "config/TextEncoding.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace config {

namespace {

// The table is ordered by unicode and not by byte: 0x83 follows 0xBD because its character is
// U+0192. A new entry must keep that order.
struct CodeMapping {
  uint16_t unicode;
  uint8_t byte;
};

// Every character of Windows-1253 above ASCII, sorted by code point for the
// binary search. The bytes 0x81, 0x88, 0x8A, 0x8C to 0x90, 0x98, 0x9A, 0x9C to
// 0x9F, 0xAA, 0xD2 and 0xFF hold no character.
constexpr CodeMapping kCp1253[] = {
    {0x00A0, 0xA0}, {0x00A3, 0xA3}, {0x00A4, 0xA4}, {0x00A5, 0xA5}, {0x00A6, 0xA6}, {0x00A7, 0xA7},
    {0x00A8, 0xA8}, {0x00A9, 0xA9}, {0x00AB, 0xAB}, {0x00AC, 0xAC}, {0x00AD, 0xAD}, {0x00AE, 0xAE},
    {0x00B0, 0xB0}, {0x00B1, 0xB1}, {0x00B2, 0xB2}, {0x00B3, 0xB3}, {0x00B5, 0xB5}, {0x00B6, 0xB6},
    {0x00B7, 0xB7}, {0x00BB, 0xBB}, {0x00BD, 0xBD}, {0x0192, 0x83}, {0x0384, 0xB4}, {0x0385, 0xA1},
    {0x0386, 0xA2}, {0x0388, 0xB8}, {0x0389, 0xB9}, {0x038A, 0xBA}, {0x038C, 0xBC}, {0x038E, 0xBE},
    {0x038F, 0xBF}, {0x0390, 0xC0}, {0x0391, 0xC1}, {0x0392, 0xC2}, {0x0393, 0xC3}, {0x0394, 0xC4},
    {0x0395, 0xC5}, {0x0396, 0xC6}, {0x0397, 0xC7}, {0x0398, 0xC8}, {0x0399, 0xC9}, {0x039A, 0xCA},
    {0x039B, 0xCB}, {0x039C, 0xCC}, {0x039D, 0xCD}, {0x039E, 0xCE}, {0x039F, 0xCF}, {0x03A0, 0xD0},
    {0x03A1, 0xD1}, {0x03A3, 0xD3}, {0x03A4, 0xD4}, {0x03A5, 0xD5}, {0x03A6, 0xD6}, {0x03A7, 0xD7},
    {0x03A8, 0xD8}, {0x03A9, 0xD9}, {0x03AA, 0xDA}, {0x03AB, 0xDB}, {0x03AC, 0xDC}, {0x03AD, 0xDD},
    {0x03AE, 0xDE}, {0x03AF, 0xDF}, {0x03B0, 0xE0}, {0x03B1, 0xE1}, {0x03B2, 0xE2}, {0x03B3, 0xE3},
    {0x03B4, 0xE4}, {0x03B5, 0xE5}, {0x03B6, 0xE6}, {0x03B7, 0xE7}, {0x03B8, 0xE8}, {0x03B9, 0xE9},
    {0x03BA, 0xEA}, {0x03BB, 0xEB}, {0x03BC, 0xEC}, {0x03BD, 0xED}, {0x03BE, 0xEE}, {0x03BF, 0xEF},
    {0x03C0, 0xF0}, {0x03C1, 0xF1}, {0x03C2, 0xF2}, {0x03C3, 0xF3}, {0x03C4, 0xF4}, {0x03C5, 0xF5},
    {0x03C6, 0xF6}, {0x03C7, 0xF7}, {0x03C8, 0xF8}, {0x03C9, 0xF9}, {0x03CA, 0xFA}, {0x03CB, 0xFB},
    {0x03CC, 0xFC}, {0x03CD, 0xFD}, {0x03CE, 0xFE}, {0x2013, 0x96}, {0x2014, 0x97}, {0x2015, 0xAF},
    {0x2018, 0x91}, {0x2019, 0x92}, {0x201A, 0x82}, {0x201C, 0x93}, {0x201D, 0x94}, {0x201E, 0x84},
    {0x2020, 0x86}, {0x2021, 0x87}, {0x2022, 0x95}, {0x2026, 0x85}, {0x2030, 0x89}, {0x2039, 0x8B},
    {0x203A, 0x9B}, {0x20AC, 0x80}, {0x2122, 0x99},
};

constexpr char kNoCharacter = '?';  // what the system puts for a character it cannot convert

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

}  // namespace

uint32_t CodePointOfCp1253(unsigned char byte) {
  // Turns the table round once, indexed by byte less 0x80: 0xC1 fills slot 0x41 with U+0391. Slots
  // that no entry fills stay 0.
  static const std::array<uint32_t, 128> kHigh = [] {
    std::array<uint32_t, 128> t{};
    for (const CodeMapping& m : kCp1253) t[m.byte - 0x80] = m.unicode;
    return t;
  }();
  return byte < 0x80 ? byte : kHigh[byte - 0x80];
}

char Cp1253OfCodePoint(uint32_t codePoint) {
  if (codePoint < 0x80) return static_cast<char>(codePoint);
  const auto* end = std::end(kCp1253);
  const auto* it = std::lower_bound(std::begin(kCp1253), end, codePoint,
                                    [](const CodeMapping& m, uint32_t u) { return m.unicode < u; });
  // The search gives the first entry not below the code point, which need not be equal: U+00C0
  // lands on the entry for U+0192 and so becomes "?".
  return it != end && it->unicode == codePoint ? static_cast<char>(it->byte) : kNoCharacter;
}

// The caller must keep at below the text's size, since the lead byte is read without a test.
Utf8Character Utf8CharacterAt(std::string_view s, size_t at) {
  Utf8Character c;
  const uint8_t lead = static_cast<uint8_t>(s[at]);
  if (lead < 0x80) return {lead, 1, true};
  int more = 0;
  uint32_t cp = 0, low = 0x80, high = 0xBF;  // bounds of the first continuation byte
  // 0xC0 and 0xC1 are left out because they could only spell ASCII in two bytes. They, stray
  // continuation bytes and leads above 0xF4 are malformed pieces of one byte.
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1; cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2; cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no encoded surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3; cp = lead & 0x07;
    // Four bytes are needed only from U+10000, which is F0 90 80 80; a lower second byte would be
    // an overlong form.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return c;
  }
  for (int k = 0; k < more; ++k) {
    const size_t i = at + 1 + static_cast<size_t>(k);
    // Text that ends inside a sequence gives a malformed piece of the bytes taken so far.
    if (i >= s.size()) return c;
    const uint8_t b = static_cast<uint8_t>(s[i]);
    if (k == 0 ? (b < low || b > high) : !IsContinuation(b)) return c;
    // Each continuation byte adds six bits: CE 91 starts as 0x0E and becomes 0x391.
    cp = (cp << 6) | (b & 0x3F);
    // Counted only once the byte is accepted, so E2 82 41 gives a malformed piece of two bytes and
    // the 41 is read next as "A".
    ++c.length;
  }
  return {cp, c.length, true};
}

// Nothing is checked here: a surrogate would be written as three bytes. U+03B1 becomes CE B1.
void AppendUtf8(uint32_t u, std::string& out) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

std::vector<uint32_t> UnicodeCodePoints(const std::string& s, TextEncoding encoding) {
  std::vector<uint32_t> points;
  if (encoding == TextEncoding::Utf8Bom) {
    // The mark is skipped unseen, so encoding must be what DetectTextEncoding gave for these same
    // bytes; on a shorter text the unsigned subtraction would wrap.
    points.reserve(s.size() - 3);
    for (size_t i = 3; i < s.size();) {
      const Utf8Character c = Utf8CharacterAt(s, i);
      points.push_back(c.codePoint);
      i += c.length;
    }
  } else if (encoding == TextEncoding::Utf16LeBom) {
    const size_t units = (s.size() - 2) / 2;  // an odd last byte is no character
    points.reserve(units);
    auto unitAt = [&](size_t n) {
      const size_t p = 2 + 2 * n;
      // Low byte first: 91 03 is U+0391. Without the unsigned casts, a byte from 0x80 up could
      // spread its sign over the other half.
      return static_cast<uint32_t>(static_cast<uint8_t>(s[p]) | (static_cast<uint8_t>(s[p + 1]) << 8));
    };
    for (size_t n = 0; n < units; ++n) {
      const uint32_t u = unitAt(n);
      if (u >= 0xD800 && u <= 0xDBFF && n + 1 < units) {
        const uint32_t next = unitAt(n + 1);
        if (next >= 0xDC00 && next <= 0xDFFF) {
          // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The
          // extra step of n passes over the second half.
          points.push_back(0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00));
          ++n;
          continue;
        }
      }
      points.push_back(u);
    }
  }
  return points;
}

std::string Utf8FromCp1253(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    const uint32_t u = CodePointOfCp1253(c);
    // A zero byte really is U+0000, so only a nonzero byte with code point 0, such as 0x81, counts
    // as empty.
    AppendUtf8(c && !u ? kReplacementCharacter : u, out);
  }
  return out;
}

std::string Cp1253FromUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const Utf8Character c = Utf8CharacterAt(text, i);
    out += c.wellFormed ? Cp1253OfCodePoint(c.codePoint) : kNoCharacter;
    // The length is at least 1 even for a malformed piece, so the loop always moves on.
    i += c.length;
  }
  return out;
}

// A file shorter than its mark, or with any other mark such as FE FF, counts as Ansi.
TextEncoding DetectTextEncoding(const std::string& fileBytes) {
  if (fileBytes.size() >= 2 && static_cast<uint8_t>(fileBytes[0]) == 0xFF &&
      static_cast<uint8_t>(fileBytes[1]) == 0xFE)
    return TextEncoding::Utf16LeBom;
  if (fileBytes.size() >= 3 && static_cast<uint8_t>(fileBytes[0]) == 0xEF &&
      static_cast<uint8_t>(fileBytes[1]) == 0xBB && static_cast<uint8_t>(fileBytes[2]) == 0xBF)
    return TextEncoding::Utf8Bom;
  return TextEncoding::Ansi;
}

std::string DecodeProfileText(const std::string& fileBytes) {
  const TextEncoding encoding = DetectTextEncoding(fileBytes);
  // This return is needed: UnicodeCodePoints gives nothing for an unmarked file, so its text would
  // come out empty.
  if (encoding == TextEncoding::Ansi) return fileBytes;
  // A surrogate, the replacement character and everything beyond the Basic
  // Plane are none of the code page's characters: each becomes one "?".
  std::string out;
  for (uint32_t u : UnicodeCodePoints(fileBytes, encoding)) out += Cp1253OfCodePoint(u);
  return out;
}

}  // namespace config
