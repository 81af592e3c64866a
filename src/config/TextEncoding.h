// How a disc description or skin file's bytes become the text that the INI
// reader parses. The profile functions of Windows read a file that begins with
// a byte-order mark as Unicode and hand it to the "A" callers converted to the
// system code page; a Greek system's is Windows-1253. A file without a mark is
// taken byte for byte. Authors meet this when an editor saves their Greek
// description as "Unicode" or as UTF-8 with a mark.
#pragma once
#include <string>

enum class TextEncoding { Ansi, Utf8Bom, Utf16LeBom };

TextEncoding DetectTextEncoding(const std::string& fileBytes);

// Returns the file's text as the profile functions see it: Windows-1253 bytes,
// BOM removed. A character that Windows-1253 lacks, and every malformed piece
// of the Unicode text (a broken UTF-8 sequence, a lone surrogate), becomes
// "?"; an odd last byte of a UTF-16 file is dropped. Unmarked files come back
// unchanged.
std::string DecodeProfileText(const std::string& fileBytes);
