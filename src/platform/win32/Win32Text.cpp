/*
 * Prepares the program's single-byte text for Win32 calls: widened from code page 1253, as an open
 * dialog's filter list, or with the line ends an edit control needs.
 */
#include "platform/win32/Win32Text.h"

#include "platform/win32/Win32Api.h"

namespace win32 {

WideText Widen(const std::string& cp1253) {
  const int len = static_cast<int>(cp1253.size());
  // The first call only measures. It takes no length of 0, so empty text skips both calls and
  // leaves just the terminator.
  int n = len ? MultiByteToWideChar(1253, 0, cp1253.data(), len, nullptr, 0) : 0;
  std::vector<wchar_t> out(static_cast<size_t>(n) + 1, L'\0');
  if (n) MultiByteToWideChar(1253, 0, cp1253.data(), len, out.data(), n);
  return WideText(std::move(out));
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
      // Skips the "\n" of a pair, so "\r\n" stays one line break.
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
