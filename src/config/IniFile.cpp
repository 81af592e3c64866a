#include "config/IniFile.h"

#include <cctype>
#include <limits>
#include <map>

#include "base/LetterCase.h"
#include "config/TextEncoding.h"
#include "platform/Platform.h"

namespace config {

namespace {

// The characters the system's profile functions take for blanks; ^Z is the
// old end-of-file mark that files from CD-ROMs carry.
bool IsBlank(char c) { return (c >= '\t' && c <= '\r') || c == '\x1A' || c == ' '; }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The system keeps names and values as C strings.
std::string UpToNul(const std::string& s) { return s.substr(0, s.find('\0')); }

constexpr size_t kBuffer = 2048;            // the class library's buffer, NUL included
constexpr size_t kMaxValue = kBuffer - 1;

// What the caller's buffer receives for a stored value (or the default): the
// text after an opening quote is cut to the buffer first, and the closing
// quote then comes off as the last byte in the buffer, provided the text fit.
// When it fills the buffer exactly, the cut has taken the quote already and
// the byte that comes off is the text's own last one.
std::string Delivered(const std::string& v) {
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) {
    std::string inner = v.substr(1, kMaxValue);
    if (v.size() - 1 <= kBuffer) inner.pop_back();
    return inner;
  }
  return v.substr(0, kMaxValue);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

TIniFile::TIniFile(platform::IFileSystem& fs, const std::string& path) {
  std::string data;
  int err = 0;
  if (!fs.ReadWholeFile(path, data, err)) return;
  data = DecodeProfileText(data);
  std::string section, sectionAsWritten;
  bool inSection = false, searched = false;
  std::map<std::string, int> firstLines;  // upper-cased section name -> line of its first header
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
    const size_t close = line[0] == '[' ? line.rfind(']') : std::string::npos;
    if (close != std::string::npos) {
      sectionAsWritten = UpToNul(Trim(line.substr(1, close - 1)));
      section = base::UpperCase(sectionAsWritten);
      const int first = firstLines.emplace(section, lineNo).first->second;
      sections_.push_back(SectionHeader{sectionAsWritten, lineNo, first});
      inSection = true;
      searched = first == lineNo;
      continue;
    }
    // Lines above the first header belong to no section that can be asked for.
    if (!inSection) continue;
    Entry e;
    e.section = section;
    e.sectionAsWritten = sectionAsWritten;
    e.line = lineNo;
    e.searched = searched;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      e.keyAsWritten = UpToNul(line);
      e.hasValue = false;
    } else {
      e.keyAsWritten = UpToNul(Trim(line.substr(0, eq)));
      e.value = UpToNul(Trim(line.substr(eq + 1)));
    }
    e.key = base::UpperCase(e.keyAsWritten);
    entries_.push_back(std::move(e));
  }
}

const TIniFile::Entry* TIniFile::Find(const std::string& section, const std::string& key) const {
  const std::string s = base::UpperCase(Trim(section)), k = base::UpperCase(Trim(key));
  for (const Entry& e : entries_)
    if (e.searched && e.section == s && e.key == k) return &e;
  return nullptr;
}

std::string TIniFile::IniReadText(const std::string& section, const std::string& key,
                                  const std::string& def) const {
  const Entry* e = Find(section, key);
  if (e && e->hasValue) return Delivered(e->value);
  size_t end = def.size();
  while (end > 1 && def[end - 1] == ' ') --end;
  return Delivered(def.substr(0, end));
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

}  // namespace config
