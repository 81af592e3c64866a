#include "config/TextEncoding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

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
constexpr uint32_t kInvalid = 0xFFFFFFFFu;

void AppendCp1253(uint32_t codePoint, std::string& out) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
    return;
  }
  const auto* end = std::end(kCp1253);
  const auto* it = std::lower_bound(std::begin(kCp1253), end, codePoint,
                                    [](const CodeMapping& m, uint32_t u) { return m.unicode < u; });
  out.push_back(it != end && it->unicode == codePoint ? static_cast<char>(it->byte) : kNoCharacter);
}

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// One character from s at i, advancing i past it. A malformed sequence gives
// kInvalid and advances past its longest well-formed start only, so that the
// byte that broke it begins the next character (one "?" per broken piece).
uint32_t NextUtf8(const std::string& s, size_t& i) {
  const uint8_t lead = static_cast<uint8_t>(s[i++]);
  if (lead < 0x80) return lead;
  int more = 0;
  uint32_t cp = 0, low = 0x80, high = 0xBF;  // bounds of the first continuation byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1; cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2; cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no encoded surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3; cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return kInvalid;
  }
  for (int k = 0; k < more; ++k) {
    if (i >= s.size()) return kInvalid;
    const uint8_t b = static_cast<uint8_t>(s[i]);
    if (k == 0 ? (b < low || b > high) : !IsContinuation(b)) return kInvalid;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

std::string FromUtf8(const std::string& s, size_t start) {
  std::string out;
  out.reserve(s.size() - start);
  for (size_t i = start; i < s.size();) {
    const uint32_t cp = NextUtf8(s, i);
    if (cp == kInvalid) out.push_back(kNoCharacter);
    else AppendCp1253(cp, out);
  }
  return out;
}

std::string FromUtf16Le(const std::string& s, size_t start) {
  std::string out;
  const size_t units = (s.size() - start) / 2;  // an odd last byte is no character
  out.reserve(units);
  auto unitAt = [&](size_t n) {
    const size_t p = start + 2 * n;
    return static_cast<uint32_t>(static_cast<uint8_t>(s[p]) | (static_cast<uint8_t>(s[p + 1]) << 8));
  };
  for (size_t n = 0; n < units; ++n) {
    const uint32_t u = unitAt(n);
    if (u >= 0xD800 && u <= 0xDBFF && n + 1 < units) {
      const uint32_t next = unitAt(n + 1);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        // A pair is one character beyond the Basic Plane: Windows-1253 has none of those.
        out.push_back(kNoCharacter);
        ++n;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) out.push_back(kNoCharacter);  // a lone half
    else AppendCp1253(u, out);
  }
  return out;
}

}  // namespace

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
  switch (DetectTextEncoding(fileBytes)) {
    case TextEncoding::Utf16LeBom: return FromUtf16Le(fileBytes, 2);
    case TextEncoding::Utf8Bom: return FromUtf8(fileBytes, 3);
    case TextEncoding::Ansi: break;
  }
  return fileBytes;
}
