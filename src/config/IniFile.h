// The INI reader used for the disc description and the skin file. It reads
// a file through the platform file system and never writes. A file that
// begins with a byte-order mark is read as Unicode text converted to
// Windows-1253 (TextEncoding.h); any other file byte for byte.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TIniFile {
 public:
  // A file that does not exist or cannot be read reads as empty.
  explicit TIniFile(const std::string& path);
  std::string IniReadText(const std::string& section, const std::string& key, const std::string& def) const;
  int32_t IniReadNumber(const std::string& section, const std::string& key, int32_t def) const;
  bool IniReadFlag(const std::string& section, const std::string& key, bool def) const;

  // What the reader kept, in file order, for tools that report on a file
  // (the disc checker). Lines count from 1; "\r\n", "\r" and "\n" each end one.
  struct Entry {
    std::string section, key, value;  // section and key upper-cased; value as stored
    std::string sectionAsWritten, keyAsWritten;
    int line = 0;
  };
  struct SectionHeader {
    std::string name;  // as written
    int line = 0;
  };
  const std::vector<Entry>& Entries() const { return entries_; }
  const std::vector<SectionHeader>& Sections() const { return sections_; }

 private:
  std::vector<Entry> entries_;
  std::vector<SectionHeader> sections_;
};

// The number forms of IniReadNumber: sign, decimal in the signed 32-bit range,
// or "$"/"x"/"X"/"0x"/"0X" hex of up to 32 bits. False when the text does
// not convert in full.
bool ParseIniNumber(const std::string& text, int32_t& value);
// Decimal only, with an optional sign, within the signed 32-bit range; false
// when the text does not convert in full.
bool ParseDecimal(const std::string& text, int32_t& value);
