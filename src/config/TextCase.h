// Letter case of 8-bit texts, for the names that compare without it (INI
// sections and keys, file names, registry keys, picture extensions). Only
// the ASCII letters change, as the reader's "C" locale has it.
#pragma once
#include <string>

std::string UpperCase(std::string s);
std::string LowerCase(std::string s);
