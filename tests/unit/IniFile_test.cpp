#include <gtest/gtest.h>

#include <string>

#include "config/IniFile.h"
#include "testing/FakeFileSystem.h"

using config::ParseDecimal;
using config::ParseIniNumber;
using config::TIniFile;

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs.AddFolder("C:\\DISC");
    fs.SetCurrentDir("C:\\DISC");
  }
  TIniFile Ini(const std::string& text) {
    fs.AddFile("C:\\DISC\\t.ini", text);
    return TIniFile(fs, "t.ini");
  }
  fakes::FakeFileSystem fs;
};

TEST_F(IniFileTest, TextRules) {
  using namespace std::string_literals;
  struct Case { std::string file; const char* section; const char* key; const char* def; std::string want; };
  const Case cases[] = {
      {"[Movie]\nTitle=Voyage\n", "Movie", "Title", "d", "Voyage"},
      {"[MOVIE]\ntitle=Voyage\n", "movie", "TITLE", "d", "Voyage"},           // no letter case
      {"[ Movie ]\n  Title  =   Voyage  \n", "Movie", "Title", "d", "Voyage"},  // blanks trimmed
      {"[Movie]\r\nTitle=Voyage\r\n", "Movie", "Title", "d", "Voyage"},          // CRLF
      {"[Movie]\nTitle=\"Voyage\"\n", "Movie", "Title", "d", "Voyage"},          // one pair of quotes
      {"[Movie]\nTitle='Voyage'\n", "Movie", "Title", "d", "Voyage"},
      {"[Movie]\nTitle=\"\"Voyage\"\"\n", "Movie", "Title", "d", "\"Voyage\""},  // only one pair
      {"[Movie]\nTitle=\"Voyage'\n", "Movie", "Title", "d", "\"Voyage'"},        // unmatched quotes stay
      {"[Movie]\nTitle=\n", "Movie", "Title", "d", ""},                         // empty is not the default
      {"[Movie]\nOther=1\n", "Movie", "Title", "d", "d"},                       // absent key
      {"[Other]\nTitle=x\n", "Movie", "Title", "d", "d"},                       // absent section
      {"[Movie]\n;Title=x\n", "Movie", "Title", "d", "d"},                      // comment line
      {"Title=x\n[Movie]\n", "Movie", "Title", "d", "d"},                       // outside any section
      {"[Movie]\nTitle=a=b\n", "Movie", "Title", "d", "a=b"},                   // first "=" splits
      {"[Movie]\nTitle=a ; b\n", "Movie", "Title", "d", "a ; b"},               // ";" inside a value stays
      {"[Movie]\nTitle=first\nTitle=second\n", "Movie", "Title", "d", "first"},
      {"[main]\nversion=1.00\n", "Main", "Version", "0.86", "1.00"},           // "main" and "Main" are one
      {"[Movie]\n[Other\nTitle=x\n", "Movie", "Title", "d", "x"},            // no closing bracket: no header
      {"[Movie]\n[Other\nTitle=x\n", "Other", "Title", "d", "d"},
      {"[Movie]\rTitle=Voyage\r", "Movie", "Title", "d", "Voyage"},              // CR alone ends a line
      // A section written twice is searched only where it is written first.
      {"[A]\nK=1\n[A]\nL=2\n", "A", "L", "d", "d"},
      {"[A]\nK=1\n[B]\n[a]\nK=2\n", "A", "K", "d", "1"},
      {"[A]\n[B]\nK=1\n[A]\nK=2\n", "A", "K", "d", "d"},                     // even when the first is empty
      // A header's name runs to the last "]" of its line; the rest is ignored.
      {"[A]]\nK=1\n", "A", "K", "d", "d"},
      {"[A]]\nK=1\n", "A]", "K", "d", "1"},
      {"[A]x]\nK=1\n", "A]x", "K", "d", "1"},
      {"[A] ; note\nK=1\n", "A", "K", "d", "1"},
      {"[A]x\nK=1\n", "A", "K", "d", "1"},
      // A key line without "=" is the key with no value: the default, and a
      // later line of that key is never reached.
      {"[A]\nK\nK=1\n", "A", "K", "d", "d"},
      {"[A]\nK=1\nK\n", "A", "K", "d", "1"},
      {"[A]\n[K\nK=1\n", "A", "K", "d", "1"},                                 // "[K" is another key
      // The system's blanks: vertical tab, form feed and ^Z too, but no
      // no-break space.
      {"[A]\r\n\vK\f=\x1A" "1\x1A\r\n", "A", "K", "d", "1"},
      {"[\x1A" "A\v]\nK=1\n", "A", "K", "d", "1"},
      {"[A]\nK=\xA0" "1\xA0\n", "A", "K", "d", "\xA0" "1\xA0"},
      {"[A]\n#K=1\n", "A", "#K", "d", "1"},                                     // "#" is no comment
      {"[A]\nK==1\n", "A", "K", "d", "=1"},
      // Names and values end at a NUL, and the blanks before it stay.
      {"[Movie]\nTitle=ab \0cd\n"s, "Movie", "Title", "d", "ab "},
      {"[Movie]\nTitle\0x=ab\n"s, "Movie", "Title", "d", "ab"},
      {"[Movie\0x]\nTitle=ab\n"s, "Movie", "Title", "d", "ab"},
      {"[Movie]\nTitle=\"ab\"\0\"\n"s, "Movie", "Title", "d", "ab"},
      // The default loses its trailing spaces and one pair of quotes.
      {"", "A", "K", "d  ", "d"},
      {"", "A", "K", "d \t", "d \t"},
      {"", "A", "K", "  ", " "},
      {"", "A", "K", "'d'", "d"},
      {"[A]\nK\n", "A", "K", "\"d\"  ", "d"},
  };
  for (const Case& c : cases) {
    TIniFile ini = Ini(c.file);
    EXPECT_EQ(ini.IniReadText(c.section, c.key, c.def), c.want) << c.file << " [" << c.section << "] " << c.key;
  }
}

// The value passes through the class library's 2048-byte buffer before its
// quotes come off.
TEST_F(IniFileTest, ValueIsCutAfter2047Characters) {
  struct Case { std::string value; size_t wantSize; char wantFirst; };
  const std::string x2047(2047, 'x');
  const Case cases[] = {
      {x2047 + "yyy", 2047, 'x'},
      {"\"" + std::string(2046, 'x') + "\"", 2046, 'x'},  // quotes off, nothing cut
      {"\"" + x2047 + "\"", 2046, 'x'},                    // the closing quote cut, then one more byte
      {"'" + x2047 + "x'", 2047, 'x'},                      // the closing quote cut and kept out
      {"\"" + x2047 + "x'", 2047, '"'},                     // no pair: the opening quote stays
  };
  for (const Case& c : cases) {
    TIniFile ini = Ini("[A]\nK=" + c.value + "\n");
    const std::string got = ini.IniReadText("A", "K", "");
    EXPECT_EQ(got.size(), c.wantSize) << c.value.size();
    EXPECT_EQ(got.front(), c.wantFirst) << c.value.size();
    EXPECT_EQ(got.find_first_of("'\"", 1), std::string::npos) << c.value.size();
  }
}

TEST_F(IniFileTest, MissingFileAndFolderReadAsEmpty) {
  fs.AddFolder("C:\\DISC\\folder.ini");
  EXPECT_EQ(TIniFile(fs, "missing.ini").IniReadText("A", "K", "def"), "def");
  EXPECT_EQ(TIniFile(fs, "folder.ini").IniReadNumber("A", "K", 7), 7);
  EXPECT_EQ(TIniFile(fs, "").IniReadText("A", "K", "def"), "def");
}

TEST_F(IniFileTest, HugeAndBinaryFilesReadWithoutTrouble) {
  std::string huge = "[A]\nK=" + std::string(10 * 1024 * 1024, 'y') + "\nN=5\n";
  TIniFile ini = Ini(huge);
  EXPECT_EQ(ini.IniReadText("A", "K", "").size(), 2047u);
  EXPECT_EQ(ini.IniReadNumber("A", "N", 0), 5);

  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37) & 0xFF);
  TIniFile bin = Ini(binary);
  EXPECT_EQ(bin.IniReadNumber("Autorun", "AutoPlay", 3), 3);
}

// An editor's "Unicode" or UTF-8 file reads like the same description saved
// in Windows-1253.
TEST_F(IniFileTest, MarkedUnicodeFilesReadAsWindows1253) {
  auto utf16 = [](const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t u : text) bytes += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    return bytes;
  };
  const std::string greek = "\xD4\xDF\xF4\xEB\xEF\xF2";  // Τίτλος
  struct Case { const char* what; std::string file; };
  const Case cases[] = {
      {"UTF-16", utf16(u"[Movie]\r\nTitle=Τίτλος\r\n[Autorun]\r\nHideBanner=0x10\r\n")},
      {"UTF-8", "\xEF\xBB\xBF[ movie ]\nTitle = \"Τίτλος\"\n[Autorun]\nHideBanner=1\n"},
  };
  for (const Case& c : cases) {
    TIniFile ini = Ini(c.file);
    EXPECT_EQ(ini.IniReadText("Movie", "Title", "d"), greek) << c.what;
    EXPECT_TRUE(ini.IniReadFlag("Autorun", "HideBanner", false)) << c.what;
  }

  // The 2047-character cut counts converted characters, and a NUL ends the value.
  std::u16string longValue(3000, u'α');
  TIniFile cut = Ini(utf16(u"[A]\nK=" + longValue + u"\nN=ab" + std::u16string(1, 0) + u"cd\n"));
  EXPECT_EQ(cut.IniReadText("A", "K", ""), std::string(2047, '\xE1'));
  EXPECT_EQ(cut.IniReadText("A", "N", ""), "ab");
}

TEST(IniNumber, Forms) {
  struct Case { const char* text; bool ok; int32_t value; };
  const Case cases[] = {
      {"0", true, 0},
      {"1", true, 1},
      {"+7", true, 7},
      {"-1", true, -1},
      {"  42", true, 42},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"$10", true, 16},
      {"x10", true, 16},
      {"X1f", true, 31},
      {"0x10", true, 16},
      {"0X10", true, 16},
      {"$E4DFE0", true, 14999520},
      {"0xE4DFE0", true, 14999520},
      {"$00D0E0F0", true, 0x00D0E0F0},
      {"$FFFFFFFF", true, -1},
      {"0x80000008", true, static_cast<int32_t>(0x80000008u)},
      {"$100000000", false, 0},
      {"-$10", true, -16},
      {"-0x10", true, -16},
      {"0x", false, 0},  // "0x" alone is not a prefix plus digits
      {"$", false, 0},
      {"", false, 0},
      {"true", false, 0},
      {"yes", false, 0},
      {"12abc", false, 0},
      {"1 ", false, 0},
      {"- 1", false, 0},
      {"+", false, 0},
      {"1.5", false, 0},
      {"$G", false, 0},
      {"--1", false, 0},
      {"00012", true, 12},
  };
  for (const Case& c : cases) {
    int32_t v = 12345;
    EXPECT_EQ(ParseIniNumber(c.text, v), c.ok) << c.text;
    if (c.ok) EXPECT_EQ(v, c.value) << c.text;
  }
}

TEST_F(IniFileTest, NumbersAndFlagsFallBackToTheirDefault) {
  TIniFile ini = Ini(
      "[A]\nOne=1\nTwo=2\nMinus=-1\nHex=$10\nCHex=0x10\nZero=0\nTrue=true\nYes=yes\nOn=on\nEmpty=\nQuoted=\"5\"\n");
  struct Case { const char* key; bool flagOffDefault; bool flagOnDefault; };
  const Case flags[] = {
      {"One", true, true},     {"Two", true, true},     {"Minus", true, true}, {"Hex", true, true},
      {"CHex", true, true},    {"Zero", false, false},  {"True", false, true}, {"Yes", false, true},
      {"On", false, true},     {"Empty", false, true},  {"Absent", false, true}, {"Quoted", true, true},
  };
  for (const Case& c : flags) {
    EXPECT_EQ(ini.IniReadFlag("A", c.key, false), c.flagOffDefault) << c.key;
    EXPECT_EQ(ini.IniReadFlag("A", c.key, true), c.flagOnDefault) << c.key;
  }
  EXPECT_EQ(ini.IniReadNumber("A", "Empty", 99), 99);
  EXPECT_EQ(ini.IniReadNumber("A", "Quoted", 99), 5);
}

}  // namespace

TEST(ParseDecimal, SignedDecimalInTheSigned32BitRangeOnly) {
  struct Case { const char* text; bool ok; int32_t value; };
  const Case cases[] = {
      {"0", true, 0},          {"+17", true, 17},       {"-2147483648", true, INT32_MIN},
      {"2147483647", true, INT32_MAX}, {"2147483648", false, 0}, {"-2147483649", false, 0},
      {"", false, 0},          {"-", false, 0},         {" 1", false, 0},
      {"1 ", false, 0},        {"$10", false, 0},       {"0x10", false, 0},
  };
  for (const Case& c : cases) {
    int32_t v = 12345;
    EXPECT_EQ(ParseDecimal(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : 12345) << c.text;
  }
}
