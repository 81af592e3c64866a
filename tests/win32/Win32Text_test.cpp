// Conversions between the launcher's 8-bit texts and the system's forms.
#include "win32/Win32Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Win32TextTest, WidenDecodesWindows1253WhateverTheSystemCodePage) {
  struct Case {
    std::string in;
    std::vector<wchar_t> out;  // with the closing NUL
  };
  const Case cases[] = {
      {"", {0}},
      {"Exit", {L'E', L'x', L'i', L't', 0}},
      // "Έξοδος": the accented capital and final sigma sit where Windows-1252 has other letters.
      {"\xB8\xEE\xEF\xE4\xEF\xF2", {0x0388, 0x03BE, 0x03BF, 0x03B4, 0x03BF, 0x03C2, 0}},
      {"\xC1\xD9", {0x0391, 0x03A9, 0}},
      {"\x80", {0x20AC, 0}},
      {"a\r\nb", {L'a', L'\r', L'\n', L'b', 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    win32::WideText w = win32::Widen(c.in);
    EXPECT_TRUE(w == c.out);
    EXPECT_EQ(w.size(), c.out.size() - 1);
  }
}

// The error box: the launcher's text (a Greek file name) around a message of
// the system in UTF-8 ("Accès refusé"), each decoded as what it is.
TEST(Win32TextTest, WidenDecodesTheSystemsPartAsUtf8) {
  const std::string own = "Cannot open file \"\xE1.jpg\". ";
  const std::string system = "Acc\xC3\xA8s refus\xC3\xA9";
  const std::string text = own + system + ".";
  std::vector<wchar_t> want;
  for (const char* p = "Cannot open file \""; *p; ++p) want.push_back(static_cast<wchar_t>(*p));
  want.push_back(0x03B1);  // alpha in Windows-1253
  for (const char* p = ".jpg\". Acc"; *p; ++p) want.push_back(static_cast<wchar_t>(*p));
  want.push_back(0x00E8);
  for (const char* p = "s refus"; *p; ++p) want.push_back(static_cast<wchar_t>(*p));
  want.push_back(0x00E9);
  want.push_back(L'.');
  want.push_back(0);
  EXPECT_TRUE(win32::Widen(text, platform::TextSpan{own.size(), own.size() + system.size()}) == want);
  // Without a span, and with one past the end, nothing is read as UTF-8 or lost.
  const win32::WideText plain = win32::Widen(text);
  EXPECT_TRUE(win32::Widen(text, platform::TextSpan{}) ==
              std::vector<wchar_t>(plain.c_str(), plain.c_str() + plain.size() + 1));
  EXPECT_EQ(win32::Widen(own, platform::TextSpan{own.size(), own.size() + 40}).size(), own.size());
}

TEST(Win32TextTest, DialogFilterSeparatesWithNulsAndEndsTheList) {
  using namespace std::string_literals;
  EXPECT_EQ(win32::DialogFilter("A (*.a)|*.a;*.b|V|*.v"), "A (*.a)\0*.a;*.b\0V\0*.v\0\0"s);
  EXPECT_EQ(win32::DialogFilter(""), "\0\0"s);
}

TEST(Win32TextTest, ToCrLfMakesEveryLineBreakTwoCharacters) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"", ""},
      {"one line", "one line"},
      {"a\nb", "a\r\nb"},
      {"a\rb", "a\r\nb"},
      {"a\r\nb", "a\r\nb"},
      {"a\n\nb", "a\r\n\r\nb"},
      {"a\r\r\nb", "a\r\n\r\nb"},
      {"end\n", "end\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(win32::ToCrLf(c.in), c.out) << c.in;
}

}  // namespace
