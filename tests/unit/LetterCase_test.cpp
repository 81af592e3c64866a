#include "base/LetterCase.h"

#include <gtest/gtest.h>

namespace {

// Only ASCII letters fold: Windows-1253 letters (here capital and small
// alpha, 0xC1 and 0xE1) and the characters between 'Z' and 'a' stay apart.
TEST(LetterCase, EqualsAndAffixesIgnoreOnlyAsciiCase) {
  struct Case {
    std::string_view a, b;
    bool equal, aStartsWithB, aEndsWithB;
  };
  const Case cases[] = {
      {"Movie.INI", "movie.ini", true, true, true},
      {"Skins\\Blue", "SKINS", false, true, false},
      {"trailer.AVI", ".avi", false, false, true},
      {"\xC1", "\xE1", false, false, false},
      {"[", "{", false, false, false},
      {"_", "\x7F", false, false, false},
      {"ab", "abc", false, false, false},
      {"", "", true, true, true},
      {"x", "", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + std::string(c.b));
    EXPECT_EQ(base::EqualsNoCase(c.a, c.b), c.equal);
    EXPECT_EQ(base::StartsWithNoCase(c.a, c.b), c.aStartsWithB);
    EXPECT_EQ(base::EndsWithNoCase(c.a, c.b), c.aEndsWithB);
  }
}

TEST(LetterCase, UpperAndLowerChangeOnlyAsciiLetters) {
  EXPECT_EQ(base::UpperCase("Mirovex\\mvxrun.exe \xE1\xC1 [z]"), "MIROVEX\\MVXRUN.EXE \xE1\xC1 [Z]");
  EXPECT_EQ(base::LowerCase("JPEG \xC1 @Z"), "jpeg \xC1 @z");
}

}  // namespace
