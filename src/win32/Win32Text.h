// Text conversions at the edge between the launcher's 8-bit texts and the
// system's wide-character drawing and dialog functions.
#pragma once
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace win32 {

// A NUL-terminated UTF-16 text for the system's "W" functions. Not a
// std::wstring: that would link a second full string library into an
// executable that must stay small.
class WideText {
 public:
  explicit WideText(std::vector<wchar_t> chars) : chars_(std::move(chars)) {}
  const wchar_t* c_str() const { return chars_.data(); }
  size_t size() const { return chars_.size() - 1; }
  bool operator==(const std::vector<wchar_t>& other) const { return chars_ == other; }
 private:
  std::vector<wchar_t> chars_;  // always ends with one NUL
};

// Every built-in and disc text is Windows-1253; decoding it ourselves keeps
// Greek readable whatever the system's ANSI code page is.
WideText Widen(const std::string& cp1253);

// A Windows-1253 text that holds a message of the system in UTF-8 at
// systemText (the application error box): each part decoded as what it is.
WideText Widen(const std::string& text, platform::TextSpan systemText);

// A text of the system's wide functions as UTF-8, the form in which the core
// carries the system's messages.
std::string Utf8(const wchar_t* text, size_t length);

// The open dialog wants "name\0patterns\0...\0\0" where the library keeps "a|b|c|d".
std::string DialogFilter(const std::string& filter);

// The edit control breaks lines only at CR LF; disc texts may carry bare LF or CR.
std::string ToCrLf(const std::string& text);

}  // namespace win32
