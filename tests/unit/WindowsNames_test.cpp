/*
 * Checks two functions over file names given as literals: one judges a single name by what Windows
 * can open, the other finds names in a list that are equal apart from letter case. The first is
 * driven by a table of names and verdicts, the second by short lists whose answer is a set of
 * index pairs. Neither needs a file on disk.
 */
#include "platform/WindowsNames.h"

#include <gtest/gtest.h>

namespace {

using platform::NameProblem;
using platform::WindowsNameProblem;

TEST(WindowsNamesTest, NamesWindowsCannotOpen) {
  struct Case {
    const char* name;
    NameProblem problem;
    char character;      // Character, DotOrBlankAtEnd
    const char* device;  // DeviceName
  };
  // "a<b>&c.avi" holds two forbidden characters and must report the first. Device names are
  // matched on what stands before the first dot, whatever the letter case and with a blank before
  // the dot dropped: "PRN .doc" gives PRN. The literal "a\x01" "b" is split because b is a hex
  // digit and would otherwise join the escape.
  const Case cases[] = {
      {"a<b>&c.avi", NameProblem::Character, '<', ""},
      {"ab>c.avi", NameProblem::Character, '>', ""},
      {"a:b", NameProblem::Character, ':', ""},
      {"say \"hi\".txt", NameProblem::Character, '"', ""},
      {"a|b", NameProblem::Character, '|', ""},
      {"what?.avi", NameProblem::Character, '?', ""},
      {"*.avi", NameProblem::Character, '*', ""},
      {"a\\b", NameProblem::Character, '\\', ""},
      {"a\x01" "b", NameProblem::ControlCharacter, 0, ""},
      {"tab\there", NameProblem::ControlCharacter, 0, ""},
      {"trailer.", NameProblem::DotOrBlankAtEnd, '.', ""},
      {"Extras ", NameProblem::DotOrBlankAtEnd, ' ', ""},
      {"CON", NameProblem::DeviceName, 0, "CON"},
      {"nul.txt", NameProblem::DeviceName, 0, "NUL"},
      {"Aux.tar.gz", NameProblem::DeviceName, 0, "AUX"},
      {"PRN .doc", NameProblem::DeviceName, 0, "PRN"},
      {"com1.avi", NameProblem::DeviceName, 0, "COM1"},
      {"LPT9", NameProblem::DeviceName, 0, "LPT9"},
      // What Windows opens as written.
      {"Movie.avi", NameProblem::None, 0, ""},
      {".hidden", NameProblem::None, 0, ""},
      {" leading blank.avi", NameProblem::None, 0, ""},
      {"Part 1; Part 2 & more (1).avi", NameProblem::None, 0, ""},
      {"CONSOLE.txt", NameProblem::None, 0, ""},
      {"COM0.avi", NameProblem::None, 0, ""},
      {"COM10", NameProblem::None, 0, ""},
      {"my nul.txt", NameProblem::None, 0, ""},
      {"Фильм.avi", NameProblem::None, 0, ""},
      {"主页.txt", NameProblem::None, 0, ""},
      {"Ταινία.avi", NameProblem::None, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::NameVerdict v = WindowsNameProblem(c.name);
    EXPECT_EQ(v.problem, c.problem);
    // For the other kinds the table's 0 is only a filler, so the character is not compared.
    if (c.problem == NameProblem::Character || c.problem == NameProblem::DotOrBlankAtEnd)
      EXPECT_EQ(v.character, c.character);
    // Compared for every row, so a name that is no device must report an empty one.
    EXPECT_EQ(v.device, c.device);
  }
  EXPECT_EQ(WindowsNameProblem("a\x1f").codePoint, 0x1Fu);
}

TEST(WindowsNamesTest, NamesThatDifferOnlyInCaseArePairedWithTheFirst) {
  using Pairs = std::vector<std::pair<size_t, size_t>>;
  // A pair is the index of the first spelling and that of a later one: the name at 2 is paired
  // with 0, not with 1.
  EXPECT_EQ(platform::NamesDifferingOnlyInCase({"Movie.avi", "movie.AVI", "MOVIE.AVI", "Other.avi"}),
            (Pairs{{0, 1}, {0, 2}}));
  // Greek and Cyrillic letters too, as Windows compares them.
  EXPECT_EQ(platform::NamesDifferingOnlyInCase({"ΤΑΙΝΙΑ.avi", "ταινια.avi", "ФИЛЬМ.avi", "фильм.avi"}),
            (Pairs{{0, 1}, {2, 3}}));
  // Greek Mu looks like a Latin M but is another letter, so the third name matches neither of the
  // others.
  EXPECT_EQ(platform::NamesDifferingOnlyInCase({"Movie.avi", "Movie2.avi", "Μovie.avi"}), Pairs{});  // Greek capital Mu
}

}  // namespace
