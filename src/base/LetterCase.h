// Letter case of 8-bit texts, for the names that compare without it (INI
// sections and keys, file names, registry keys, picture extensions). Only
// the ASCII letters change, as the reader's "C" locale has it: a Greek
// letter of Windows-1253 keeps its case.
#pragma once
#include <string>
#include <string_view>

namespace base {

std::string UpperCase(std::string s);
std::string LowerCase(std::string s);

bool EqualsNoCase(char a, char b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view s, std::string_view prefix);
bool EndsWithNoCase(std::string_view s, std::string_view suffix);

}  // namespace base
