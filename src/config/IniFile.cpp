#include "config/IniFile.h"

#include <cctype>
#include <limits>

#include "base/LetterCase.h"
#include "config/TextEncoding.h"
#include "platform/Platform.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

constexpr size_t kMaxValue = 2047;  // the reader's buffer holds 2048 bytes with the NUL

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

TIniFile::TIniFile(const std::string& path) {
  std::string data;
  int err = 0;
  if (!platform::Sys().fs->ReadWholeFile(path, data, err)) return;
  data = DecodeProfileText(data);
  std::string section, sectionAsWritten;
  bool inSection = false;
  size_t pos = 0;
  int lineNo = 0;
  while (pos < data.size()) {
    ++lineNo;
    size_t end = data.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = data.size();
    std::string line = Trim(data.substr(pos, end - pos));
    pos = end + 1;
    if (end < data.size() && data[end] == '\r' && pos < data.size() && data[pos] == '\n') ++pos;
    if (line.empty() || line[0] == ';') continue;
    // Without its closing bracket the line is no section header and the
    // entries below it stay in the section before.
    const size_t close = line[0] == '[' ? line.find(']') : std::string::npos;
    if (close != std::string::npos) {
      sectionAsWritten = Trim(line.substr(1, close - 1));
      section = base::UpperCase(sectionAsWritten);
      sections_.push_back(SectionHeader{sectionAsWritten, lineNo});
      inSection = true;
      continue;
    }
    if (!inSection) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string keyAsWritten = Trim(line.substr(0, eq));
    std::string key = base::UpperCase(keyAsWritten);
    std::string value = Trim(line.substr(eq + 1));
    // The profile functions hand values over as C strings.
    size_t nul = value.find('\0');
    if (nul != std::string::npos) value = Trim(value.substr(0, nul));
    entries_.push_back(Entry{section, key, value, sectionAsWritten, keyAsWritten, lineNo});
  }
}

std::string TIniFile::IniReadText(const std::string& section, const std::string& key,
                                  const std::string& def) const {
  const std::string s = base::UpperCase(section), k = base::UpperCase(key);
  for (const Entry& e : entries_) {
    if (e.section != s || e.key != k) continue;
    std::string v = e.value;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    if (v.size() > kMaxValue) v.resize(kMaxValue);
    return v;
  }
  return def;
}

bool ParseIniNumber(const std::string& input, int32_t& value) {
  std::string text = input;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = "$" + text.substr(2);
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const size_t signAt = i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size()) return false;
  bool hex = false;
  if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
    hex = true;
    ++i;
  } else if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i >= text.size()) return false;
  if (hex) {
    uint64_t v = 0;
    for (; i < text.size(); ++i) {
      int d = HexDigit(text[i]);
      if (d < 0) return false;
      v = v * 16 + static_cast<uint64_t>(d);
      if (v > 0xFFFFFFFFull) return false;
    }
    uint32_t bits = static_cast<uint32_t>(v);
    if (negative) bits = 0u - bits;
    value = static_cast<int32_t>(bits);
    return true;
  }
  return ParseDecimal(text.substr(signAt), value);
}

bool ParseDecimal(const std::string& text, int32_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  int64_t n = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    n = n * 10 + (text[i] - '0');
    if (n > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  if (negative) n = -n;
  if (n > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(n);
  return true;
}

int32_t TIniFile::IniReadNumber(const std::string& section, const std::string& key, int32_t def) const {
  int32_t v = 0;
  return ParseIniNumber(IniReadText(section, key, ""), v) ? v : def;
}

bool TIniFile::IniReadFlag(const std::string& section, const std::string& key, bool def) const {
  return IniReadNumber(section, key, def ? 1 : 0) != 0;
}
