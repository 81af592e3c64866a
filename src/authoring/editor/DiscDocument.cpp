#include "authoring/editor/DiscDocument.h"

#include <cstdio>

#include "authoring/DiscCheck.h"
#include "authoring/Traps.h"
#include "base/LetterCase.h"
#include "config/IniFile.h"
#include "platform/DiscFolderFileSystem.h"
#include "platform/Platform.h"
#include "vcl/Controls.h"

namespace authoring::editor {

using config::TextEncoding;

namespace {

// The reader takes its file from a file system; the document hands it the
// bytes it holds, so that what the form shows is what the launcher reads.
class OneFile final : public platform::IFileSystem {
 public:
  explicit OneFile(const std::string& bytes) : bytes_(bytes) {}
  bool FileExists(const std::string&) override { return true; }
  std::vector<std::string> FindAll(const std::string&) override { return {}; }
  std::string GetCurrentDir() override { return "D:\\"; }
  bool ReadWholeFile(const std::string&, std::string& data, int&) override {
    data = bytes_;
    return true;
  }

 private:
  const std::string& bytes_;
};

config::TIniFile Read(const std::string& bytes) {
  OneFile fs(bytes);
  return config::TIniFile(fs, "D:\\file.ini");
}

// The reader's blanks.
bool IsBlank(char c) { return (c >= '\t' && c <= '\r') || c == '\x1A' || c == ' '; }

// The file's text as the reader sees it (Windows-1253), with where each of
// its characters lies in the file's bytes: an edit found in the text is made
// on the bytes.
struct Text {
  TextEncoding encoding = TextEncoding::Ansi;
  std::string chars;
  std::vector<size_t> at;  // byte offset of each character, and one past the last
};

Text TextOf(const std::string& bytes) {
  Text t;
  t.encoding = config::DetectTextEncoding(bytes);
  if (t.encoding == TextEncoding::Ansi) {
    t.chars = bytes;
    t.at.resize(bytes.size() + 1);
    for (size_t i = 0; i <= bytes.size(); ++i) t.at[i] = i;
    return t;
  }
  // The same pieces as config::UnicodeCodePoints makes, one character each.
  if (t.encoding == TextEncoding::Utf8Bom) {
    size_t i = 3;
    while (i < bytes.size()) {
      const config::Utf8Character c = config::Utf8CharacterAt(bytes, i);
      t.chars += config::Cp1253OfCodePoint(c.codePoint);
      t.at.push_back(i);
      i += c.length;
    }
    t.at.push_back(i);
    return t;
  }
  const size_t units = (bytes.size() - 2) / 2;
  auto unit = [&](size_t n) {
    const size_t p = 2 + 2 * n;
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[p]) | (static_cast<uint8_t>(bytes[p + 1]) << 8));
  };
  for (size_t n = 0; n < units; ++n) {
    uint32_t u = unit(n);
    t.at.push_back(2 + 2 * n);
    if (u >= 0xD800 && u <= 0xDBFF && n + 1 < units && unit(n + 1) >= 0xDC00 && unit(n + 1) <= 0xDFFF) {
      u = 0x10000;
      ++n;
    }
    t.chars += config::Cp1253OfCodePoint(u);
  }
  t.at.push_back(2 + 2 * units);
  return t;
}

// Windows-1253 text in the file's own form.
std::string Encode(const std::string& cp1253, TextEncoding encoding) {
  if (encoding == TextEncoding::Ansi) return cp1253;
  if (encoding == TextEncoding::Utf8Bom) return config::Utf8FromCp1253(cp1253);
  std::string out;
  for (char c : cp1253) {
    const uint32_t u = config::CodePointOfCp1253(static_cast<unsigned char>(c));
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>((u >> 8) & 0xFF);
  }
  return out;
}

// One line of the text as the reader splits and trims it; positions are
// character indexes into Text::chars.
struct Line {
  int number = 0;
  size_t begin = 0, end = 0;    // the line without its line end
  size_t next = 0;              // where the next line begins
  size_t trimBegin = 0, trimEnd = 0;
  size_t equals = std::string::npos;  // the first "=", for a key line
  size_t valueBegin = 0, valueEnd = 0;
};

std::vector<Line> LinesOf(const std::string& s) {
  std::vector<Line> lines;
  size_t pos = 0;
  int number = 0;
  while (pos < s.size()) {
    Line l;
    l.number = ++number;
    l.begin = pos;
    size_t end = s.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = s.size();
    l.end = end;
    pos = end + 1;
    if (end < s.size() && s[end] == '\r' && pos < s.size() && s[pos] == '\n') ++pos;
    l.next = std::min(pos, s.size());
    l.trimBegin = l.begin;
    l.trimEnd = l.end;
    while (l.trimBegin < l.trimEnd && IsBlank(s[l.trimBegin])) ++l.trimBegin;
    while (l.trimEnd > l.trimBegin && IsBlank(s[l.trimEnd - 1])) --l.trimEnd;
    const size_t eq = s.find('=', l.trimBegin);
    if (eq < l.trimEnd) {
      l.equals = eq;
      l.valueBegin = eq + 1;
      while (l.valueBegin < l.trimEnd && IsBlank(s[l.valueBegin])) ++l.valueBegin;
      l.valueEnd = std::max(l.valueBegin, l.trimEnd);
    }
    lines.push_back(l);
  }
  return lines;
}

// The line end the file already uses; CR LF, as Windows writes, for a file
// that has none yet.
std::string LineEndOf(const std::string& s) {
  const size_t at = s.find_first_of("\r\n");
  if (at == std::string::npos) return "\r\n";
  if (s[at] == '\n') return "\n";
  return at + 1 < s.size() && s[at + 1] == '\n' ? "\r\n" : "\r";
}

std::string Hex4(uint32_t u) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(u));
  return buf;
}

// Whether the character has a byte of its own in Windows-1253.
bool InCp1253(uint32_t u) { return u == '?' || config::Cp1253OfCodePoint(u) != '?'; }

// The first character of UTF-8 text that cannot go into a value, with why.
std::string RefusalOf(const std::string& utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const config::Utf8Character c = config::Utf8CharacterAt(utf8, i);
    std::string shown = utf8.substr(i, c.length);
    i += c.length;
    if (!c.wellFormed) return "the text holds bytes that are no UTF-8 text";
    if (c.codePoint == '\r' || c.codePoint == '\n')
      return "a value is one line of the file, so it holds no line break; the description's box wraps its "
             "text by itself between words";
    if (c.codePoint == 0) return "a value cannot hold a NUL character: the launcher's value ends there";
    if (!InCp1253(c.codePoint))
      return "\"" + shown + "\" (" + Hex4(c.codePoint) +
             ") has no place in Windows-1253, the code page the launcher reads the disc description in: "
             "the window would show it as \"?\"";
  }
  return "";
}

std::string EscapeAmpersands(const std::string& s) {
  std::string out;
  for (char c : s) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

// A caption's text as the form shows it: "&&" is one "&". False when it
// holds a lone "&", which the window does not draw.
bool UnescapeAmpersands(const std::string& s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') ++i;
      else return false;
    }
    out += s[i];
  }
  return true;
}

// How a value is stored so that the reader delivers it unchanged: blanks at
// either end, or quotes around it, would come off unless it is quoted.
std::string Stored(const std::string& value) {
  if (value.empty()) return value;
  const bool blankEdge = IsBlank(value.front()) || IsBlank(value.back());
  const bool quoted = value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0];
  return blankEdge || quoted ? "\"" + value + "\"" : value;
}

std::string LauncherDefault(FieldId id) {
  switch (id) {
    case FieldId::Title: return "TRELVAN MIROVEX AUTORUN";
    case FieldId::ExtrasDescription: return "Video Extras";
    case FieldId::Descr1:
    case FieldId::Descr2:
    case FieldId::Descr3: return "???";
    case FieldId::Lang: return "English";
    case FieldId::PlayerVersion: return "0.86";
    default: return "";
  }
}

bool SameFile(const DiscDocument& doc, const std::string& file) {
  if (!doc.DiscName().empty()) return platform::SameFileName(doc.DiscName(), file);
  const bool autorun = base::EqualsNoCase(file, "autorun.inf");
  return autorun == (doc.File() == DocumentFile::AutorunInf);
}

}  // namespace

DiscDocument::DiscDocument(std::string bytes, DocumentFile file)
    : file_(file), bytes_(std::move(bytes)), saved_(bytes_) {}

TextEncoding DiscDocument::Encoding() const { return config::DetectTextEncoding(bytes_); }

bool DiscDocument::IsUtf8WithoutMark() const {
  if (Encoding() != TextEncoding::Ansi) return false;
  bool beyondAscii = false;
  for (size_t i = 0; i < bytes_.size();) {
    const config::Utf8Character c = config::Utf8CharacterAt(bytes_, i);
    if (!c.wellFormed) return false;
    if (c.codePoint >= 0x80) beyondAscii = true;
    i += c.length;
  }
  return beyondAscii;
}

bool DiscDocument::OffersConversion() const { return Encoding() != TextEncoding::Ansi || IsUtf8WithoutMark(); }

ConversionResult DiscDocument::ConvertToWindows1253() {
  if (!OffersConversion()) return {true, "", false};
  const TextEncoding encoding = Encoding();
  std::vector<uint32_t> points;
  if (encoding == TextEncoding::Ansi) {
    for (size_t i = 0; i < bytes_.size();) {
      const config::Utf8Character c = config::Utf8CharacterAt(bytes_, i);
      points.push_back(c.codePoint);
      i += c.length;
    }
  } else {
    points = config::UnicodeCodePoints(bytes_, encoding);
  }
  std::string out;
  int line = 1;
  for (size_t i = 0; i < points.size(); ++i) {
    const uint32_t u = points[i];
    if (u == '\n' && (i == 0 || points[i - 1] != '\r')) ++line;
    if (u == '\r') ++line;
    if (u == config::kReplacementCharacter || (u >= 0xD800 && u <= 0xDFFF))
      return {false, "line " + std::to_string(line) + " holds bytes that are no Unicode text: the file stays as it is",
              false};
    if (!InCp1253(u)) {
      std::string shown;
      config::AppendUtf8(u, shown);
      return {false,
              "line " + std::to_string(line) + ": \"" + shown + "\" (" + Hex4(u) +
                  ") has no place in Windows-1253, the code page the launcher reads the disc description in; "
                  "write it another way first: the file stays as it is",
              false};
    }
    out += config::Cp1253OfCodePoint(u);
  }
  const bool changed = out != bytes_;
  bytes_ = std::move(out);
  return {true, "", changed};
}

std::string DiscDocument::ShownText() const { return config::Utf8FromCp1253(config::DecodeProfileText(bytes_)); }

FieldValue DiscDocument::Value(FieldId id) const {
  const FieldInfo& f = Field(id);
  FieldValue v;
  const config::TIniFile ini = Read(bytes_);
  const config::TIniFile::Entry* e = ini.Find(f.section, f.key);
  if (e) {
    v.line = e->line;
    v.present = true;
    v.bare = !e->hasValue;
  }
  const std::string section = base::UpperCase(f.section), key = base::UpperCase(f.key);
  for (const auto& other : ini.Entries())
    if (other.section == section && other.key == key && other.line != v.line) v.unreadLines.push_back(other.line);

  const std::string def = LauncherDefault(id);
  const std::string read = ini.IniReadText(f.section, f.key, def);
  const std::string written = e && e->hasValue ? ini.IniReadText(f.section, f.key, "") : "";
  const bool hasValue = e && e->hasValue;
  v.launcherText = config::Utf8FromCp1253(read);
  v.formText = config::Utf8FromCp1253(written);
  // Worded as the checker words the same finding.
  auto misfit = [&](TrapId trap, std::vector<std::string> values, FindingDetail detail = {}) {
    v.fits = false;
    const Finding finding{trap, "", 0, f.section, f.key, std::move(values), std::move(detail)};
    v.problem = config::Utf8FromCp1253(FindingMessage(finding));
  };

  switch (f.kind) {
    case FieldKind::Flag: {
      v.checked = ini.IniReadFlag(f.section, f.key, false);
      int32_t n = 0;
      if (!written.empty() && !config::ParseIniNumber(written, n)) misfit(TrapId::FlagWord, {written});
      break;
    }
    case FieldKind::Choice: {
      if (!hasValue) {
        v.formText = f.choices.front();
        break;
      }
      bool known = false;
      for (const std::string& c : f.choices) known = known || c == written;
      if (known) break;
      if (id == FieldId::Lang)
        misfit(TrapId::LangSpelling, {written},
               base::LowerCase(written) == "greek" ? Circumstance::GreekInOtherCase : Circumstance::None);
      else misfit(TrapId::VersionText, {written});
      break;
    }
    default:
      if (f.caption && hasValue) {
        std::string plain;
        if (UnescapeAmpersands(written, plain)) {
          v.formText = config::Utf8FromCp1253(plain);
        } else {
          int underlined = -1;
          const std::string shown = vcl::StripAccelerators(written, &underlined);
          const std::string which = underlined >= 0 && static_cast<size_t>(underlined) < shown.size()
                                        ? shown.substr(static_cast<size_t>(underlined), 1)
                                        : std::string();
          misfit(TrapId::Ampersand, {written, shown, which});
        }
      }
      break;
  }

  // The title rule joins Title, CD and NumberCDs as they are; counts that
  // cannot be meant are told at the field that makes them.
  if (v.fits && (id == FieldId::NumberCds || id == FieldId::Cd)) {
    const std::string n = ini.IniReadText("Main", "NumberCDs", "");
    const std::string cd = ini.IniReadText("Main", "CD", "");
    const std::string title = ini.IniReadText("Movie", "Title", LauncherDefault(FieldId::Title));
    const std::string shown = vcl::StripAccelerators(n.empty() || n == "1" ? title : title + " " + cd + "/" + n, nullptr);
    int32_t count = 0, which = 0;
    const bool countIsNumber = config::ParseDecimal(n, count);
    if (id == FieldId::NumberCds && !n.empty() && n != "1" && cd.empty())
      misfit(TrapId::NumberCdsWithoutCd, {n, shown});
    else if (id == FieldId::NumberCds && n != "1" && countIsNumber && count <= 0)
      misfit(TrapId::NumberCdsZero, {n, shown});
    else if (id == FieldId::Cd && n != "1" && countIsNumber && count > 0 && config::ParseDecimal(cd, which) &&
             which > count)
      misfit(TrapId::CdBeyondNumberCds, {cd, n, shown});
  }
  return v;
}

EditResult DiscDocument::CheckText(FieldId id, const std::string& utf8) const {
  const FieldInfo& f = Field(id);
  EditResult r;
  r.reason = RefusalOf(utf8);
  if (r.reason.empty() && f.kind == FieldKind::Choice) {
    bool known = false;
    for (const std::string& c : f.choices) known = known || c == utf8;
    if (!known) {
      r.reason = std::string(f.key) + " is one of";
      for (size_t i = 0; i < f.choices.size(); ++i)
        r.reason += (i ? i + 1 == f.choices.size() ? " or \"" : ", \"" : " \"") + f.choices[i] + "\"";
    }
  }
  if (r.reason.empty()) {
    const std::string value = config::Cp1253FromUtf8(f.caption ? EscapeAmpersands(utf8) : utf8);
    // The reader's buffer holds 2047 bytes; a quoted value loses one more.
    const size_t limit = Stored(value).size() > value.size() ? 2046 : 2047;
    if (value.size() > limit)
      r.reason = "the value has " + std::to_string(value.size()) +
                 " characters (an \"&\" of a caption counts twice): the launcher keeps only the first " +
                 std::to_string(limit);
  }
  r.ok = r.reason.empty();
  return r;
}

EditResult DiscDocument::SetText(FieldId id, const std::string& utf8) {
  const FieldInfo& f = Field(id);
  if (f.kind == FieldKind::Flag) {
    EditResult r;
    r.ok = false;
    r.reason = std::string(f.key) + " is a check box: on or off";
    return r;
  }
  EditResult r = CheckText(id, utf8);
  if (!r.ok) return r;
  const std::string value = config::Cp1253FromUtf8(f.caption ? EscapeAmpersands(utf8) : utf8);
  const config::TIniFile ini = Read(bytes_);
  if (ini.IniReadText(f.section, f.key, LauncherDefault(id)) == value) {
    r.line = Value(id).line;
    return r;
  }
  return Write(id, value);
}

EditResult DiscDocument::SetFlag(FieldId id, bool on) {
  const FieldInfo& f = Field(id);
  EditResult r;
  if (f.kind != FieldKind::Flag) {
    r.ok = false;
    r.reason = std::string(f.key) + " is no check box";
    return r;
  }
  const config::TIniFile ini = Read(bytes_);
  if (ini.IniReadFlag(f.section, f.key, false) == on) {
    r.line = Value(id).line;
    return r;
  }
  return Write(id, on ? "1" : "0");
}

// Puts the stored value into the line the launcher reads, or a new line at
// the end of the section, or a new section at the end of the file.
EditResult DiscDocument::Write(FieldId id, const std::string& expected) {
  const std::string stored = Stored(expected);
  const FieldInfo& f = Field(id);
  const Text text = TextOf(bytes_);
  const std::vector<Line> lines = LinesOf(text.chars);
  const config::TIniFile ini = Read(bytes_);
  const config::TIniFile::Entry* e = ini.Find(f.section, f.key);
  const std::string eol = LineEndOf(text.chars);
  std::string out = bytes_;
  auto replace = [&](size_t from, size_t to, const std::string& cp1253) {
    out.replace(text.at[from], text.at[to] - text.at[from], Encode(cp1253, text.encoding));
  };
  int written = 0;
  if (e) {
    const Line& l = lines[static_cast<size_t>(e->line - 1)];
    if (e->hasValue) replace(l.valueBegin, l.valueEnd, stored);
    else replace(l.trimEnd, l.trimEnd, "=" + stored);
    written = e->line;
  } else {
    // The first header of the section is the one the launcher searches.
    const std::string section = base::UpperCase(f.section);
    int header = 0;
    for (const auto& h : ini.Sections())
      if (base::UpperCase(h.name) == section && h.firstLine == h.line) {
        header = h.line;
        break;
      }
    const std::string keyLine = std::string(f.key) + "=" + stored;
    if (header) {
      int last = header;
      for (const auto& en : ini.Entries())
        if (en.searched && en.section == section) last = std::max(last, en.line);
      const Line& l = lines[static_cast<size_t>(last - 1)];
      if (l.next > l.end) replace(l.next, l.next, keyLine + eol);
      else replace(l.end, l.end, eol + keyLine);
      written = last + 1;
    } else {
      const bool open = !lines.empty() && lines.back().next == lines.back().end;
      std::string add = (open ? eol : "") + "[" + f.section + "]" + eol + keyLine + eol;
      replace(text.chars.size(), text.chars.size(), add);
      written = static_cast<int>(lines.size()) + 2;
    }
  }
  // What the launcher reads from the new bytes must be what was asked for;
  // an odd file where it is not stays as it was.
  const config::TIniFile after = Read(out);
  const config::TIniFile::Entry* now = after.Find(f.section, f.key);
  EditResult r;
  if (!now || now->line != written || after.IniReadText(f.section, f.key, "") != expected) {
    r.ok = false;
    r.reason = "the file is written so that the launcher would not read the new value at line " +
               std::to_string(written) + "; mend the file in a text editor";
    return r;
  }
  r.changed = out != bytes_;
  r.line = written;
  bytes_ = std::move(out);
  return r;
}

std::optional<FieldId> FieldOfFinding(const std::string& file, const std::string& section, const std::string& key,
                                      const DiscDocument& doc) {
  if (!SameFile(doc, file) || key.empty()) return std::nullopt;
  if (auto id = FieldAt(doc.File(), section, key)) return id;
  // A key in a section where the launcher never reads it: the field of that name.
  return FieldNamed(doc.File(), key);
}

std::optional<FieldId> FieldOfFinding(const Finding& f, const DiscDocument& doc) {
  return FieldOfFinding(f.file, f.section, f.key, doc);
}

}  // namespace authoring::editor
