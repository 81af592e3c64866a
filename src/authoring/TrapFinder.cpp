#include "authoring/TrapFinder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>

#include "authoring/GreekCodePageFileSystem.h"
#include "authoring/KeyCatalogue.h"
#include "authoring/PictureFit.h"
#include "authoring/Simulation.h"
#include "authoring/WindowDescription.h"
#include "base/LetterCase.h"
#include "platform/WindowsNames.h"
#include "config/IniFile.h"
#include "config/TextEncoding.h"
#include "pictures/PictureLoader.h"
#include "shell/AutorunUnit1.h"
#include "skin/SkinUnit.h"
#include "vcl/Application.h"
#include "vcl/Controls.h"

using config::CodePointOfCp1253;
using config::Cp1253OfCodePoint;
using config::DetectTextEncoding;
using config::ParseDecimal;
using config::ParseIniNumber;
using config::TIniFile;
using config::TextEncoding;
using config::UnicodeCodePoints;
using config::Utf8Character;
using config::Utf8CharacterAt;
using shell::DesignOf;

namespace authoring {

namespace {

using base::EndsWithNoCase;
using base::StartsWithNoCase;

// "A", "A and B", "A, B and C".
std::string ListOfNames(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return out;
}

std::string Hex(int32_t v) {
  static const char* digits = "0123456789ABCDEF";
  std::string out = "$";
  for (int shift = 28; shift >= 0; shift -= 4) out += digits[(static_cast<uint32_t>(v) >> shift) & 0xF];
  return out;
}

const char* KindName(vcl::PictureKind k) {
  switch (k) {
    case vcl::PictureKind::Bitmap: return "bitmap";
    case vcl::PictureKind::Jpeg: return "JPEG";
    case vcl::PictureKind::Icon: return "icon";
    case vcl::PictureKind::Metafile: return "metafile";
    case vcl::PictureKind::EnhMetafile: return "enhanced metafile";
    case vcl::PictureKind::None: break;
  }
  return "none";
}

// Bytes that Windows-1253 leaves without a character.
bool UndefinedIn1253(unsigned char b) { return b >= 0x80 && !CodePointOfCp1253(b); }

bool BeyondAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return true;
  return false;
}

// Control characters that no text file holds (tab, line ends and the old
// end-of-file mark are text).
bool BinaryControl(unsigned char b) { return b < 0x20 && b != '\t' && b != '\r' && b != '\n' && b != 0x1A; }

// Well-formed UTF-8 that holds a Greek letter (two bytes with the lead bytes
// 0xCD to 0xCF: U+0340 to U+03FF), which an 8-bit reader turns into pairs of
// wrong letters.
bool LooksLikeUtf8Greek(const std::string& s) {
  bool greek = false;
  for (size_t i = 0; i < s.size();) {
    const Utf8Character c = Utf8CharacterAt(s, i);
    if (!c.wellFormed) return false;
    if (c.codePoint >= 0x340 && c.codePoint <= 0x3FF) greek = true;
    i += c.length;
  }
  return greek;
}

// The characters of one line of a Unicode file that Windows-1253 lacks.
struct LostLine {
  int line = 0;
  std::string key;                  // the text before "=", as the line has it
  std::vector<uint32_t> characters;  // each once, in the order met
};

// The code points of a file with a UTF-16 LE or UTF-8 mark, line by line,
// with those that Windows-1253 lacks.
std::vector<LostLine> LostCharacters(const std::string& bytes, TextEncoding encoding) {
  // Broken pieces of UTF-8 come as U+FFFD, and become "?" in the launcher too.
  const std::vector<uint32_t> points = UnicodeCodePoints(bytes, encoding);
  std::vector<LostLine> lost;
  LostLine current{1, "", {}};
  std::string text;  // the line so far, for its key
  auto flush = [&] {
    if (!current.characters.empty()) {
      const size_t eq = text.find('=');
      std::string key = eq == std::string::npos ? std::string() : text.substr(0, eq);
      while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
      size_t start = key.find_first_not_of(" \t");
      current.key = start == std::string::npos ? std::string() : key.substr(start);
      lost.push_back(current);
    }
    current = LostLine{current.line + 1, "", {}};
    text.clear();
  };
  for (uint32_t u : points) {
    if (u == '\n') {
      flush();
      continue;
    }
    if (u < 0x80) {
      text += static_cast<char>(u);
      continue;
    }
    const char b = Cp1253OfCodePoint(u);
    text += b;
    if (b == '?') {
      bool have = false;
      for (uint32_t c : current.characters) have = have || c == u;
      if (!have) current.characters.push_back(u);
    }
  }
  flush();
  return lost;
}

std::string CodePointName(uint32_t u) {
  static const char* digits = "0123456789ABCDEF";
  std::string out = "U+";
  const int width = u > 0xFFFF ? 5 : 4;
  for (int shift = (width - 1) * 4; shift >= 0; shift -= 4) out += digits[(u >> shift) & 0xF];
  return out;
}

// A picture's kind by its first bytes, whatever its name says; "" when none
// is known.
std::string KindBySignature(const std::string& head) {
  auto starts = [&](const char* sig, size_t n, size_t at = 0) {
    return head.size() >= at + n && head.compare(at, n, sig, n) == 0;
  };
  if (starts("\x89PNG", 4)) return "PNG";
  if (starts("GIF8", 4)) return "GIF";
  if (starts("\xFF\xD8\xFF", 3)) return "JPEG";
  if (starts("BM", 2)) return "BMP";
  if (starts("RIFF", 4) && starts("WEBP", 4, 8)) return "WebP";
  if (starts("II*\0", 4) || starts("MM\0*", 4)) return "TIFF";
  if (starts("\0\0\1\0", 4)) return "ICO";
  if (starts("%PDF", 4)) return "PDF";
  if (starts("\xD7\xCD\xC6\x9A", 4) || starts("\1\0\x09\0", 4)) return "WMF";
  if (starts("\1\0\0\0", 4) && starts(" EMF", 4, 40)) return "EMF";
  return "";
}

// The kind a picture's name gives it, as the launcher's loader takes it.
std::string KindByName(const std::string& path) {
  for (const auto& [ext, kind] : std::vector<std::pair<const char*, const char*>>{
           {".jpg", "JPEG"}, {".jpeg", "JPEG"}, {".bmp", "BMP"}, {".ico", "ICO"}, {".wmf", "WMF"}, {".emf", "EMF"}})
    if (EndsWithNoCase(path, ext)) return kind;
  return "";
}

// A program's path followed by what the author meant as its argument
// ("Setup\setup.exe /S"): the launcher takes the whole text as one name.
bool SplitArgument(const std::string& value, std::string& program, std::string& argument) {
  for (size_t i = value.find(' '); i != std::string::npos; i = value.find(' ', i + 1)) {
    const size_t next = value.find_first_not_of(' ', i);
    if (next == std::string::npos) return false;
    const std::string before = value.substr(0, value.find_last_not_of(' ', i) + 1);
    if (value[next] != '/' && value[next] != '-') continue;
    for (const char* ext : {".exe", ".com", ".bat", ".cmd", ".msi"})
      if (EndsWithNoCase(before, ext)) {
        program = before;
        argument = value.substr(next);
        return true;
      }
  }
  return false;
}

// The letter a byte of a Western code page (Windows-1252) stands for, without
// its accent; "" for a byte below 0xC0.
std::string WithoutAccent(unsigned char b) {
  static const char* const kLetters[64] = {
      "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
      "D", "N", "O", "O", "O", "O", "O", "x", "O", "U", "U", "U", "U", "Y", "Th", "ss",
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
      "d", "n", "o", "o", "o", "o", "o", "/", "o", "u", "u", "u", "u", "y", "th", "y"};
  return b >= 0xC0 ? kLetters[b - 0xC0] : "";
}

bool AsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// A value of an 8-bit file whose words mix Latin letters with bytes that
// Windows-1253 reads as Greek letters: the bytes of accented Latin letters
// of a Western code page. Gives the Greek letters met and the text with
// those bytes as plain Latin letters.
bool LatinReadAsGreek(const std::string& value, std::string& greek, std::string& plain) {
  // Well-formed UTF-8 beyond ASCII is another cause (a file saved as UTF-8
  // without its mark), not one of these.
  bool utf8 = false;
  for (size_t i = 0; i < value.size();) {
    const Utf8Character c = Utf8CharacterAt(value, i);
    if (!c.wellFormed) {
      utf8 = false;
      break;
    }
    utf8 = utf8 || c.length > 1;
    i += c.length;
  }
  if (utf8) return false;
  bool found = false;
  plain.clear();
  greek.clear();
  std::vector<unsigned char> met;
  for (size_t start = 0; start < value.size();) {
    size_t end = start;
    bool latin = false, high = false;
    while (end < value.size() && (AsciiLetter(value[end]) || static_cast<unsigned char>(value[end]) >= 0xC0)) {
      latin = latin || AsciiLetter(value[end]);
      high = high || static_cast<unsigned char>(value[end]) >= 0xC0;
      ++end;
    }
    if (end == start) {
      plain += value[start++];
      continue;
    }
    for (size_t i = start; i < end; ++i) {
      const unsigned char b = static_cast<unsigned char>(value[i]);
      if (latin && high && b >= 0xC0) {
        plain += WithoutAccent(b);
        if (std::find(met.begin(), met.end(), b) == met.end()) met.push_back(b);
      } else {
        plain += value[i];
      }
    }
    found = found || (latin && high);
    start = end;
  }
  std::vector<std::string> letters;
  for (unsigned char b : met) letters.push_back(std::string(1, static_cast<char>(b)));
  greek = (letters.size() == 1 ? "letter " : "letters ") + ListOfNames(letters);
  return found;
}

// "red 255, green 0, blue 255" for a picture's 0x00RRGGBB.
std::string ColourWords(uint32_t rgb) {
  return "red " + std::to_string((rgb >> 16) & 0xFF) + ", green " + std::to_string((rgb >> 8) & 0xFF) + ", blue " +
         std::to_string(rgb & 0xFF);
}

// The colour a skin key takes when its value is no number.
int32_t DefaultColour(const std::string& key) {
  return base::EqualsNoCase(key, "Color")      ? skin::kDefaultColor
         : base::EqualsNoCase(key, "FontOver") ? skin::kDefaultFontOver
                                               : skin::kDefaultTitleFont;
}

// One pass over a disc folder after its description (DescribeWindow,
// DescribeLaunch): the checks in the order the author reads their traps.
class TrapFinder {
 public:
  TrapFinder(platform::IFileSystem& fs, std::string launcherDir, const StartupRun& run, unsigned namesCodePage,
             const std::vector<platform::DiscEntry>* contents, DiscReport& report)
      : fs_(fs),
        dir_(std::move(launcherDir)),
        namesCodePage_(namesCodePage),
        sim_(run),
        contents_(contents),
        report_(report) {}

  void Run();

 private:
  // A file of a million wrong lines gets a readable report: the first
  // kListed traps of each kind, then one line that counts the rest.
  static constexpr int kListed = 100;
  bool Full(TrapId id, const std::string& file) const {
    auto it = counts_.find({file, id});
    return it != counts_.end() && it->second >= kListed;
  }
  void Add(TrapId id, const std::string& file, int line, const std::string& key,
           const std::vector<std::string>& args = {}) {
    if (counts_[{file, id}]++ >= kListed) return;
    report_.findings.push_back(Finding{id, file, line, key, FormatTrap(id, args)});
  }
  void AddCounts() {
    for (const auto& [where, n] : counts_)
      if (n > kListed)
        report_.findings.push_back(Finding{TrapId::MoreNotListed, where.first, 0, "",
                                           FormatTrap(TrapId::MoreNotListed,
                                                      {std::to_string(n - kListed), Trap(where.second).name})});
  }
  std::string Shown(const std::string& path) const { return ShownOnDisc(path, dir_); }
  // The line that the launcher reads for the key, even one without "=".
  int LineOf(const TIniFile& ini, const std::string& section, const std::string& key) const {
    const TIniFile::Entry* e = ini.Find(section, key);
    return e ? e->line : 0;
  }
  // Whether the launcher finds a value for the key rather than its default.
  bool Has(const TIniFile& ini, const std::string& section, const std::string& key) const {
    const TIniFile::Entry* e = ini.Find(section, key);
    return e && e->hasValue;
  }

  TextKind CheckText(const std::string& path, const std::string& file);
  void CheckEntries(const TIniFile& ini, const std::string& file, const std::vector<KnownKey>& known);
  void CheckDescriptions();
  void CheckDescriptionValues(const TIniFile& ini, const std::string& file);
  void CheckBanner();
  void CheckLinks(const TIniFile* ini, const std::string& file);
  void CheckCaptions(const TIniFile& ini, const std::string& file);
  void CheckSkin();
  void CheckBannerSize();
  void CheckPictureFit(PictureFact& p, const std::string& skinPath);
  void CheckCorner(const vcl::TPicture& pic, const PictureFact& p, const std::string& skinPath);
  void CheckStartupBoxes();
  void CheckDiscRoot();
  void CheckLaunch();
  void CheckTextFit();
  void CheckNames();
  void CheckDiscSize();
  void CheckShortcut(const std::string& path, const std::string& file, int line, const std::string& key,
                     const std::string& what);

  // Why a path is not found: on a Windows of another code page its letters
  // beyond ASCII name another file.
  std::string NotHeld(const std::string& key, const std::string& path) const {
    if (namesCodePage_ != 1253 && BeyondAscii(path))
      return key + " names " + path + ", which this Windows does not find: it reads the path's letters beyond ASCII in its code page for programs without Unicode (" +
             std::to_string(namesCodePage_) + "); only a Windows whose code page is Greek (1253) reads them as written";
    return key + " names " + path + ", which the disc does not hold";
  }

  // Why a picture gives its error box, when its bytes tell: "" or "; ...".
  std::string PictureCause(const std::string& path);
  // "; the disc holds ..." when a name on the disc almost matches a path
  // that is not found (a blank at its end, a letter off); else "".
  std::string NearMiss(const std::string& path);
  // Why a trailer's or program's path shows nothing.
  std::string WhyNotFound(const std::string& key, const std::string& path);

  platform::IFileSystem& fs_;
  std::string dir_;
  unsigned namesCodePage_ = 1253;
  const StartupRun& sim_;
  const std::vector<platform::DiscEntry>* contents_;
  DiscReport& report_;
  std::string descriptionPath_;
  std::vector<size_t> boxesTold_;  // error boxes already put to a file and key
  std::map<std::pair<std::string, TrapId>, int> counts_;
};

void TrapFinder::Run() {
  CheckDescriptions();
  CheckBanner();
  CheckSkin();
  CheckStartupBoxes();
  CheckDiscRoot();
  CheckNames();
  CheckTextFit();
  CheckLaunch();
  CheckDiscSize();
  AddCounts();
}

// Encoding and text checks of a disc description or skin file. Returns how
// the launcher takes the file.
TextKind TrapFinder::CheckText(const std::string& path, const std::string& file) {
  std::string bytes;
  int err = 0;
  if (!fs_.ReadWholeFile(path, bytes, err)) {
    Add(TrapId::FileUnreadable, file, 0, "", {SystemErrorMessageText(err)});
    return TextKind::Unreadable;
  }
  const TextEncoding encoding = DetectTextEncoding(bytes);
  if (encoding != TextEncoding::Ansi) {
    for (const LostLine& l : LostCharacters(bytes, encoding)) {
      std::string names;
      for (uint32_t u : l.characters) names += (names.empty() ? "" : ", ") + CodePointName(u);
      const bool one = l.characters.size() == 1;
      Add(TrapId::LostCharacters, file, l.line, l.key, {names, one ? "has" : "have", one ? "it" : "each"});
    }
  }
  switch (encoding) {
    case TextEncoding::Utf16LeBom: return TextKind::Utf16LeBom;
    case TextEncoding::Utf8Bom: return TextKind::Utf8Bom;
    case TextEncoding::Ansi: break;
  }
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE && static_cast<unsigned char>(bytes[1]) == 0xFF) {
    Add(TrapId::Utf16BigEndian, file, 0, "");
    return TextKind::Utf16BeBom;
  }
  const size_t nul = bytes.find('\0');
  if (nul != std::string::npos) {
    Add(TrapId::NulBytes, file, 0, "", {std::to_string(nul)});
    return TextKind::NulBytes;
  }
  size_t bad = 0, first = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (BinaryControl(b) || UndefinedIn1253(b)) {
      if (bad++ == 0) first = i;
    }
  }
  const bool utf8Greek = LooksLikeUtf8Greek(bytes);
  if (utf8Greek) {
    Add(TrapId::Utf8Unmarked, file, 0, "");
    return TextKind::Utf8Unmarked;
  }
  if (bad) {
    Add(TrapId::NotCp1253, file, 0, "", {std::to_string(bad), std::to_string(first)});
    return TextKind::NotCp1253;
  }
  return TextKind::Cp1253;
}

void TrapFinder::CheckEntries(const TIniFile& ini, const std::string& file, const std::vector<KnownKey>& known) {
  std::vector<std::string> sectionNames;
  for (const KnownKey& k : known) {
    bool have = false;
    for (const auto& n : sectionNames) have = have || base::EqualsNoCase(n, k.section);
    if (!have) sectionNames.push_back(k.section);
  }
  auto knownSection = [&](const std::string& s) {
    for (const auto& n : sectionNames)
      if (base::EqualsNoCase(n, s)) return true;
    return false;
  };
  std::map<std::string, bool> sectionTold;
  const auto& headers = ini.Sections();
  for (size_t i = 0; i < headers.size(); ++i) {
    const auto& h = headers[i];
    const size_t bracket = h.name.find(']');
    if (bracket != std::string::npos) {
      std::string meant = h.name.substr(0, bracket);
      while (!meant.empty() && (meant.back() == ' ' || meant.back() == '\t')) meant.pop_back();
      Add(TrapId::HeaderExtraBracket, file, h.line, "[" + h.name + "]", {h.name, meant});
      continue;
    }
    if (h.firstLine != h.line && knownSection(h.name)) {
      // The keys under this header, up to the next one, in the order written.
      const int next = i + 1 < headers.size() ? headers[i + 1].line : std::numeric_limits<int>::max();
      std::vector<std::string> keys;
      for (const auto& e : ini.Entries()) {
        if (e.line <= h.line || e.line >= next) continue;
        bool listed = false;
        for (const auto& k : keys) listed = listed || base::EqualsNoCase(k, e.keyAsWritten);
        if (!listed) keys.push_back(e.keyAsWritten);
      }
      if (!keys.empty())
        Add(TrapId::RepeatedSection, file, h.line, "[" + h.name + "]",
            {h.name, std::to_string(h.firstLine), ListOfNames(keys)});
    }
    if (knownSection(h.name) || sectionTold[base::LowerCase(h.name)]) continue;
    sectionTold[base::LowerCase(h.name)] = true;
    const std::string near = NearestName(h.name, sectionNames);
    if (near.empty()) Add(TrapId::UnknownSectionNoMatch, file, h.line, "[" + h.name + "]", {h.name});
    else Add(TrapId::UnknownSection, file, h.line, "[" + h.name + "]", {h.name, near});
  }

  std::map<std::string, int> firstLine;
  for (const auto& e : ini.Entries()) {
    if (!knownSection(e.sectionAsWritten)) continue;  // told once for the section
    if (!e.searched) continue;                         // told with the repeated section
    const KnownKey* k = FindKey(known, e.sectionAsWritten, e.keyAsWritten);
    if (!k) {
      const KnownKey* elsewhere = nullptr;
      std::vector<std::string> inSection;
      for (const KnownKey& c : known) {
        if (base::EqualsNoCase(c.key, e.keyAsWritten)) elsewhere = &c;
        if (base::EqualsNoCase(c.section, e.sectionAsWritten)) inSection.push_back(c.key);
      }
      if (elsewhere) {
        Add(TrapId::KeyInOtherSection, file, e.line, e.keyAsWritten, {elsewhere->section});
        continue;
      }
      const std::string near = Full(TrapId::UnknownKey, file) ? std::string() : NearestName(e.keyAsWritten, inSection);
      if (near.empty()) Add(TrapId::UnknownKeyNoMatch, file, e.line, e.keyAsWritten, {e.sectionAsWritten});
      else Add(TrapId::UnknownKey, file, e.line, e.keyAsWritten, {near});
      continue;
    }
    const std::string id = e.section + "\n" + e.key;  // both kept upper-cased
    auto it = firstLine.find(id);
    if (it != firstLine.end()) {
      Add(TrapId::DuplicateKey, file, e.line, e.keyAsWritten, {k->key, std::to_string(it->second)});
      continue;
    }
    firstLine[id] = e.line;
    if (!e.hasValue) continue;  // reads as the key's default
    const std::string value = ini.IniReadText(e.section, e.key, "");
    std::string stored = e.value;
    if (stored.size() >= 2 && (stored.front() == '"' || stored.front() == '\'') && stored.back() == stored.front())
      stored = stored.substr(1, stored.size() - 2);
    if (stored.size() > value.size())
      Add(TrapId::ValueCut, file, e.line, e.keyAsWritten, {std::to_string(stored.size()), std::to_string(value.size())});
    if (value.find(';') != std::string::npos && k->kind == KeyKind::Text)
      Add(TrapId::SemicolonInValue, file, e.line, e.keyAsWritten, {value});
    int32_t number = 0;
    switch (k->kind) {
      case KeyKind::Flag:
        if (!value.empty() && !ParseIniNumber(value, number))
          Add(TrapId::FlagWord, file, e.line, e.keyAsWritten, {value});
        break;
      case KeyKind::Colour:
        if (!value.empty() && !ParseIniNumber(value, number)) {
          Add(TrapId::ColourWord, file, e.line, e.keyAsWritten, {value, Hex(DefaultColour(k->key))});
        }
        break;
      case KeyKind::Path: {
        // A "/" of an argument is told with the argument (the link does not show).
        std::string program, argument;
        const std::string path = SplitArgument(value, program, argument) ? program : value;
        if (value.size() >= 2 && value[1] == ':' && std::isalpha(static_cast<unsigned char>(value[0])))
          Add(TrapId::DriveLetter, file, e.line, e.keyAsWritten, {value, value.substr(0, 2)});
        if (path.find('/') != std::string::npos)
          Add(TrapId::ForwardSlash, file, e.line, e.keyAsWritten, {value});
        break;
      }
      case KeyKind::Picture:
        if (value.find('/') != std::string::npos)
          Add(TrapId::ForwardSlash, file, e.line, e.keyAsWritten, {value});
        break;
      case KeyKind::Text:
        break;
    }
  }
}

void TrapFinder::CheckDescriptions() {
  const std::vector<std::string> inis = fs_.FindAll("*.ini");
  const std::vector<std::string> mvis = fs_.FindAll("*.mvi");
  // Start-up reads the description before anything else.
  descriptionPath_ = sim_.descriptionPath;

  const std::string readName = report_.description;
  const bool readMvi = EndsWithNoCase(readName, ".mvi");
  auto tell = [&](const std::vector<std::string>& names, const char* pattern) {
    for (const std::string& n : names) {
      if (base::EqualsNoCase(n, readName)) continue;
      const bool folder = !fs_.FileExists(n);
      if (readName.empty()) {
        // Nothing read: the entry the launcher took is a folder.
        if (folder && n == names.front()) Add(TrapId::DescriptionIsFolder, n, 0, "", {pattern, n});
        continue;
      }
      if (folder) continue;  // never read, whatever comes first
      const bool mviWins = readMvi && EndsWithNoCase(n, ".ini");
      report_.ignoredDescriptions.push_back({n, mviWins ? IgnoredBecause::MviWins : IgnoredBecause::NotFirst});
      const char* why = mviWins
                            ? "a .mvi description wins over an .ini one; Launch Movie still gives the .ini to the player"
                            : "only the first in the disc's listing is read";
      Add(TrapId::TwoDescriptions, n, 0, "", {n, readName, why});
    }
  };
  tell(inis, "*.ini");
  tell(mvis, "*.mvi");

  if (descriptionPath_.empty()) {
    bool folderTold = false;
    for (const Finding& f : report_.findings) folderTold = folderTold || f.id == TrapId::DescriptionIsFolder;
    // Notepad saves "disc.ini" as "disc.ini.txt" unless told "All files",
    // and Windows hides the ending it added.
    bool txtTold = false;
    for (const std::string& n : fs_.FindAll("*.txt")) {
      if (!(EndsWithNoCase(n, ".ini.txt") || EndsWithNoCase(n, ".mvi.txt")) || !fs_.FileExists(n)) continue;
      Add(TrapId::DescriptionTxtEnding, n, 0, "",
          {n, base::EqualsNoCase(n, sim_.readme) ? ", and takes this file as the readme that the Programs page opens in Notepad" : "",
           n.substr(0, n.size() - 4)});
      txtTold = true;
      break;
    }
    if (!folderTold && !txtTold) Add(TrapId::NoDescription, "", 0, "");
    CheckLinks(nullptr, "");
    return;
  }
  report_.descriptionEncoding = CheckText(descriptionPath_, readName);
  TIniFile ini(fs_, descriptionPath_);
  CheckEntries(ini, readName, DiscDescriptionKeys());
  CheckDescriptionValues(ini, readName);
  CheckLinks(&ini, readName);
}

void TrapFinder::CheckDescriptionValues(const TIniFile& ini, const std::string& file) {
  if (sim_.shutDown) Add(TrapId::ShutDownOn, file, LineOf(ini, "Autorun", "ShutDownWindows"), "ShutDownWindows");
  if (Has(ini, "Options", "Lang")) {
    const std::string lang = ini.IniReadText("Options", "Lang", "");
    if (lang != "Greek" && lang != "English")
      Add(TrapId::LangSpelling, file, LineOf(ini, "Options", "Lang"), "Lang",
          {lang, base::LowerCase(lang) == "greek" ? " (only \"Greek\", spelled exactly so, selects Greek)" : ""});
  }
  if (Has(ini, "main", "version")) {
    const std::string v = ini.IniReadText("main", "version", "");
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    if (v != "1.00" && !v.empty() && end && *end == '\0' && d == 1.0)
      Add(TrapId::VersionText, file, LineOf(ini, "main", "version"), "version", {v});
  }
  if (!Has(ini, "Autorun", "SkinsPath")) Add(TrapId::SkinsPathMissing, file, 0, "SkinsPath");
  {
    // The title rule joins the texts as they are; only counts that cannot
    // be meant are told.
    const std::string n = ini.IniReadText("Main", "NumberCDs", "");
    const std::string cd = ini.IniReadText("Main", "CD", "");
    const std::string shown = vcl::StripAccelerators(sim_.title, nullptr);
    int32_t count = 0, which = 0;
    const bool countIsNumber = ParseDecimal(n, count);
    if (!n.empty() && n != "1" && cd.empty())
      Add(TrapId::NumberCdsWithoutCd, file, LineOf(ini, "Main", "NumberCDs"), "NumberCDs", {n, shown});
    else if (n != "1" && countIsNumber && count <= 0)
      Add(TrapId::NumberCdsZero, file, LineOf(ini, "Main", "NumberCDs"), "NumberCDs", {n, shown});
    else if (n != "1" && countIsNumber && ParseDecimal(cd, which) && which > count)
      Add(TrapId::CdBeyondNumberCds, file, LineOf(ini, "Main", "CD"), "CD", {cd, n, shown});
  }
  CheckCaptions(ini, file);
  // A Prog2Name that almost names a codec: the check compares exactly.
  const std::string name = sim_.prog2Name;
  if (sim_.warnings && name.size() >= 4) {
    for (const char* codec : {"DivX", "XviD"}) {
      const std::string head = name.substr(0, 4);
      if (base::EqualsNoCase(head, codec) && head != codec)
        Add(TrapId::CodecCaptionCase, file, LineOf(ini, "Programs", "Prog2Name"), "Prog2Name",
            {name, head, codec});
    }
  }
}

void TrapFinder::CheckLinks(const TIniFile* ini, const std::string& file) {
  const bool stopped = !sim_.englishTable && !sim_.greekTable;
  for (int n = 0; n < 3; ++n) {
    const auto& t = sim_.trailers[n];
    const std::string num = std::to_string(n + 1);
    LinkFact link{LinkKind::Trailer, n + 1, vcl::StripAccelerators(t.caption, nullptr), t.path, t.shown, ""};
    const bool named = ini && Has(*ini, "Extras", "Descr" + num);
    if (!t.shown && (named || !t.path.empty())) {
      const std::string pathKey = "Path" + num;
      // Where the trailer is written down: its path, else its description.
      const std::string descrKey = "Descr" + num;
      const bool hasPath = ini && Has(*ini, "Extras", pathKey);
      const std::string key = hasPath ? pathKey : descrKey;
      const int line = ini ? LineOf(*ini, "Extras", key) : 0;
      if (stopped) link.why = "start-up stopped at an error";
      else if (t.path.empty()) link.why = pathKey + " is missing";
      else if (!fs_.FileExists(t.path)) link.why = WhyNotFound(pathKey, t.path);
      else link.why = descrKey + " is missing";
      if (!stopped) Add(TrapId::TrailerHidden, file, line, key, {num, link.why});
    }
    if (t.shown)
      CheckShortcut(t.path, file, ini ? LineOf(*ini, "Extras", "Path" + num) : 0, "Path" + num, "trailer " + num);
    if (t.shown && t.caption.empty())
      Add(TrapId::EmptyCaption, file, ini ? LineOf(*ini, "Extras", "Descr" + num) : 0, "Descr" + num,
          {"Descr" + num, "trailer " + num});
    if (t.shown && BeyondAscii(t.path))
      Add(TrapId::GreekPath, file, ini ? LineOf(*ini, "Extras", "Path" + num) : 0, "Path" + num,
          {t.path, "the trailer", "trailer " + num + " does not show"});
    report_.links.push_back(link);
  }
  for (int n = 0; n < 2; ++n) {
    const auto& p = sim_.programs[n];
    const std::string num = std::to_string(n + 1);
    LinkFact link{LinkKind::Program, n + 1, vcl::StripAccelerators(p.caption, nullptr), p.path, p.shown, ""};
    const bool named = ini && Has(*ini, "Programs", "Prog" + num + "Name");
    const std::string pathKey = "Prog" + num + "Path";
    if (!p.shown && (named || !p.path.empty())) {
      if (stopped) link.why = "start-up stopped at an error";
      else if (p.path.empty()) link.why = pathKey + " is missing";
      else link.why = WhyNotFound(pathKey, p.path);
      // Where the program is written down: its path, else its name.
      const std::string nameKey = "Prog" + num + "Name";
      const std::string key = ini && Has(*ini, "Programs", pathKey) ? pathKey : nameKey;
      if (!stopped)
        Add(TrapId::ProgramHidden, file, ini ? LineOf(*ini, "Programs", key) : 0, key, {num, link.why});
    }
    if (p.shown) CheckShortcut(p.path, file, ini ? LineOf(*ini, "Programs", pathKey) : 0, pathKey, "program " + num);
    if (ini && p.shown && named && p.caption.empty())
      Add(TrapId::EmptyCaption, file, LineOf(*ini, "Programs", "Prog" + num + "Name"), "Prog" + num + "Name",
          {"Prog" + num + "Name", "program " + num});
    if (ini && p.shown && !named) Add(TrapId::ProgramNoName, file, LineOf(*ini, "Programs", pathKey), pathKey, {num});
    if (ini && std::find(sim_.nameless.begin(), sim_.nameless.end(), "Prog" + num) != sim_.nameless.end()) {
      const std::string key = named ? "Prog" + num + "Name" : pathKey;
      Add(TrapId::UnnamedForScreenReaders, file, LineOf(*ini, "Programs", key), key, {num});
    }
    if (p.shown && BeyondAscii(p.path))
      Add(TrapId::GreekPath, file, ini ? LineOf(*ini, "Programs", pathKey) : 0, pathKey,
          {p.path, "the program", "program " + num + " does not show"});
    report_.links.push_back(link);
  }
  LinkFact readme{LinkKind::Readme, 0, sim_.readmeCaption, sim_.readme, sim_.readmeShown, ""};
  if (!sim_.readme.empty() && !fs_.FileExists(sim_.readme)) {
    // A name that Windows could not give in its code page comes with "?" for
    // the letters it lacks; no file or folder is named so.
    if (sim_.readme.find_first_of("?*") != std::string::npos)
      Add(TrapId::ReadmeNameUnusable, sim_.readme, 0, "", {sim_.readme});
    else Add(TrapId::ReadmeIsFolder, sim_.readme, 0, "", {sim_.readme});
  } else if (BeyondAscii(sim_.readme)) {
    Add(TrapId::GreekReadmeName, sim_.readme, 0, "", {sim_.readme});
  }
  if (!sim_.readme.empty())
    for (const std::string& other : fs_.FindAll("*.txt"))
      if (other != sim_.readme && fs_.FileExists(other))
        Add(TrapId::SeveralReadmes, other, 0, "", {other, sim_.readme});
  if (sim_.readme.empty() && !stopped) {
    for (const char* pattern : {"*.pdf", "*.rtf", "*.doc", "*.docx", "*.odt", "*.htm", "*.html", "*.md", "*.wri"}) {
      const std::vector<std::string> found = fs_.FindAll(pattern);
      if (found.empty() || !fs_.FileExists(found.front())) continue;
      Add(TrapId::ReadmeNotText, found.front(), 0, "", {found.front()});
      break;
    }
  }
  if (!readme.shown) {
    if (stopped) readme.why = sim_.readme.empty() ? "start-up stopped at an error, before the search for a readme"
                                                  : "start-up stopped at an error";
    else readme.why = "no *.txt file in the disc's root";
  }
  report_.links.push_back(readme);
}

// The banner's traps: a folder that hides it, how its place shows it, its
// cost at start-up, and a picture meant as the banner in a kind never looked for.
void TrapFinder::CheckBanner() {
  // The banner: the first "*.jpg" or "*.bmp" entry; a folder hides it.
  for (const char* pattern : {"*.jpg", "*.bmp"}) {
    const std::vector<std::string> found = fs_.FindAll(pattern);
    if (!found.empty() && !fs_.FileExists(found.front()))
      Add(TrapId::BannerHiddenByFolder, found.front(), 0, "", {pattern, found.front()});
  }
  if (!report_.bannerFile.empty()) {
    pictures::PixelSize size;
    // No banner in the narrow layouts' window.
    if (report_.layout == WindowLayout::Full && pictures::ReadPictureSize(fs_, report_.bannerFile, size))
      for (const FitFinding& f : PictureFit("ImgBanner", report_.bannerFile, size))
        Add(f.id, report_.bannerFile, 0, "", f.args);
    CheckBannerSize();
  }
  if (report_.bannerFile.empty() && fs_.FindAll("*.jpg").empty() && fs_.FindAll("*.bmp").empty()) {
    for (const char* pattern : {"*.jpeg", "*.png", "*.gif", "*.tif", "*.tiff", "*.webp", "*.ico"}) {
      const std::vector<std::string> found = fs_.FindAll(pattern);
      if (!found.empty() && fs_.FileExists(found.front())) {
        Add(TrapId::BannerIgnored, found.front(), 0, "", {found.front()});
        break;
      }
    }
  }
}

// Measured on the build machine: decoding a JPEG banner reduced to its place
// costs about 11 ms of processor time a megabyte of file (6.6 MB, 24
// megapixels: 70 ms), a bitmap about 1.6 ms; the launcher's window alone
// shows about 70 ms after its start. From a megabyte on, the banner adds a
// tenth of that or more, and a bitmap costs its reading off the disc.
void TrapFinder::CheckBannerSize() {
  constexpr long long kMegabyte = 1024 * 1024;
  const long long bytes = report_.bannerBytes;
  if (bytes < kMegabyte) return;
  char mb[32];
  std::snprintf(mb, sizeof mb, "%.1f", static_cast<double>(bytes) / kMegabyte);
  const std::string cost =
      report_.bannerKind == "JPEG"
          ? "decoding it alone adds about " + std::to_string(bytes * 11 / kMegabyte) +
                " ms to the start-up (about 11 ms a megabyte; the window without it shows after about 70 ms)"
          : "reading it off a fast CD drive (24x, 3.6 MB a second) adds about a quarter of a second a megabyte to the start-up, more on a slower one";
  Add(TrapId::BannerLarge, report_.bannerFile, 0, "", {mb, cost});
}

// A loaded skin picture whose size differs from its place: what the window
// makes of it. The size comes from the file's header, so a picture too large
// to decode here is measured too.
void TrapFinder::CheckPictureFit(PictureFact& p, const std::string& skinPath) {
  pictures::PixelSize size;
  if (!pictures::ReadPictureSize(fs_, p.file, size)) return;
  if (p.width == 0 && p.height == 0) {
    p.width = size.width;
    p.height = size.height;
  }
  if (p.detail.rfind("not shown", 0) == 0) return;
  for (const skin::TSkinPictureKey& k : skin::SkinPictureKeys())
    if (p.section == k.Section && p.key == k.Key)
      for (const FitFinding& f : PictureFit(k.Component, p.file, size)) Add(f.id, skinPath, p.line, p.key, f.args);
}

// A see-through picture loses the colour of its bottom-left pixel (an icon
// with its own mask keeps the mask). A background painted in another colour
// stays, as a box around the picture.
void TrapFinder::CheckCorner(const vcl::TPicture& pic, const PictureFact& p, const std::string& skinPath) {
  if (pic.Kind == vcl::PictureKind::Icon && pic.HasAlphaMask) return;
  if (pic.Width < 3 || pic.Height < 3 || pic.Pixels.size() < static_cast<size_t>(pic.Width) * pic.Height) return;
  bool transparent = false;
  for (const skin::TSkinPictureKey& k : skin::SkinPictureKeys())
    if (p.section == k.Section && p.key == k.Key) transparent = DesignOf(k.Component).Transparent;
  if (!transparent) return;
  std::map<uint32_t, int> edge;
  int total = 0;
  for (int x = 0; x < pic.Width; ++x)
    for (int y = 0; y < pic.Height; ++y)
      if (x == 0 || y == 0 || x == pic.Width - 1 || y == pic.Height - 1) {
        ++edge[pic.PixelAt(x, y) & 0xFFFFFF];
        ++total;
      }
  const uint32_t key = pic.PixelAt(0, pic.Height - 1) & 0xFFFFFF;
  auto most = std::max_element(edge.begin(), edge.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  // The background: one colour around more than half of the edge, which the
  // corner's colour hardly shares.
  if (most->first == key || most->second * 2 <= total || edge[key] * 4 >= total) return;
  Add(TrapId::CornerNotBackground, skinPath, p.line, p.key, {p.file, ColourWords(key), ColourWords(most->first)});
}

void TrapFinder::CheckSkin() {
  const std::string& dir = sim_.skinDir;
  if (dir.empty()) return;
  const std::string& skinPath = sim_.skinFile;
  const std::string descFile = report_.description;
  const int skinsPathLine = [&] {
    if (descriptionPath_.empty()) return 0;
    TIniFile d(fs_, descriptionPath_);
    return LineOf(d, "Autorun", "SkinsPath");
  }();
  const std::vector<std::string> skinFiles = fs_.FindAll(dir + "*.ini");
  if (skinPath.empty()) {
    if (dir == "\\") return;  // no SkinsPath: told already
    const std::string folder = dir.substr(0, dir.size() - 1);
    // An error box before the skin (the banner's) leaves it unread, not missing.
    if (!sim_.boxes.empty() && !skinFiles.empty() && fs_.FileExists(dir + skinFiles.front())) {
      report_.skinFile = dir + skinFiles.front();
      report_.skinFileNote = DiscReport::SkinFileNote::NotRead;
      return;
    }
    if (fs_.FindAll(dir + "*").empty())
      Add(TrapId::SkinFolderMissing, descFile, skinsPathLine, "SkinsPath", {folder, NearMiss(folder)});
    else Add(TrapId::SkinFileMissing, descFile, skinsPathLine, "SkinsPath", {folder});
    return;
  }
  report_.skinFile = skinPath;
  if (BeyondAscii(dir))
    Add(TrapId::GreekPath, descFile, skinsPathLine, "SkinsPath",
        {dir.substr(0, dir.size() - 1), "the skin folder", "no skin is applied"});
  // Without SkinsPath the first INI file of the root is the skin file, most
  // often the description itself: no skin keys, nothing more to tell.
  if (dir == "\\" && base::EqualsNoCase(skinPath.substr(1), report_.description))
    report_.skinFileNote = DiscReport::SkinFileNote::IsDescription;
  for (const std::string& other : skinFiles)
    if (!base::EqualsNoCase(dir + other, skinPath) && fs_.FileExists(dir + other))
      Add(TrapId::SeveralSkinFiles, dir + other, 0, "", {other, skinPath.substr(dir.size())});

  // Without SkinsPath the skin file may be the description, told already.
  const bool isDescription = dir == "\\" && base::EqualsNoCase(skinPath.substr(1), report_.description);
  report_.skinEncoding = isDescription ? report_.descriptionEncoding : CheckText(skinPath, skinPath);
  TIniFile ini(fs_, skinPath);
  // Every INI file of the root is a disc description too: its sections are
  // no skin author's slips.
  if (dir != "\\") CheckEntries(ini, skinPath, SkinKeys());

  for (const KnownKey& k : SkinKeys()) {
    if (k.kind != KeyKind::Colour || !Has(ini, k.section, k.key)) continue;
    const std::string value = ini.IniReadText(k.section, k.key, "");
    DiscReport::Colour c;
    c.key = k.key;
    c.given = ParseIniNumber(value, c.value);
    if (!c.given) c.value = DefaultColour(k.key);
    report_.colours.push_back(c);
  }

  bool stopped = false;
  for (const KnownKey& k : SkinKeys()) {
    if (k.kind != KeyKind::Picture || !Has(ini, k.section, k.key)) continue;
    PictureFact p;
    p.section = k.section;
    p.key = k.key;
    p.value = ini.IniReadText(k.section, k.key, "");
    p.line = LineOf(ini, k.section, k.key);
    p.file = dir + p.value;
    size_t readAt = sim_.reads.size();
    for (size_t i = 0; i < sim_.reads.size(); ++i)
      if (sim_.reads[i] == p.file) {
        readAt = i;
        break;
      }
    const bool descriptionPicture = StartsWithNoCase(k.key, "MovDescr");
    if (!fs_.FileExists(p.file)) {
      if (p.value.empty()) continue;  // an empty value keeps the design picture on purpose
      const bool folder = !fs_.FindAll(p.file).empty();
      p.state = folder ? PictureState::Folder : PictureState::Missing;
      Add(folder ? TrapId::PictureIsFolder : TrapId::PictureMissing, skinPath, p.line, k.key,
          {p.file, folder ? std::string() : NearMiss(p.file)});
      report_.pictures.push_back(p);
      continue;
    }
    // The error box that showed right after this file was read is its own.
    for (size_t b = 0; b < sim_.boxes.size(); ++b)
      if (sim_.boxes[b].what == "error" && sim_.boxes[b].lastTouched == p.file) {
        p.state = PictureState::Error;
        p.detail = sim_.boxes[b].text;
        boxesTold_.push_back(b);
        Add(TrapId::PictureError, skinPath, p.line, k.key, {p.file, sim_.boxes[b].text, PictureCause(p.file)});
        stopped = true;
      }
    if (p.state == PictureState::Error) {
      report_.pictures.push_back(p);
      continue;
    }
    const bool loaded = readAt < sim_.reads.size();
    p.state = loaded ? PictureState::Loaded : PictureState::NotLoaded;
    // The narrow layouts have no title strip: its picture loads and never shows.
    if (loaded && base::EqualsNoCase(k.key, "MainBar") && !sim_.titleStripShown)
      p.detail = std::string("not shown: the ") + WindowLayoutName(report_.layout) + " layout has no title strip";
    try {
      const vcl::TPicture pic = pictures::LoadPictureFile(fs_, p.file);
      p.kind = KindName(pic.Kind);
      p.width = pic.Width;
      p.height = pic.Height;
      if (loaded) CheckCorner(pic, p, skinPath);
    } catch (const std::exception& e) {
      // The launcher decodes a stretched picture reduced to its box; at full
      // size a huge one may be beyond the decoders' limit. What the launcher
      // loaded is loaded.
      if (!loaded) {
        p.state = PictureState::Error;
        p.detail = vcl::TApplication::ErrorBoxText(e.what());
      } else {
        p.detail = "too large to measure at full size";
      }
    }
    if (p.state == PictureState::Loaded) CheckPictureFit(p, skinPath);
    if (p.state != PictureState::Loaded) {
      if (descriptionPicture && !sim_.descriptionShown) {
        p.detail = "the disc has no MovieDescription";
        Add(TrapId::DescriptionPictureUnused, skinPath, p.line, k.key);
      } else if (p.state == PictureState::Error) {
        // Not reached this time: the skin run ends at the first box. It shows
        // its own once the earlier error is mended.
        p.state = PictureState::NotReached;
        Add(TrapId::PictureErrorLater, skinPath, p.line, k.key, {p.file, p.detail, PictureCause(p.file)});
      } else if (stopped || !sim_.boxes.empty()) {
        p.detail = "start-up stopped at an earlier error";
        Add(TrapId::PictureNotLoaded, skinPath, p.line, k.key);
      }
    }
    report_.pictures.push_back(p);
  }
}

std::string TrapFinder::PictureCause(const std::string& path) {
  int err = 0;
  std::unique_ptr<platform::IFileReader> reader = fs_.OpenFile(path, err);
  if (!reader) return "";
  std::string head(64, '\0');
  size_t have = 0, got = 0;
  while (have < head.size() && reader->Read(reinterpret_cast<uint8_t*>(&head[have]), head.size() - have, got, err) &&
         got)
    have += got;
  head.resize(have);
  if (head.empty()) return " (an empty file, 0 bytes)";
  const std::string kind = KindBySignature(head);
  const std::string named = KindByName(path);
  if (kind.empty() || named.empty() || kind == named) return "";
  const bool known = kind == "JPEG" || kind == "BMP" || kind == "ICO" || kind == "WMF" || kind == "EMF";
  const size_t dot = path.find_last_of('.');
  const std::string ending = dot == std::string::npos ? std::string() : path.substr(dot);
  return " (a " + kind + " file named " + ending + ": the launcher decodes a picture by its name's ending alone; " +
         (known ? "give it the ending of its kind" : "save it as JPEG or BMP") + ")";
}

std::string TrapFinder::NearMiss(const std::string& path) {
  if (path.empty() || path.find(':') != std::string::npos) return "";
  std::string prefix;
  size_t start = path[0] == '\\' ? 1 : 0;
  if (start) prefix = "\\";
  while (start < path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (!part.empty() && !fs_.FindAll(prefix + part).empty()) {
      prefix += part + "\\";
      start = end + 1;
      continue;
    }
    // Windows drops the blanks and dots at the end of a name it is given,
    // never those of a name on the disc.
    auto trimmed = [](std::string s) {
      while (!s.empty() && (s.back() == ' ' || s.back() == '.')) s.pop_back();
      const size_t first = s.find_first_not_of(' ');
      return first == std::string::npos ? std::string() : base::LowerCase(s.substr(first));
    };
    const std::vector<std::string> names = fs_.FindAll(prefix + "*");
    std::string near;
    for (const std::string& n : names)
      if (n != "." && n != ".." && trimmed(n) == trimmed(part)) near = n;
    std::string how;
    if (!near.empty()) {
      if (near.back() == ' ') how = ", whose name ends in a blank";
      else if (near.back() == '.') how = ", whose name ends in a dot";
      else if (near.front() == ' ') how = ", whose name begins with a blank";
    } else {
      std::vector<std::string> candidates;
      for (const std::string& n : names)
        if (n != "." && n != "..") candidates.push_back(n);
      near = NearestName(part, candidates);
    }
    if (near.empty()) return "";
    return "; the disc holds \"" + prefix + near + "\"" + how + ", a near miss";
  }
  return "";
}

std::string TrapFinder::WhyNotFound(const std::string& key, const std::string& path) {
  std::string program, argument;
  if (SplitArgument(path, program, argument))
    return key + " holds \"" + argument + "\" after the program's name: the launcher takes the whole text as the file's name, finds no such file, and starts a program without arguments; write " + program + " alone";
  if (!fs_.FindAll(path).empty() && !fs_.FileExists(path))
    return key + " names " + path + ", which is a folder, not a file; name the file in it";
  // A name with a character no Windows name holds opens nothing, whatever the disc holds.
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    const platform::NameVerdict v = platform::WindowsNameProblem(path.substr(start, end - start));
    if (v.problem == platform::NameProblem::Character)
      return key + " names " + path + ", which Windows cannot open: no Windows name holds the character \"" +
             std::string(1, v.character) + "\"";
    if (v.problem == platform::NameProblem::ControlCharacter)
      return key + " names " + path + ", which Windows cannot open: no Windows name holds a control character";
    start = end + 1;
  }
  return NotHeld(key, path) + NearMiss(path);
}

void TrapFinder::CheckStartupBoxes() {
  for (size_t b = 0; b < sim_.boxes.size(); ++b) {
    const ShownBox& box = sim_.boxes[b];
    report_.errorBoxes.push_back(box.text);
    bool told = false;
    for (size_t t : boxesTold_) told = told || t == b;
    if (told) continue;
    const std::string& file = box.lastTouched;
    if (!file.empty() && file.find('\\') == std::string::npos)
      Add(TrapId::BannerError, file, 0, "", {file, box.text, PictureCause(file)});
    else Add(TrapId::StartupErrorBox, Shown(file), 0, "", {box.text});
  }
}

void TrapFinder::CheckDiscRoot() {
  const std::vector<std::string> autorun = fs_.FindAll("autorun.inf");
  if (autorun.empty() || !fs_.FileExists(autorun.front())) {
    Add(TrapId::AutorunMissing, "autorun.inf", 0, "");
  } else {
    TIniFile inf(fs_, dir_ + autorun.front());
    std::string bytes;
    int err = 0;
    if (fs_.ReadWholeFile(dir_ + autorun.front(), bytes, err)) {
      // Line ends in the file's own units: a UTF-16 file's CR LF is four bytes.
      const TextEncoding encoding = DetectTextEncoding(bytes);
      const bool utf16Be = bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF';
      std::u32string text;
      if (encoding == TextEncoding::Ansi && !utf16Be)
        for (unsigned char b : bytes) text += static_cast<char32_t>(b);
      else if (utf16Be)
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
          text += static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) << 8 | static_cast<unsigned char>(bytes[i + 1]));
      else
        for (uint32_t u : UnicodeCodePoints(bytes, encoding)) text += static_cast<char32_t>(u);
      const size_t lf = text.find(U'\n');
      if (lf != std::u32string::npos && (lf == 0 || text[lf - 1] != U'\r'))
        Add(TrapId::AutorunLineEnds, autorun.front(), 0, "");
      if (utf16Be) Add(TrapId::AutorunUnicode, autorun.front(), 0, "", {"UTF-16 big endian (\"Unicode big endian\")"});
      else if (encoding == TextEncoding::Utf16LeBom)
        Add(TrapId::AutorunUnicode, autorun.front(), 0, "", {"\"Unicode\" (UTF-16 LE)"});
      else if (encoding == TextEncoding::Utf8Bom)
        Add(TrapId::AutorunUnicode, autorun.front(), 0, "", {"UTF-8 with a byte-order mark"});
    }
    std::string open = inf.IniReadText("autorun", "open", "");
    const int line = LineOf(inf, "autorun", "open");
    if (!line) {
      Add(TrapId::AutorunNoOpen, autorun.front(), 0, "", {kLauncherExe});
      open = kLauncherExe;  // told
    }
    std::string program = open.substr(0, open.find(' '));
    const size_t slash = program.find_last_of("\\/");
    if (slash != std::string::npos) program = program.substr(slash + 1);
    // What Windows runs: the text up to the first blank, or a quoted path.
    std::string runs = open.substr(0, open.find(' '));
    if (!open.empty() && open[0] == '"') runs = open.substr(1, open.find('"', 1) - 1);
    if (!base::EqualsNoCase(program, kLauncherExe)) {
      if (!runs.empty() && !fs_.FileExists(dir_ + runs))
        Add(TrapId::AutorunOpenMissing, autorun.front(), line, "open", {open, runs});
      else Add(TrapId::AutorunOpen, autorun.front(), line, "open", {open, kLauncherExe});
    }
    // icon=FILE[,INDEX]; the launcher's own icon is told with the launcher.
    if (Has(inf, "autorun", "icon")) {
      const std::string icon = inf.IniReadText("autorun", "icon", "");
      std::string iconFile = icon.substr(0, icon.rfind(','));
      while (!iconFile.empty() && iconFile.back() == ' ') iconFile.pop_back();
      if (!iconFile.empty() && !base::EqualsNoCase(iconFile, kLauncherExe) && !fs_.FileExists(dir_ + iconFile))
        Add(TrapId::AutorunIconMissing, autorun.front(), LineOf(inf, "autorun", "icon"), "icon", {icon, iconFile});
    }
    if (!LineOf(inf, "autorun", "action")) {
      std::string title = inf.IniReadText("autorun", "label", "");
      if (title.empty()) title = vcl::StripAccelerators(sim_.title, nullptr);
      Add(TrapId::AutorunNoAction, autorun.front(), 0, "", {program.empty() ? kLauncherExe : program, title});
    }
  }
  if (!fs_.FileExists(dir_ + kLauncherExe)) Add(TrapId::LauncherMissing, kLauncherExe, 0, "", {kLauncherExe});
}

// The components whose captions the disc description writes; every other
// caption is the window's own (its design or its language table).
struct CaptionKey {
  const char* component;
  const char* section;
  const char* key;
};
constexpr CaptionKey kCaptionKeys[] = {
    {"LblVideoName", "Movie", "Title"},          {"LblExtras", "Extras", "ExtrasDescription"},
    {"LblTr1", "Extras", "Descr1"},              {"LblTr2", "Extras", "Descr2"},
    {"LblTr3", "Extras", "Descr3"},              {"LblProg1Name", "Programs", "Prog1Name"},
    {"LblProg1Descr", "Programs", "Prog1Descr"}, {"LblProg2Name", "Programs", "Prog2Name"},
    {"LblProg2Descr", "Programs", "Prog2Descr"},
};

// Where the window's own captions stand, in the author's words.
std::string PlaceOf(const std::string& component) {
  static const std::map<std::string, std::string> places = {
      {"LblPlay", "the Launch Movie button"},   {"LblBrowse", "the Browse button"},
      {"LblExit", "the Exit button"},           {"LblDes", "the description's tab"},
      {"GrBoxName", "the title's frame"},        {"LblReadme", "the readme link"},
      {"TabSMain", "the Main Menu page's tab"}, {"TabSExtras", "the Extras page's tab"},
      {"TabSProgs", "the Programs page's tab"}, {"LblName", "the title strip"},
      {"LblExtras", "the Extras page's heading"}, {"LblVideoName", "the title"},
  };
  auto it = places.find(component);
  return it != places.end() ? it->second : component;
}

// The texts of the disc description as the window draws them.
void TrapFinder::CheckCaptions(const TIniFile& ini, const std::string& file) {
  std::vector<CaptionKey> texts(std::begin(kCaptionKeys), std::end(kCaptionKeys));
  texts.push_back({"MemoDescr", "Autorun", "MovieDescription"});
  for (const CaptionKey& k : texts) {
    if (!Has(ini, k.section, k.key)) continue;
    const std::string value = ini.IniReadText(k.section, k.key, "");
    const int line = LineOf(ini, k.section, k.key);
    const bool memo = std::string(k.component) == "MemoDescr";
    // A line break typed as an escape or a tag: the value is the line's text, as it stands.
    for (const char* typed : {"\\n", "\\r", "<br>", "<br/>", "<br />"}) {
      const std::string lower = base::LowerCase(value);
      if (lower.find(typed) == std::string::npos) continue;
      Add(TrapId::LineBreakTyped, file, line, k.key,
          {typed, memo ? "; the description's box wraps the text by itself between words"
                       : "; the caption stays on one line"});
      break;
    }
    std::string greek, plain;
    if (report_.descriptionEncoding == TextKind::Cp1253 && LatinReadAsGreek(value, greek, plain))
      Add(TrapId::LatinReadAsGreek, file, line, k.key, {memo ? value : vcl::StripAccelerators(value, nullptr), greek, plain});
    // A label's "&" is the mark of an underlined letter: it is not drawn, and
    // the letter after it is underlined; "&&" draws one "&". The memo draws
    // its text as it stands.
    if (memo) continue;
    bool mark = false;
    for (size_t i = 0; i < value.size(); ++i) {
      if (value[i] != '&') continue;
      if (i + 1 < value.size() && value[i + 1] == '&') ++i;
      else mark = true;
    }
    if (!mark) continue;
    int underlined = -1;
    const std::string shown = vcl::StripAccelerators(value, &underlined);
    std::string which;
    if (underlined >= 0 && static_cast<size_t>(underlined) < shown.size())
      which = shown[underlined] == ' ' ? ", with a blank underlined"
                                       : ", with \"" + shown.substr(underlined, 1) + "\" underlined";
    Add(TrapId::Ampersand, file, line, k.key, {value, shown, which});
  }
}

// A text that does not fit is told at the line that writes it; the window's
// own captions at the language's line, which chose them.
void TrapFinder::CheckTextFit() {
  if (report_.preview.cuts.empty()) return;
  std::unique_ptr<TIniFile> ini;
  if (!descriptionPath_.empty()) ini = std::make_unique<TIniFile>(fs_, descriptionPath_);
  const std::string& file = report_.description;
  for (const TextCut& cut : report_.preview.cuts) {
    const bool wider = cut.wider > 0;
    const std::string pixels = std::to_string(wider ? cut.wider : cut.taller);
    const CaptionKey* written = nullptr;
    for (const CaptionKey& k : kCaptionKeys)
      if (cut.component == k.component && ini && Has(*ini, k.section, k.key)) written = &k;
    if (written) {
      Add(wider ? TrapId::TextCutWider : TrapId::TextCutTaller, file, LineOf(*ini, written->section, written->key),
          written->key, {pixels});
      continue;
    }
    const int line = ini ? LineOf(*ini, "Options", "Lang") : 0;
    Add(wider ? TrapId::DesignTextCutWider : TrapId::DesignTextCutTaller, file, line, line ? "Lang" : "",
        {cut.text, PlaceOf(cut.component), pixels});
  }
}

// A shortcut keeps the path of its target on the computer it was made on:
// a .lnk always, a .url unless it leads to the web.
void TrapFinder::CheckShortcut(const std::string& path, const std::string& file, int line, const std::string& key,
                               const std::string& what) {
  if (EndsWithNoCase(path, ".lnk")) {
    Add(TrapId::Shortcut, file, line, key, {path, "", what, key});
    return;
  }
  if (!EndsWithNoCase(path, ".url")) return;
  TIniFile url(fs_, path);
  const std::string target = url.IniReadText("InternetShortcut", "URL", "");
  const bool web = StartsWithNoCase(target, "http:") || StartsWithNoCase(target, "https:") ||
                   StartsWithNoCase(target, "ftp:") || StartsWithNoCase(target, "mailto:");
  if (!web) Add(TrapId::Shortcut, file, line, key, {path, target.empty() ? "" : " (" + target + ")", what, key});
}

// Names that the disc lists and Windows cannot open, each told at the file itself.
void TrapFinder::CheckNames() {
  if (!contents_) return;
  std::map<std::string, std::vector<std::string>> folders;  // folder -> names, in listing order
  for (const platform::DiscEntry& e : *contents_) {
    const size_t slash = e.path.rfind('\\');
    const std::string name = e.path.substr(slash + 1);
    folders[e.path.substr(0, slash)].push_back(name);
    const std::string shown = config::Cp1253FromUtf8(e.path.substr(1));
    const platform::NameVerdict v = platform::WindowsNameProblem(name);
    switch (v.problem) {
      case platform::NameProblem::Character: Add(TrapId::NameCharacter, shown, 0, "", {std::string(1, v.character)}); break;
      case platform::NameProblem::ControlCharacter:
        Add(TrapId::NameControlCharacter, shown, 0, "", {CodePointName(v.codePoint)});
        break;
      case platform::NameProblem::DotOrBlankAtEnd: {
        std::string trimmed = name;
        while (!trimmed.empty() && (trimmed.back() == '.' || trimmed.back() == ' ')) trimmed.pop_back();
        Add(v.character == '.' ? TrapId::NameDotAtEnd : TrapId::NameBlankAtEnd, shown, 0, "",
            {config::Cp1253FromUtf8(trimmed)});
        break;
      }
      case platform::NameProblem::DeviceName:
        Add(TrapId::NameDevice, shown, 0, "", {config::Cp1253FromUtf8(name), v.device});
        break;
      case platform::NameProblem::None: break;
    }
  }
  for (const auto& [folder, names] : folders)
    for (const auto& [first, later] : platform::NamesDifferingOnlyInCase(names)) {
      const std::string in = folder.empty() ? "" : folder.substr(1) + "\\";
      Add(TrapId::NamesDifferInCase, config::Cp1253FromUtf8(in + names[later]), 0, "",
          {config::Cp1253FromUtf8(in + names[first]), config::Cp1253FromUtf8(in + names[later])});
    }
}

// The files in whole sectors: what the image takes but for its few sectors
// of folders and tables.
void TrapFinder::CheckDiscSize() {
  if (!contents_) return;
  uint64_t sectors = 0;
  for (const platform::DiscEntry& e : *contents_)
    if (!e.folder) sectors += SectorsOf(e.size);
  const uint64_t bytes = sectors * kSectorBytes;
  report_.discBytes = static_cast<long long>(bytes);
  switch (SmallestMedium(bytes)) {
    case DiscMedium::Cd: break;
    case DiscMedium::Dvd: Add(TrapId::DiscOverCd, "", 0, "", {SizeWords(bytes)}); break;
    case DiscMedium::None: Add(TrapId::DiscOverDvd, "", 0, "", {SizeWords(bytes)}); break;
  }
}

void TrapFinder::CheckLaunch() {
  if (!report_.playerOnDisc) Add(TrapId::PlayerFromRegistry, "Mirovex", 0, "");
  for (const DiscReport::Start& s : report_.starts)
    if (s.player && !s.parameter.empty() && s.parameter.back() == '\\') Add(TrapId::NoMovie, "", 0, "", {s.parameter});
}
}  // namespace

void FindTraps(platform::IFileSystem& fs, const std::string& launcherDir, const StartupRun& run,
               unsigned namesCodePage, const std::vector<platform::DiscEntry>* contents, DiscReport& report) {
  TrapFinder(fs, launcherDir, run, namesCodePage, contents, report).Run();
}

}  // namespace authoring
