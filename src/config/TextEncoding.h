// How a disc description or skin file's bytes become the text that the INI
// reader parses. The profile functions of Windows read a file that begins with
// a byte-order mark as Unicode and hand it to the "A" callers converted to the
// system code page; a Greek system's is Windows-1253. A file without a mark is
// taken byte for byte. Authors meet this when an editor saves their Greek
// description as "Unicode" or as UTF-8 with a mark.
//
// The one place that knows Windows-1253 and how UTF-8 and UTF-16 are read:
// the disc checker reports what the launcher does with a file from these same
// rules.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace config {

enum class TextEncoding { Ansi, Utf8Bom, Utf16LeBom };

TextEncoding DetectTextEncoding(const std::string& fileBytes);

// Returns the file's text as the profile functions see it: Windows-1253 bytes,
// BOM removed. A character that Windows-1253 lacks, and every malformed piece
// of the Unicode text (a broken UTF-8 sequence, a lone surrogate), becomes
// "?"; an odd last byte of a UTF-16 file is dropped. Unmarked files come back
// unchanged.
std::string DecodeProfileText(const std::string& fileBytes);

// The character that stands for a malformed piece of Unicode text.
constexpr uint32_t kReplacementCharacter = 0xFFFD;

// One character of UTF-8 text. Only the shortest form of a code point up to
// U+10FFFF that is no surrogate is well-formed. A malformed piece takes its
// longest well-formed start, at least one byte, so that the byte that broke it
// begins the next character.
struct Utf8Character {
  uint32_t codePoint = kReplacementCharacter;  // kReplacementCharacter when malformed
  size_t length = 1;                           // bytes taken from the text
  bool wellFormed = false;
};
Utf8Character Utf8CharacterAt(std::string_view text, size_t at);

void AppendUtf8(uint32_t codePoint, std::string& out);

// The characters of a marked file's text after its mark, as code points: a
// malformed piece of UTF-8 gives kReplacementCharacter, a lone UTF-16
// surrogate gives itself, and an odd last byte of UTF-16 is dropped. An
// unmarked file gives nothing.
std::vector<uint32_t> UnicodeCodePoints(const std::string& fileBytes, TextEncoding encoding);

// Windows-1253, both ways. A byte that the code page leaves empty has code
// point 0; a character that the code page lacks becomes "?", as the system
// writes it.
uint32_t CodePointOfCp1253(unsigned char byte);
char Cp1253OfCodePoint(uint32_t codePoint);

// Windows-1253 bytes as UTF-8; an empty byte becomes U+FFFD.
std::string Utf8FromCp1253(const std::string& text);
// UTF-8 as Windows-1253 bytes; a character the code page lacks, and every
// malformed piece, becomes "?".
std::string Cp1253FromUtf8(const std::string& text);

}  // namespace config
