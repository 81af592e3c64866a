// The INI reader used for the disc description and the skin file. It reads
// a file through the file system it is given and never writes. A file that
// begins with a byte-order mark is read as Unicode text converted to
// Windows-1253 (TextEncoding.h); any other file byte for byte.
//
// Disc authors' files were written for a launcher that read them through the
// system's GetPrivateProfileStringA with a 2048-byte buffer, so every line
// reads as the system reads it, odd ones included:
// - lines end at "\r" or "\n"; the blanks around names and values are
//   space, tab, vertical tab, form feed and ^Z (not the no-break space);
// - a line that begins with "[" and holds a "]" is a section header, and the
//   name runs to the LAST "]" of the line: "[A]]" opens the section "A]";
//   anything after that "]" is ignored; a "[" line without "]" is a key line;
// - a section written twice is searched only where it is written first: the
//   keys under the second header are never found;
// - a key line without "=" is the key with no value: it gives the default,
//   and a later line of the same key is never reached;
// - the first "=" splits a key line; ";" at the start of a line makes a
//   comment; "#" is an ordinary character;
// - names and values end at a NUL byte;
// - the value goes through the buffer before its quotes come off: a value in
//   one pair of quotes whose inner text is exactly 2047 bytes loses its last
//   byte as well as its quotes;
// - the default loses its trailing spaces and one pair of enclosing quotes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform { class IFileSystem; }

namespace config {

class TIniFile {
 public:
  // Reads path through fs; a file that does not exist or cannot be read
  // reads as empty.
  TIniFile(platform::IFileSystem& fs, const std::string& path);
  std::string IniReadText(const std::string& section, const std::string& key, const std::string& def) const;
  int32_t IniReadNumber(const std::string& section, const std::string& key, int32_t def) const;
  bool IniReadFlag(const std::string& section, const std::string& key, bool def) const;

  // What the reader kept, in file order, for tools that report on a file
  // (the disc checker). Lines count from 1; "\r\n", "\r" and "\n" each end one.
  struct Entry {
    std::string section, key, value;  // section and key upper-cased; value as stored
    std::string sectionAsWritten, keyAsWritten;
    int line = 0;
    bool hasValue = true;  // false for a line without "="
    bool searched = true;  // false under a repeated section's header: never read
  };
  struct SectionHeader {
    std::string name;  // as read: trimmed, up to the last "]"
    int line = 0;
    int firstLine = 0;  // where a section of this name is first written; line when here
  };
  const std::vector<Entry>& Entries() const { return entries_; }
  const std::vector<SectionHeader>& Sections() const { return sections_; }
  // The entry that IniReadText reads for the section and key, or null; it may
  // be one without a value, which reads as the default.
  const Entry* Find(const std::string& section, const std::string& key) const;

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

}  // namespace config
