/*
 * Folds case one byte at a time by range tests, and every comparison here ends in the
 * single-character one, so they agree on what is equal.
 */
#include "base/LetterCase.h"

namespace base {

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string UpperCase(std::string s) {
  for (char& c : s) c = Upper(c);
  return s;
}

std::string LowerCase(std::string s) {
  for (char& c : s) c = Lower(c);
  return s;
}

bool EqualsNoCase(char a, char b) { return Upper(a) == Upper(b); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Must come first: the loop indexes b by a's length.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!EqualsNoCase(a[i], b[i])) return false;
  return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  // The size test keeps the subtraction from wrapping, which would make substr throw; "a.ini" with
  // ".INI" compares from 5 - 4 = 1.
  return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

}  // namespace base
