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

using authoring::Severity;
using authoring::TrapInfo;
using authoring::TrapTable;

namespace {

struct GuideRow {
  Severity severity;
  int line;
  std::vector<std::string> spans;  // code spans of the message cell, in order
};

std::string ReadGuide() {
  std::ifstream in(TRELVAN_GUIDE);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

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
  std::multimap<std::string, GuideRow> rows;
  std::istringstream lines(guide);
  std::string line;
  bool inSection = false;
  bool haveSeverity = false;
  Severity severity = Severity::Error;
  int number = 0;
  const std::regex row(R"(^\| `([a-z0-9-]+)` \| (.*?)( \| .*)? \|$)");
  const std::regex span("`([^`]*)`");
  while (std::getline(lines, line)) {
    ++number;
    if (line.rfind("## ", 0) == 0) {
      inSection = line.rfind("## 11.", 0) == 0;
      continue;
    }
    if (!inSection) continue;
    if (line.rfind("### ", 0) == 0) {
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
    if (!haveSeverity || !std::regex_match(line, m, row)) continue;
    GuideRow r{severity, number, {}};
    const std::string cell = m[2];
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), span); it != std::sregex_iterator(); ++it)
      r.spans.push_back((*it)[1]);
    rows.emplace(m[1], r);
  }
  return rows;
}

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
  std::map<char, int> group;  // argument digit -> regex group
  std::string literal;
  for (size_t i = 0; i < message.size(); ++i) {
    const bool isArg = message[i] == '{' && i + 2 < message.size() && message[i + 2] == '}' &&
                       message[i + 1] >= '1' && message[i + 1] <= '9';
    if (!isArg) {
      literal += message[i];
      continue;
    }
    pattern += EscapeForRegex(literal);
    const char digit = message[i + 1];
    if (group.count(digit)) {
      pattern += "\\" + std::to_string(group[digit]);
    } else {
      const int g = static_cast<int>(group.size()) + 1;
      group[digit] = g;
      // Written straight after a word, a closing quote or another argument,
      // the argument adds to what comes before and may be told in words.
      const char before = i == 0 ? ' ' : message[i - 1];
      const bool closingQuote = before == '"' && i >= 2 && message[i - 2] != ' ';
      const bool addition = before != ' ' && before != '[' && before != '=' && before != '(' &&
                            (before != '"' || closingQuote);
      pattern += "(" + placeholder + ")" + (addition ? "?" : "");
    }
    literal.clear();
    i += 2;
  }
  pattern += EscapeForRegex(literal);
  return std::regex(pattern);
}

TEST(Traps, TableIsInTheOrderOfItsIds) {
  const auto& table = TrapTable();
  ASSERT_EQ(table.size(), static_cast<size_t>(authoring::TrapId::kCount));
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(static_cast<size_t>(table[i].id), i) << table[i].name;
}

TEST(Traps, GuideListsEveryTrapUnderItsSeverityWithItsMessage) {
  const std::string guide = ReadGuide();
  ASSERT_FALSE(guide.empty()) << "cannot read " << TRELVAN_GUIDE;
  const auto rows = ReadSection11(guide);
  ASSERT_FALSE(rows.empty()) << "no trap rows in section 11 of " << TRELVAN_GUIDE;

  std::map<std::string, std::vector<const TrapInfo*>> byName;
  for (const TrapInfo& t : TrapTable()) byName[t.name].push_back(&t);

  for (const auto& [name, templates] : byName) {
    SCOPED_TRACE(name);
    const auto count = rows.count(name);
    if (count == 0) {
      ADD_FAILURE() << "the trap " << name << " (" << authoring::SeverityName(templates[0]->severity)
                    << ") is missing from section 11 of the guide";
      continue;
    }
    if (count > 1) ADD_FAILURE() << "the trap " << name << " has " << count << " rows in section 11";
    const GuideRow& row = rows.find(name)->second;
    if (row.severity != templates[0]->severity)
      ADD_FAILURE() << "the guide (line " << row.line << ") lists " << name << " under "
                    << Heading(row.severity) << ", the table under " << Heading(templates[0]->severity);
    if (row.spans.empty()) {
      ADD_FAILURE() << "the guide's row for " << name << " (line " << row.line << ") quotes no message";
      continue;
    }
    // Every template of the name is quoted, and the first quote is one of them.
    bool firstIsATemplate = false;
    for (const TrapInfo* t : templates) {
      const std::regex pattern = TemplatePattern(t->message);
      bool quoted = false;
      for (const std::string& span : row.spans) quoted = quoted || std::regex_match(span, pattern);
      firstIsATemplate = firstIsATemplate || std::regex_match(row.spans[0], pattern);
      if (!quoted)
        ADD_FAILURE() << "the guide (line " << row.line << ") does not quote the message of " << name
                      << "\n  table: " << t->message << "\n  guide: " << row.spans[0];
    }
    if (!firstIsATemplate)
      ADD_FAILURE() << "the guide's first quote for " << name << " (line " << row.line
                    << ") is no message of the table: " << row.spans[0];
  }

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
