/*
 * Converts between the launcher's 8-bit strings and the UTF-16 of the system's W functions, and
 * reshapes text for the open dialog and the edit control. Both Widen forms run through Decode,
 * which appends to one buffer, so a text of mixed encodings is built piece by piece. Decode and
 * Utf8 call the system twice, first for the length, then to fill.
 */
#include "win32/Win32Text.h"

#include "win32/Win32Api.h"

namespace win32 {

namespace {

// Appends bytes decoded from the code page.
void Decode(unsigned codePage, const char* bytes, size_t size, std::vector<wchar_t>& out) {
  const int len = static_cast<int>(size);
  // The system call fails on a length of 0, so an empty piece skips it and adds nothing.
  const int n = len ? MultiByteToWideChar(codePage, 0, bytes, len, nullptr, 0) : 0;
  if (n <= 0) return;
  const size_t at = out.size();
  out.resize(at + static_cast<size_t>(n));
  MultiByteToWideChar(codePage, 0, bytes, len, out.data() + at, n);
}

}  // namespace

WideText Widen(const std::string& cp1253) { return Widen(cp1253, platform::TextSpan{}); }

WideText Widen(const std::string& text, platform::TextSpan systemText) {
  // Clamping keeps begin <= end <= size, so the three pieces cover each byte once: 10 bytes with a
  // span of 4 to 20 split into 0-4, 4-10 and an empty tail.
  const size_t end = systemText.end < text.size() ? systemText.end : text.size();
  const size_t begin = systemText.begin < end ? systemText.begin : end;
  std::vector<wchar_t> out;
  Decode(1253, text.data(), begin, out);
  Decode(CP_UTF8, text.data() + begin, end - begin, out);
  Decode(1253, text.data() + end, text.size() - end, out);
  // WideText::size() subtracts this NUL, so even an empty text needs it.
  out.push_back(L'\0');
  return WideText(std::move(out));
}

std::string Utf8(const wchar_t* text, size_t length) {
  const int len = static_cast<int>(length);
  const int n = len ? WideCharToMultiByte(CP_UTF8, 0, text, len, nullptr, 0, nullptr, nullptr) : 0;
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, len, &out[0], n, nullptr, nullptr);
  return out;
}

std::string DialogFilter(const std::string& filter) {
  std::string out = filter;
  for (char& c : out)
    if (c == '|') c = '\0';
  // One NUL ends the last entry, a second ends the list.
  out.push_back('\0');
  out.push_back('\0');
  return out;
}

std::string ToCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      // Takes the LF of a CR LF pair along, or one break would become two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace win32
