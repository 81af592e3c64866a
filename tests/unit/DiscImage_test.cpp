/*
 * Checks, case by case, the label read from an autorun file's bytes, the cut of a label to 16
 * characters, and the warning for an image too big for a CD or a DVD. Labels are expected in UTF-8
 * whatever encoding the input used. The cases use EXPECT, so one failure does not hide the rest.
 */
#include "authoring/image/DiscImage.h"

#include "authoring/DiscSize.h"

#include <gtest/gtest.h>

namespace {

using namespace authoring::image;
using authoring::kCdBytes;
using authoring::kDvdBytes;

std::string Utf16Le(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  // The low byte goes first, as the FF FE mark promises: Τ (U+03A4) becomes A4 03. Appending a
  // list of two chars keeps the zero high byte of ASCII letters, where a C string would end.
  for (char16_t c : text) bytes += {char(c & 0xFF), char(c >> 8)};
  return bytes;
}

TEST(DiscImageTest, AutorunLabelComesFromTheAutorunSection) {
  struct Case {
    std::string file;
    std::string label;
  } cases[] = {
      {"[autorun]\r\nopen=x.exe\r\nlabel=The Long Voyage\r\n", "The Long Voyage"},
      {"[AutoRun]\r\nLabel = Disc 2 \r\n", "Disc 2"},               // any case, blanks around
      {"[ autorun ]\nLABEL=\tTabs\t\n", "Tabs"},                    // LF ends, blanks in the section line
      {"[other]\r\nlabel=not this\r\n[autorun]\r\nopen=x\r\n", ""},  // another section's label
      {"[autorun]\r\nlabel=first\r\n[other]\r\nlabel=second\r\n", "first"},
      {"[autorun]\r\nlabel=one\r\nlabel=two\r\n", "one"},
      {"[autorun]\r\nlabels=no\r\n", ""},
      {"label=before any section\r\n", ""},
      {"[autorun]\r\nlabel=Η Οδύσσεια\r\n", "Η Οδύσσεια"},             // UTF-8 as it is
      {"\xEF\xBB\xBF[autorun]\r\nlabel=Ταξίδι\r\n", "Ταξίδι"},          // UTF-8 with a mark
      {"[autorun]\r\nlabel=\xD4\xE1\xEE\xDF\xE4\xE9\r\n", "Ταξίδι"},    // the Greek code page
      {Utf16Le(u"[autorun]\r\nlabel=Τα\r\n"), "Τα"},                   // "Unicode" with its mark
  };
  for (const Case& c : cases) EXPECT_EQ(AutorunLabel(c.file), c.label) << c.file;
}

TEST(DiscImageTest, LabelIsCutToWhatADiscsNameHolds) {
  EXPECT_EQ(CutLabel("The Long Voyage"), "The Long Voyage");
  EXPECT_EQ(CutLabel("Ένα όνομα 16 γρ."), "Ένα όνομα 16 γρ.");
  // 17 characters lose the full stop; the 16 left take 27 bytes in UTF-8.
  EXPECT_EQ(CutLabel("Ένα όνομα 17 γρμ."), "Ένα όνομα 17 γρμ");  // characters, not bytes
  EXPECT_EQ(CutLabel("Spaced  (and) odd!!"), "Spaced  (and) od");
}

TEST(DiscImageTest, SizeWarningsAtTheMediasLimits) {
  struct Case {
    uint64_t bytes;
    const char* words;  // "" for none
  } cases[] = {
      {1048576, ""},
      {kCdBytes, ""},
      {kCdBytes + 2048, "more than a CD holds (700 MB, 737280000 bytes); it needs a DVD"},
      {kDvdBytes, "more than a CD holds"},
      {kDvdBytes + 2048, "more than a single-layer DVD holds (4.7 GB, 4700372992 bytes)"},
  };
  for (const Case& c : cases) {
    const std::string w = SizeWarning(c.bytes);
    // Needs its own branch, because find("") succeeds in any text and would let an unwanted
    // warning pass.
    if (*c.words == '\0') {
      EXPECT_EQ(w, "") << c.bytes;
    } else {
      EXPECT_NE(w.find(c.words), std::string::npos) << w;
      // The image's own size must be quoted too, in brackets of its own, so the medium's limit
      // cannot pass for it.
      EXPECT_NE(w.find("(" + std::to_string(c.bytes) + " bytes)"), std::string::npos) << w;
    }
  }
}

}  // namespace
