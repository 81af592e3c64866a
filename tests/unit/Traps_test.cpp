// The guide's section 11 lists every trap under its severity with its message;
// authors search the guide for the exact words the checker prints, so the
// guide must say what the trap table says.
//
// How the guide writes a message: the first code span of the message cell is
// the table's template, each "{n}" written as a placeholder in capitals (FILE,
// KEY, N, W x H, ...). An argument that only adds to the text before it (a
// near miss, a cause after a file name) may be left out there and told in
// words after the code span. The other templates of the same trap name (the
// message without a suggestion, the taller caption) are code spans of the same
// cell.
#include "authoring/Traps.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/DiscCheck.h"
#include "authoring/FactWords.h"

using authoring::Severity;
using authoring::TrapInfo;
using authoring::TrapTable;

namespace {

// One row of the guide's trap tables. The line number counts from 1 and serves the failure
// messages. The spans may be empty when the cell quotes nothing, so a reader must check before
// taking the first.
struct GuideRow {
  Severity severity;
  int line;
  std::vector<std::string> spans;  // code spans of the message cell, in order
};

// A guide that cannot be opened gives an empty string; the test asserts on that, so a wrong path
// is not mistaken for a guide without rows.
std::string ReadGuide() {
  std::ifstream in(TRELVAN_GUIDE);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// These words must equal the guide's "### " headings to the letter, because ReadSection11 compares
// the whole line with them. They also serve as the names of the headings in failure messages.
const char* Heading(Severity s) {
  switch (s) {
    case Severity::Error: return "Errors";
    case Severity::Warning: return "Warnings";
    case Severity::Note: return "Notes";
  }
  return "";
}

// Section 11's rows by trap name; a name listed twice is reported by the caller.
std::multimap<std::string, GuideRow> ReadSection11(const std::string& guide) {
  // A multimap, so that a second row of the same name is kept and can be counted instead of
  // replacing the first.
  std::multimap<std::string, GuideRow> rows;
  std::istringstream lines(guide);
  std::string line;
  bool inSection = false;
  // Rows count only once a known severity heading has been seen in the section; the start value of
  // the severity below is never used before that.
  bool haveSeverity = false;
  Severity severity = Severity::Error;
  int number = 0;
  // Group 1 is the trap's name in backticks, group 2 the message cell. The cell is matched as
  // short as possible, so it ends at the first " | ": in "| `a-b` | say `FILE` | why |" it is "say
  // `FILE`". The table's head and its line of dashes have no name in backticks and do not match.
  const std::regex row(R"(^\| `([a-z0-9-]+)` \| (.*?)( \| .*)? \|$)");
  const std::regex span("`([^`]*)`");
  while (std::getline(lines, line)) {
    // Counted before any line is skipped, so the number is the line in the whole guide and not in
    // the section.
    ++number;
    // A "### " heading does not begin with "## ", as its third character is no blank, so it passes
    // this test and is handled below. Any other "## " heading closes the section.
    if (line.rfind("## ", 0) == 0) {
      inSection = line.rfind("## 11.", 0) == 0;
      continue;
    }
    if (!inSection) continue;
    if (line.rfind("### ", 0) == 0) {
      // Cleared first, so that rows under a heading that is no severity are left out and not filed
      // under the severity before it.
      haveSeverity = false;
      for (Severity s : {Severity::Error, Severity::Warning, Severity::Note}) {
        if (line == std::string("### ") + Heading(s)) {
          severity = s;
          haveSeverity = true;
        }
      }
      continue;
    }
    std::smatch m;
    // The pattern must cover the whole line: a row with something after its last bar, even a
    // blank, is passed over, and its trap is then reported as missing.
    if (!haveSeverity || !std::regex_match(line, m, row)) continue;
    GuideRow r{severity, number, {}};
    // A named copy, because the regex iterators point into the string and need it alive for the
    // whole loop.
    const std::string cell = m[2];
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), span); it != std::sregex_iterator(); ++it)
      r.spans.push_back((*it)[1]);
    rows.emplace(m[1], r);
  }
  return rows;
}

// Makes a template's own text stand for itself in a pattern. Without the backslashes the "." in
// "disc.ini" would match any character, and "[Movie]" would match a single letter.
std::string EscapeForRegex(const std::string& text) {
  static const std::string special = R"(\^$.|?*+()[]{})";
  std::string out;
  for (char c : text) {
    if (special.find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

// The template as a pattern that a guide message must match whole: the text as
// it is, each argument a placeholder in capitals, an argument that is written
// again the same placeholder.
std::regex TemplatePattern(const std::string& message) {
  // A placeholder: words in capitals (digits and "+" allowed after the first
  // letter), joined by blanks or by " x " as in "W x H".
  const std::string placeholder = "[A-Z][A-Z0-9+]*(?: x [A-Z][A-Z0-9]*| [A-Z][A-Z0-9+]*)*";
  std::string pattern;
  // Groups are numbered by first appearance in the template and not by the digit: in "the first
  // {2}" the argument 2 is group 1.
  std::map<char, int> group;  // argument digit -> regex group
  std::string literal;
  for (size_t i = 0; i < message.size(); ++i) {
    // An argument is exactly three characters, a brace, a digit from 1 to 9 and a brace. Any other
    // brace is ordinary text and gets escaped with the rest.
    const bool isArg = message[i] == '{' && i + 2 < message.size() && message[i + 2] == '}' &&
                       message[i + 1] >= '1' && message[i + 1] <= '9';
    if (!isArg) {
      literal += message[i];
      continue;
    }
    // The text collected since the last argument goes in before the argument itself, so the
    // pattern keeps the template's order.
    pattern += EscapeForRegex(literal);
    const char digit = message[i + 1];
    if (group.count(digit)) {
      // A back-reference demands the same placeholder again. "program {1}: Prog{1}Name is missing"
      // therefore takes "program N: ProgNName is missing" and refuses "ProgMName".
      pattern += "\\" + std::to_string(group[digit]);
    } else {
      // The number is taken before the next line adds the entry to the map; the first argument has
      // to get 1, since group 0 is the whole match.
      const int g = static_cast<int>(group.size()) + 1;
      group[digit] = g;
      // Written straight after a word, a closing quote or another argument,
      // the argument adds to what comes before and may be told in words.
      const char before = i == 0 ? ' ' : message[i - 1];
      // A quote closes when something other than a blank stands before it. In "shows as "{2}"{3}"
      // the quote before {2} follows a blank and opens, while the one before {3} follows a brace
      // and closes. A quote at the very start of the template also opens.
      const bool closingQuote = before == '"' && i >= 2 && message[i - 2] != ' ';
      // An argument after a blank, an opening quote, "[", "=" or "(" carries the meaning of the
      // text and must be there. At the start of the template a blank is assumed, so a leading
      // argument is required as well.
      const bool addition = before != ' ' && before != '[' && before != '=' && before != '(' &&
                            (before != '"' || closingQuote);
      // "{1}{3}: the error box" becomes a required group, an optional group and the text. "FILE:
      // the error box" matches, while ": the error box" fails for want of the first argument.
      pattern += "(" + placeholder + ")" + (addition ? "?" : "");
    }
    literal.clear();
    // With the loop's own step this passes all three characters of the argument.
    i += 2;
  }
  // The text after the last argument, or the whole template when it has none.
  pattern += EscapeForRegex(literal);
  return std::regex(pattern);
}

// The table must hold one row for each id, at the position of the id's number. The size is
// asserted first; after that a misplaced row is reported by name with the position at which it was
// found.
TEST(Traps, TableIsInTheOrderOfItsIds) {
  const auto& table = TrapTable();
  ASSERT_EQ(table.size(), static_cast<size_t>(authoring::TrapId::kCount));
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(static_cast<size_t>(table[i].id), i) << table[i].name;
}

// Compares both ways: each name of the table must have its row in the guide, and each row of the
// guide must have its name in the table. Mismatches are added as failures without stopping, so one
// run lists them all.
TEST(Traps, GuideListsEveryTrapUnderItsSeverityWithItsMessage) {
  const std::string guide = ReadGuide();
  ASSERT_FALSE(guide.empty()) << "cannot read " << TRELVAN_GUIDE;
  const auto rows = ReadSection11(guide);
  ASSERT_FALSE(rows.empty()) << "no trap rows in section 11 of " << TRELVAN_GUIDE;

  // Several ids may share one name, each with its own template, and the guide gives such a name a
  // single row. The pointers are used long after the loop that collects them, so the table has to
  // stay in place.
  std::map<std::string, std::vector<const TrapInfo*>> byName;
  for (const TrapInfo& t : TrapTable()) byName[t.name].push_back(&t);

  for (const auto& [name, templates] : byName) {
    SCOPED_TRACE(name);
    const auto count = rows.count(name);
    // Without a row there is nothing to compare, and the lookup below would have no element to
    // refer to.
    if (count == 0) {
      ADD_FAILURE() << "the trap " << name << " (" << authoring::SeverityName(templates[0]->severity)
                    << ") is missing from section 11 of the guide";
      continue;
    }
    if (count > 1) ADD_FAILURE() << "the trap " << name << " has " << count << " rows in section 11";
    // When a name has several rows only one of them is compared; the failure above has already
    // told of the others.
    const GuideRow& row = rows.find(name)->second;
    // The first template speaks for the severity of all templates that share the name.
    if (row.severity != templates[0]->severity)
      ADD_FAILURE() << "the guide (line " << row.line << ") lists " << name << " under "
                    << Heading(row.severity) << ", the table under " << Heading(templates[0]->severity);
    // Has to come before the first span is used below.
    if (row.spans.empty()) {
      ADD_FAILURE() << "the guide's row for " << name << " (line " << row.line << ") quotes no message";
      continue;
    }
    // Every template of the name is quoted, and the first quote is one of them.
    bool firstIsATemplate = false;
    for (const TrapInfo* t : templates) {
      const std::regex pattern = TemplatePattern(t->message);
      bool quoted = false;
      // Each template may be matched by any span of the cell, but a span must match it from end to
      // end; a message quoted inside a longer span does not count.
      for (const std::string& span : row.spans) quoted = quoted || std::regex_match(span, pattern);
      // The first span need not be the first template's message, only that of one of the
      // templates.
      firstIsATemplate = firstIsATemplate || std::regex_match(row.spans[0], pattern);
      if (!quoted)
        ADD_FAILURE() << "the guide (line " << row.line << ") does not quote the message of " << name
                      << "\n  table: " << t->message << "\n  guide: " << row.spans[0];
    }
    if (!firstIsATemplate)
      ADD_FAILURE() << "the guide's first quote for " << name << " (line " << row.line
                    << ") is no message of the table: " << row.spans[0];
  }

  // The way back finds rows whose trap was renamed or removed in the table. Here each row of a
  // repeated name is visited.
  for (const auto& [name, row] : rows)
    if (!byName.count(name))
      ADD_FAILURE() << "the guide (line " << row.line << ") lists " << name << ", which the table does not hold";
}

// The comparison itself, on made-up templates: it must tell a changed word, a
// lower-case example and a left-out argument that the text needs.
TEST(Traps, GuideMessageMatchesTemplateOnlyWhenTheWordsAgree) {
  struct Case {
    const char* message;
    const char* guide;
    bool matches;
  };
  // "W x H" is one placeholder, so it can fill {2} in "{1} is {2} pixels". "yes" fails because it
  // is in lower case, and "" because the argument follows an opening quote. "the first" fails
  // since the argument after a blank is required, and "the first N characters" since it has a word
  // too many.
  const Case cases[] = {
      {"\"{1}\" is not a number", "\"VALUE\" is not a number", true},
      {"\"{1}\" is not a number", "\"VALUE\" is no number", false},
      {"\"{1}\" is not a number", "\"yes\" is not a number", false},
      {"\"{1}\" is not a number", "\"\" is not a number", false},
      {"{1} is {2} pixels", "FILE is W x H pixels", true},
      {"a second {1}: only the one at line {2}", "a second KEY: only the one at line N", true},
      {"program {1}: Prog{1}Name is missing", "program N: ProgNName is missing", true},
      {"program {1}: Prog{1}Name is missing", "program N: ProgMName is missing", false},
      {"no skin is applied{2}", "no skin is applied", true},
      {"{1}{3}: the error box", "FILE: the error box", true},
      {"{1}{3}: the error box", ": the error box", false},
      {"shows as \"{2}\"{3}: the launcher", "shows as \"TEXT\": the launcher", true},
      {"the first {2}", "the first N characters", false},
      {"the first {2}", "the first", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::regex_match(std::string(c.guide), TemplatePattern(c.message)), c.matches)
        << c.message << " / " << c.guide;
}

}  // namespace

// The trap table words a finding's typed causes: each cause of each kind has
// its own words, put in as the trap's arguments, and the place a finding
// names after FILE:LINE: follows its trap's label.
namespace {

using authoring::Circumstance;
using authoring::CodePoints;
using authoring::CornerColours;
using authoring::Finding;
using authoring::HiddenCause;
using authoring::IgnoredBecause;
using authoring::LinkHidden;
using authoring::NameList;
using authoring::NearMiss;
using authoring::NearMissKind;
using authoring::NotFound;
using authoring::NotFoundCause;
using authoring::PathUse;
using authoring::PathUser;
using authoring::PictureCause;
using authoring::PictureFault;
using authoring::PictureFitFact;
using authoring::StretchEffect;
using authoring::TextKind;
using authoring::TrapId;

Finding Make(TrapId id, std::vector<std::string> values, authoring::FindingDetail detail = {}) {
  return Finding{id, "disc.ini", 3, "Extras", "Path1", std::move(values), std::move(detail)};
}

NotFound Missing(NotFoundCause cause, NearMiss nearMiss = {}) {
  NotFound n;
  n.cause = cause;
  n.key = "Path1";
  n.path = "Extras\\t.avi";
  // Replaces whatever name the caller gave, and the name ends in a blank for each kind of near
  // miss. The expected words still speak of a dot or of a blank at the start where the kind says
  // so, which shows that the kind alone chooses them.
  nearMiss.name = nearMiss.kind == NearMissKind::None ? "" : "Extras\\t.avi ";
  n.nearMiss = nearMiss;
  return n;
}

// The middle field names a missing key and stays empty here; what was not found, and why, is told
// by the nested record.
LinkHidden NotFoundLink(NotFound n) { return {HiddenCause::NotFound, "", std::move(n)}; }

// One set of numbers serves all picture cases. A picture of 40 x 20 in a place of 30 x 30 is too
// wide by 10 and too low by 10, so 30 x 20 of it shows. It can therefore stand for a cut picture
// as well as for one that leaves part of its place uncovered.
PictureFitFact Fit(const char* place, StretchEffect effect = StretchEffect::None) {
  PictureFitFact f;
  f.place = place;
  f.picture = {40, 20};
  f.placeSize = {30, 30};
  f.shown = {30, 20};
  f.effect = effect;
  return f;
}

// Checks the arguments that TrapArguments builds from a finding's values and its typed detail.
// Control names such as ImgPlay2 have to come out as words a disc author knows, here the Launch
// Movie button.
TEST(TrapWords, EachCauseHasItsWords) {
  // Facts that need more fields than the helpers fill are prepared here, so that each case below
  // stays a single expression.
  NotFound argument = Missing(NotFoundCause::Argument);
  argument.path = "setup.exe /S";
  argument.program = "setup.exe";
  argument.argument = "/S";
  NotFound character = Missing(NotFoundCause::Character);
  character.character = '|';
  NotFound codePage = Missing(NotFoundCause::OtherCodePage, {NearMissKind::Similar, ""});
  codePage.codePage = 1252;
  PictureFitFact button = Fit("ImgPlay2", StretchEffect::WiderFlatter);
  // The extra sizes carry no names; their order gives them, the first for Browse and the second
  // for Exit.
  button.alsoOn = {{70, 20}, {50, 20}};
  PictureFitFact larger = Fit("PanProg1");
  // Three effects at once, to check how they are joined: commas between them and "and" before the
  // last. The next fact has the cut alone and must give " and is cut" without a comma.
  larger.covers = {"LblProg1Name"};
  larger.under = {"LblReadme"};
  larger.cutAtEdge = true;
  PictureFitFact cutOnly = Fit("TabSMain");
  cutOnly.cutAtEdge = true;

  // The words are the full argument list in the order of the template's numbers, which need not be
  // the order of the values. A Shortcut finding holds file, target and key; its words are file,
  // target, "trailer 1" and key, with the link put in from the detail.
  struct Case {
    const char* what;
    Finding finding;
    std::vector<std::string> words;
  };
  // The start that most near-miss cases share, and also the end of the complete message checked
  // after the loop.
  const std::string hidden = "Path1 names Extras\\t.avi, which the disc does not hold";
  // Numbers to follow: 3145728 bytes are 3.0 megabytes, and at 11 ms each that makes the 33 ms in
  // the text. 16711935 is FF00FF in hexadecimal and is shown as $00FF00FF. A corner's colour has
  // red in the high byte and blue in the low one, so 0x0000FF reads as blue 255. One lost
  // character takes "has" and "it", two take "have" and "each". The value 5 is a Windows error
  // code and becomes its system text.
  const Case cases[] = {
      // Why a path finds nothing, and the names that almost match it.
      {"not on the disc", Make(TrapId::TrailerHidden, {"1"}, NotFoundLink(Missing(NotFoundCause::NotOnDisc))),
       {"1", hidden}},
      {"a similar name",
       Make(TrapId::TrailerHidden, {"1"}, NotFoundLink(Missing(NotFoundCause::NotOnDisc, {NearMissKind::Similar, ""}))),
       {"1", hidden + "; the disc holds \"Extras\\t.avi \", a near miss"}},
      {"a blank at the end",
       Make(TrapId::TrailerHidden, {"1"},
            NotFoundLink(Missing(NotFoundCause::NotOnDisc, {NearMissKind::BlankAtEnd, ""}))),
       {"1", hidden + "; the disc holds \"Extras\\t.avi \", whose name ends in a blank, a near miss"}},
      {"a dot at the end",
       Make(TrapId::TrailerHidden, {"1"}, NotFoundLink(Missing(NotFoundCause::NotOnDisc, {NearMissKind::DotAtEnd, ""}))),
       {"1", hidden + "; the disc holds \"Extras\\t.avi \", whose name ends in a dot, a near miss"}},
      {"a blank at the start",
       Make(TrapId::TrailerHidden, {"1"},
            NotFoundLink(Missing(NotFoundCause::NotOnDisc, {NearMissKind::BlankAtStart, ""}))),
       {"1", hidden + "; the disc holds \"Extras\\t.avi \", whose name begins with a blank, a near miss"}},
      {"another code page", Make(TrapId::TrailerHidden, {"1"}, NotFoundLink(codePage)),
       {"1",
        "Path1 names Extras\\t.avi, which this Windows does not find: it reads the path's letters beyond ASCII in its "
        "code page for programs without Unicode (1252); only a Windows whose code page is Greek (1253) reads them as "
        "written; the disc holds \"Extras\\t.avi \", a near miss"}},
      {"a folder", Make(TrapId::ProgramHidden, {"2"}, NotFoundLink(Missing(NotFoundCause::Folder))),
       {"2", "Path1 names Extras\\t.avi, which is a folder, not a file; name the file in it"}},
      {"an argument", Make(TrapId::ProgramHidden, {"2"}, NotFoundLink(argument)),
       {"2",
        "Path1 holds \"/S\" after the program's name: the launcher takes the whole text as the file's name, finds no "
        "such file, and starts a program without arguments; write setup.exe alone"}},
      {"a character", Make(TrapId::ProgramHidden, {"2"}, NotFoundLink(character)),
       {"2", "Path1 names Extras\\t.avi, which Windows cannot open: no Windows name holds the character \"|\""}},
      {"a control character",
       Make(TrapId::ProgramHidden, {"2"}, NotFoundLink(Missing(NotFoundCause::ControlCharacter))),
       {"2", "Path1 names Extras\\t.avi, which Windows cannot open: no Windows name holds a control character"}},
      {"a key missing", Make(TrapId::TrailerHidden, {"3"}, LinkHidden{HiddenCause::KeyMissing, "Descr3", {}}),
       {"3", "Descr3 is missing"}},
      {"a skin folder's near miss", Make(TrapId::SkinFolderMissing, {"Skin"}, NearMiss{NearMissKind::DotAtEnd, "Skin."}),
       {"Skin", "; the disc holds \"Skin.\", whose name ends in a dot, a near miss"}},
      {"a picture folder", Make(TrapId::PictureIsFolder, {"Skin\\a.bmp"}), {"Skin\\a.bmp"}},
      // What a picture's bytes tell.
      {"bytes that tell nothing", Make(TrapId::PictureError, {"a.jpg", "Box"}, PictureCause{}), {"a.jpg", "Box", ""}},
      {"an empty picture", Make(TrapId::BannerError, {"a.jpg", "Box"}, PictureCause{PictureFault::Empty, "", ""}),
       {"a.jpg", "Box", " (an empty file, 0 bytes)"}},
      {"another kind's ending",
       Make(TrapId::PictureErrorLater, {"a.jpg", "Box"}, PictureCause{PictureFault::OtherEnding, "BMP", ".jpg"}),
       {"a.jpg", "Box",
        " (a BMP file named .jpg: the launcher decodes a picture by its name's ending alone; give it the ending of its "
        "kind)"}},
      {"a kind never decoded",
       Make(TrapId::PictureError, {"a.jpg", "Box"}, PictureCause{PictureFault::Undecodable, "PNG", ".jpg"}),
       {"a.jpg", "Box",
        " (a PNG file named .jpg: the launcher decodes a picture by its name's ending alone; save it as JPEG or BMP)"}},
      // The link or folder a path leads to.
      {"a trailer's path", Make(TrapId::GreekPath, {"Extras\\x.avi"}, PathUser{PathUse::Trailer, 2}),
       {"Extras\\x.avi", "the trailer", "trailer 2 does not show"}},
      {"a program's path", Make(TrapId::GreekPath, {"Setup\\x.exe"}, PathUser{PathUse::Program, 1}),
       {"Setup\\x.exe", "the program", "program 1 does not show"}},
      {"the skin folder", Make(TrapId::GreekPath, {"Skin"}, PathUser{PathUse::SkinFolder, 0}),
       {"Skin", "the skin folder", "no skin is applied"}},
      {"an empty caption", Make(TrapId::EmptyCaption, {"Prog2Name"}, PathUser{PathUse::Program, 2}),
       {"Prog2Name", "program 2"}},
      {"a shortcut", Make(TrapId::Shortcut, {"t.lnk", "", "Path1"}, PathUser{PathUse::Trailer, 1}),
       {"t.lnk", "", "trailer 1", "Path1"}},
      {"a shortcut with its target", Make(TrapId::Shortcut, {"t.url", "C:\\t.avi", "Path1"}, PathUser{PathUse::Trailer, 1}),
       {"t.url", " (C:\\t.avi)", "trailer 1", "Path1"}},
      // What the words add to the values.
      {"Greek in other letter case", Make(TrapId::LangSpelling, {"GREEK"}, Circumstance::GreekInOtherCase),
       {"GREEK", " (only \"Greek\", spelled exactly so, selects Greek)"}},
      {"another language", Make(TrapId::LangSpelling, {"French"}), {"French", ""}},
      {"the readme too", Make(TrapId::DescriptionTxtEnding, {"d.ini.txt", "d.ini"}, Circumstance::AlsoTheReadme),
       {"d.ini.txt", ", and takes this file as the readme that the Programs page opens in Notepad", "d.ini"}},
      {"not the readme", Make(TrapId::DescriptionTxtEnding, {"d.ini.txt", "d.ini"}), {"d.ini.txt", "", "d.ini"}},
      {"a line break in the box", Make(TrapId::LineBreakTyped, {"\\n"}, Circumstance::DescriptionBox),
       {"\\n", "; the description's box wraps the text by itself between words"}},
      {"a line break in a caption", Make(TrapId::LineBreakTyped, {"<br>"}, Circumstance::Caption),
       {"<br>", "; the caption stays on one line"}},
      {"a .mvi wins", Make(TrapId::TwoDescriptions, {"a.ini", "a.mvi"}, IgnoredBecause::MviWins),
       {"a.ini", "a.mvi", "a .mvi description wins over an .ini one; Launch Movie still gives the .ini to the player"}},
      {"the first wins", Make(TrapId::TwoDescriptions, {"b.ini", "a.ini"}, IgnoredBecause::NotFirst),
       {"b.ini", "a.ini", "only the first in the disc's listing is read"}},
      {"autorun.inf in UTF-16 LE", Make(TrapId::AutorunUnicode, {}, TextKind::Utf16LeBom), {"\"Unicode\" (UTF-16 LE)"}},
      {"autorun.inf in UTF-16 BE", Make(TrapId::AutorunUnicode, {}, TextKind::Utf16BeBom),
       {"UTF-16 big endian (\"Unicode big endian\")"}},
      {"autorun.inf in UTF-8", Make(TrapId::AutorunUnicode, {}, TextKind::Utf8Bom), {"UTF-8 with a byte-order mark"}},
      // Lists, colours and numbers.
      {"the keys of a repeated section",
       Make(TrapId::RepeatedSection, {"Movie", "1"}, NameList{{"Title", "CD", "NumberCDs"}}),
       {"Movie", "1", "Title, CD and NumberCDs"}},
      {"one Greek letter", Make(TrapId::LatinReadAsGreek, {"Caf\xE9", "Cafe"}, NameList{{"\xE9"}}),
       {"Caf\xE9", "letter \xE9", "Cafe"}},
      {"two Greek letters", Make(TrapId::LatinReadAsGreek, {"x", "y"}, NameList{{"\xE9", "\xE8"}}),
       {"x", "letters \xE9 and \xE8", "y"}},
      {"one lost character", Make(TrapId::LostCharacters, {}, CodePoints{{0x142}}), {"U+0142", "has", "it"}},
      {"lost characters", Make(TrapId::LostCharacters, {}, CodePoints{{0x142, 0x1F600}}),
       {"U+0142, U+1F600", "have", "each"}},
      {"a corner", Make(TrapId::CornerNotBackground, {"a.bmp"}, CornerColours{0xFF00FF, 0x0000FF}),
       {"a.bmp", "red 255, green 0, blue 255", "red 0, green 0, blue 255"}},
      {"a colour's default", Make(TrapId::ColourWord, {"red", "16711935"}), {"red", "$00FF00FF"}},
      {"a control character in a name", Make(TrapId::NameControlCharacter, {"7"}), {"U+0007"}},
      {"an unreadable file", Make(TrapId::FileUnreadable, {"5"}), {"Access is denied."}},
      {"a large JPEG banner", Make(TrapId::BannerLarge, {"3145728", "JPEG"}),
       {"3.0", "decoding it alone adds about 33 ms to the start-up (about 11 ms a megabyte; the window without it "
               "shows after about 70 ms)"}},
      {"a large bitmap banner", Make(TrapId::BannerLarge, {"1572864", "bitmap"}),
       {"1.5", "reading it off a fast CD drive (24x, 3.6 MB a second) adds about a quarter of a second a megabyte to "
               "the start-up, more on a slower one"}},
      {"a disc over a CD", Make(TrapId::DiscOverCd, {"1073741824"}), {authoring::SizeWords(1073741824)}},
      {"no letter underlined", Make(TrapId::Ampersand, {"A&", "A", ""}), {"A&", "A", ""}},
      {"a blank underlined", Make(TrapId::Ampersand, {"A& B", "A B", " "}), {"A& B", "A B", ", with a blank underlined"}},
      {"a letter underlined", Make(TrapId::Ampersand, {"R&B", "RB", "B"}), {"R&B", "RB", ", with \"B\" underlined"}},
      {"a design caption's place", Make(TrapId::DesignTextCutWider, {"Exit", "LblExit", "4"}),
       {"Exit", "the Exit button", "4"}},
      // A picture against its place.
      {"stretched on the banner", Make(TrapId::PictureStretched, {"b.jpg"}, Fit("ImgBanner", StretchEffect::Enlarged)),
       {"b.jpg", "40 x 20", "the banner's 30 x 30", ": it is enlarged, so it looks coarser than drawn"}},
      {"stretched on the buttons", Make(TrapId::PictureStretched, {"p.bmp"}, button),
       {"p.bmp", "40 x 20", "30 x 30 on the Launch Movie button (and 70 x 20 on Browse, 50 x 20 on Exit)",
        ", which changes its proportions: it looks wider and flatter than drawn"}},
      {"stretched taller", Make(TrapId::PictureStretched, {"b.jpg"}, Fit("ImgBanner", StretchEffect::TallerNarrower)),
       {"b.jpg", "40 x 20", "the banner's 30 x 30",
        ", which changes its proportions: it looks taller and narrower than drawn"}},
      {"cut", Make(TrapId::PictureCut, {"t.bmp"}, Fit("ImgBar")),
       {"t.bmp", "40 x 20", "the title strip", "30 x 30", "30 x 20"}},
      {"uncovered", Make(TrapId::PictureUncovered, {"t.bmp"}, Fit("PanelExit")),
       {"t.bmp", "40 x 20", "the Exit button", "30 x 30"}},
      {"smaller in the window", Make(TrapId::PictureSmallerThanPlace, {"i.ico"}, Fit("")),
       {"i.ico", "40 x 20", "the window", "30 x 30"}},
      {"larger, over and under its neighbours", Make(TrapId::PictureLargerThanPlace, {"i.ico"}, larger),
       {"i.ico", "40 x 20", "the first program's link", "30 x 30",
        ", covers part of the first program's name, lies partly under the readme link's text, and is cut at the edge "
        "of the first program's link: only 30 x 20 pixels of it show"}},
      {"larger, cut alone", Make(TrapId::PictureLargerThanPlace, {"i.ico"}, cutOnly),
       {"i.ico", "40 x 20", "the Main Menu page", "30 x 30",
        " and is cut at the edge of the Main Menu page: only 30 x 20 pixels of it show"}},
  };
  // The comparison is exact, down to the leading "; ", ", " or " (" of an optional argument. That
  // punctuation belongs to the argument, so that an empty one leaves no trace in the message.
  for (const Case& c : cases) EXPECT_EQ(authoring::TrapArguments(c.finding), c.words) << c.what;
  // The words go into the trap's template.
  EXPECT_EQ(authoring::FindingMessage(cases[0].finding), "trailer 1 will not show: " + hidden);
}

// Covers the shorter words for a link that is not shown and for a picture's state, which are made
// apart from the trap messages.
TEST(TrapWords, TheDetailsOfLinksAndPictures) {
  using authoring::PictureFact;
  using authoring::PictureNote;
  // A link with no cause gets no words. The two start-up causes differ in whether the search for a
  // readme was still to come.
  EXPECT_EQ(authoring::HiddenWords({}), "");
  EXPECT_EQ(authoring::HiddenWords({HiddenCause::StartupStopped, "", {}}), "start-up stopped at an error");
  EXPECT_EQ(authoring::HiddenWords({HiddenCause::StartupStoppedBeforeReadme, "", {}}),
            "start-up stopped at an error, before the search for a readme");
  EXPECT_EQ(authoring::HiddenWords({HiddenCause::NoTextFile, "", {}}), "no *.txt file in the disc's root");
  struct Case {
    PictureNote note;
    authoring::WindowLayout layout;
    const char* words;
  } cases[] = {
      {PictureNote::None, authoring::WindowLayout::Full, "Box text"},
      {PictureNote::NoTitleStrip, authoring::WindowLayout::Compact, "not shown: the compact layout has no title strip"},
      {PictureNote::TooLargeToMeasure, authoring::WindowLayout::Full, "too large to measure at full size"},
      {PictureNote::NoMovieDescription, authoring::WindowLayout::Full, "the disc has no MovieDescription"},
      {PictureNote::StartupStopped, authoring::WindowLayout::Full, "start-up stopped at an earlier error"},
  };
  for (const Case& c : cases) {
    PictureFact p;
    // Set in each case, to show which text wins: the error box's text appears only when there is
    // no note, and any of the notes here takes its place.
    p.errorBox = "Box text";
    p.note = c.note;
    EXPECT_EQ(authoring::PictureDetailWords(p, c.layout), c.words);
  }
}

// The trap decides what the label names, not merely which fields are filled. RepeatedSection with
// a section and no key gives the header in brackets, while LostCharacters with the same fields
// gives nothing. A stray bracket stays visible, as "Movie]" becomes "[Movie]]".
TEST(TrapWords, ThePlaceNamesTheKeyOrTheHeaderByTheTrap) {
  struct Case {
    TrapId id;
    const char* section;
    const char* key;
    const char* label;
  } cases[] = {
      {TrapId::FlagWord, "Autorun", "AutoPlay", "AutoPlay"},
      {TrapId::RepeatedSection, "movie", "", "[movie]"},
      {TrapId::HeaderExtraBracket, "Movie]", "", "[Movie]]"},
      {TrapId::UnknownSection, "Autorn", "", "[Autorn]"},
      {TrapId::UnknownSectionNoMatch, "Trailers", "", "[Trailers]"},
      // The message names the key the file lacks.
      {TrapId::AutorunNoOpen, "autorun", "open", ""},
      {TrapId::AutorunNoAction, "autorun", "action", ""},
      {TrapId::LostCharacters, "Movie", "", ""},
      {TrapId::NoDescription, "", "", ""},
  };
  for (const Case& c : cases) {
    // The file name and line are filled in but must not turn up in the label, which holds the key
    // or the header alone.
    const Finding f{c.id, "disc.ini", 1, c.section, c.key, {}, {}};
    EXPECT_EQ(authoring::TrapLabelOf(f), c.label) << authoring::Trap(c.id).name;
  }
}

}  // namespace
