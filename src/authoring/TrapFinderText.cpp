// The texts of the disc description and the skin file: how the launcher
// takes their encoding, what it loses of them, and how the window draws them.
#include "authoring/TrapFinderChecks.h"

namespace authoring::traps {

namespace {

// Bytes that Windows-1253 leaves without a character.
bool UndefinedIn1253(unsigned char b) { return b >= 0x80 && !CodePointOfCp1253(b); }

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
bool LatinReadAsGreek(const std::string& value, std::vector<std::string>& greek, std::string& plain) {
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
  for (unsigned char b : met) greek.push_back(std::string(1, static_cast<char>(b)));
  return found;
}

}  // namespace

// Encoding and text checks of a disc description or skin file. Returns how
// the launcher takes the file.
TextKind TrapFinder::CheckText(const std::string& path, const std::string& file) {
  std::string bytes;
  int err = 0;
  if (!fs_.ReadWholeFile(path, bytes, err)) {
    Add(TrapId::FileUnreadable, file, 0, "", "", {std::to_string(err)});
    return TextKind::Unreadable;
  }
  const TextEncoding encoding = DetectTextEncoding(bytes);
  if (encoding != TextEncoding::Ansi) {
    const std::vector<LostLine> lost = LostCharacters(bytes, encoding);
    const TIniFile ini(fs_, path);
    for (const LostLine& l : lost) {
      std::string section;
      for (const auto& h : ini.Sections())
        if (h.line <= l.line) section = h.name;
      Add(TrapId::LostCharacters, file, l.line, section, l.key, {}, CodePoints{l.characters});
    }
  }
  switch (encoding) {
    case TextEncoding::Utf16LeBom: return TextKind::Utf16LeBom;
    case TextEncoding::Utf8Bom: return TextKind::Utf8Bom;
    case TextEncoding::Ansi: break;
  }
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE && static_cast<unsigned char>(bytes[1]) == 0xFF) {
    Add(TrapId::Utf16BigEndian, file, 0, "", "");
    return TextKind::Utf16BeBom;
  }
  const size_t nul = bytes.find('\0');
  if (nul != std::string::npos) {
    Add(TrapId::NulBytes, file, 0, "", "", {std::to_string(nul)});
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
    Add(TrapId::Utf8Unmarked, file, 0, "", "");
    return TextKind::Utf8Unmarked;
  }
  if (bad) {
    Add(TrapId::NotCp1253, file, 0, "", "", {std::to_string(bad), std::to_string(first)});
    return TextKind::NotCp1253;
  }
  return TextKind::Cp1253;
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
      Add(TrapId::LineBreakTyped, file, line, k.section, k.key, {typed},
          memo ? Circumstance::DescriptionBox : Circumstance::Caption);
      break;
    }
    std::vector<std::string> greek;
    std::string plain;
    if (report_.descriptionEncoding == TextKind::Cp1253 && LatinReadAsGreek(value, greek, plain))
      Add(TrapId::LatinReadAsGreek, file, line, k.section, k.key,
          {memo ? value : vcl::StripAccelerators(value, nullptr), plain}, NameList{greek});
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
    // The letter underlined, "" for none.
    const std::string which = underlined >= 0 && static_cast<size_t>(underlined) < shown.size()
                                  ? shown.substr(static_cast<size_t>(underlined), 1)
                                  : std::string();
    Add(TrapId::Ampersand, file, line, k.section, k.key, {value, shown, which});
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
          written->section, written->key, {pixels});
      continue;
    }
    const int line = ini ? LineOf(*ini, "Options", "Lang") : 0;
    Add(wider ? TrapId::DesignTextCutWider : TrapId::DesignTextCutTaller, file, line, line ? "Options" : "",
        line ? "Lang" : "", {cut.text, cut.component, pixels});
  }
}

}  // namespace authoring::traps
