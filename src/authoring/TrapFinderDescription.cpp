// The disc description: its sections and keys as the launcher reads them,
// which description is read, and the values whose effect differs from how they read.
#include "authoring/TrapFinderChecks.h"

namespace authoring::traps {

// Judges a disc description against the keys the launcher knows and against what the simulated
// start-up in sim_ made of it, and files the slips through Add. CheckDescriptions is the entry: it
// tells the ignored descriptions, then hands the one that was read to CheckEntries for its
// sections and keys, to CheckDescriptionValues for single values, and to CheckLinks. CheckEntries
// goes through the headers first and the entries second, and CheckSkin runs it on skin files with
// another key list. sim_ and report_.description must be filled beforehand, and CheckSkin relies
// on the descriptionPath_ and encoding left here.
void TrapFinder::CheckEntries(const TIniFile& ini, const std::string& file, const std::vector<KnownKey>& known) {
  std::vector<std::string> sectionNames;
  // The sections of the key list, each once whatever its case. They decide which headers are
  // known, and NearestName picks its suggestion from them.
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
    // A name that still holds a "]" is cut before it and loses its trailing blanks to give the
    // name meant: "Extras ] x" becomes "Extras". Such a header gets no other finding.
    if (bracket != std::string::npos) {
      std::string meant = h.name.substr(0, bracket);
      while (!meant.empty() && (meant.back() == ' ' || meant.back() == '\t')) meant.pop_back();
      Add(TrapId::HeaderExtraBracket, file, h.line, h.name, "", {h.name, meant});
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
      // A repeated header with no keys under it stays untold, since nothing is lost there.
      if (!keys.empty())
        Add(TrapId::RepeatedSection, file, h.line, h.name, "", {h.name, std::to_string(h.firstLine)}, NameList{keys});
    }
    // Asking the map with [] enters false the first time, so an unknown section is told once, at
    // its first header, even if it comes back in another case.
    if (knownSection(h.name) || sectionTold[base::LowerCase(h.name)]) continue;
    sectionTold[base::LowerCase(h.name)] = true;
    const std::string near = NearestName(h.name, sectionNames);
    if (near.empty()) Add(TrapId::UnknownSectionNoMatch, file, h.line, h.name, "", {h.name});
    else Add(TrapId::UnknownSection, file, h.line, h.name, "", {h.name, near});
  }

  std::map<std::string, int> firstLine;
  for (const auto& e : ini.Entries()) {
    const std::string& section = e.sectionAsWritten;
    if (!knownSection(e.sectionAsWritten)) continue;  // told once for the section
    if (!e.searched) continue;                         // told with the repeated section
    const KnownKey* k = FindKey(known, e.sectionAsWritten, e.keyAsWritten);
    if (!k) {
      const KnownKey* elsewhere = nullptr;
      std::vector<std::string> inSection;
      for (const KnownKey& c : known) {
        // There is no break, so when several sections hold the key, the last one in the list is
        // named.
        if (base::EqualsNoCase(c.key, e.keyAsWritten)) elsewhere = &c;
        if (base::EqualsNoCase(c.section, e.sectionAsWritten)) inSection.push_back(c.key);
      }
      if (elsewhere) {
        Add(TrapId::KeyInOtherSection, file, e.line, section, e.keyAsWritten, {elsewhere->section});
        continue;
      }
      // Once Full holds for UnknownKey in this file, no near name is sought and the key goes under
      // UnknownKeyNoMatch.
      const std::string near = Full(TrapId::UnknownKey, file) ? std::string() : NearestName(e.keyAsWritten, inSection);
      if (near.empty()) Add(TrapId::UnknownKeyNoMatch, file, e.line, section, e.keyAsWritten, {e.sectionAsWritten});
      else Add(TrapId::UnknownKey, file, e.line, section, e.keyAsWritten, {near});
      continue;
    }
    // The line break keeps the parts apart, so that "AB" with "C" does not match "A" with "BC".
    const std::string id = e.section + "\n" + e.key;  // both kept upper-cased
    auto it = firstLine.find(id);
    if (it != firstLine.end()) {
      Add(TrapId::DuplicateKey, file, e.line, section, e.keyAsWritten, {k->key, std::to_string(it->second)});
      continue;
    }
    // Entered before the test for a value: a first entry without one still makes the next entry of
    // that key a duplicate.
    firstLine[id] = e.line;
    if (!e.hasValue) continue;  // reads as the key's default
    const std::string value = ini.IniReadText(e.section, e.key, "");
    std::string stored = e.value;
    // One pair of like quotes is taken off so that it does not count as lost text: a quoted abc
    // shrinks from 5 characters to 3 and matches the 3 that were read. The size test keeps a lone
    // quote from serving as both ends.
    if (stored.size() >= 2 && (stored.front() == '"' || stored.front() == '\'') && stored.back() == stored.front())
      stored = stored.substr(1, stored.size() - 2);
    if (stored.size() > value.size())
      Add(TrapId::ValueCut, file, e.line, section, e.keyAsWritten,
          {std::to_string(stored.size()), std::to_string(value.size())});
    if (value.find(';') != std::string::npos && k->kind == KeyKind::Text)
      Add(TrapId::SemicolonInValue, file, e.line, section, e.keyAsWritten, {value});
    int32_t number = 0;
    switch (k->kind) {
      case KeyKind::Flag:
        // An empty value passes. Only the success of the parse matters here; the number itself is
        // not used.
        if (!value.empty() && !ParseIniNumber(value, number))
          Add(TrapId::FlagWord, file, e.line, section, e.keyAsWritten, {value});
        break;
      case KeyKind::Colour:
        if (!value.empty() && !ParseIniNumber(value, number)) {
          Add(TrapId::ColourWord, file, e.line, section, e.keyAsWritten,
              {value, std::to_string(DefaultColour(k->key))});
        }
        break;
      case KeyKind::Path: {
        // A "/" of an argument is told with the argument (the link does not show).
        std::string program, argument;
        const std::string path = SplitArgument(value, program, argument) ? program : value;
        // The drive is sought in the whole value and the slash only in the program part, so one
        // value can get both findings. The cast is needed because isalpha is undefined for the
        // negative char values that letters beyond ASCII can have.
        if (value.size() >= 2 && value[1] == ':' && std::isalpha(static_cast<unsigned char>(value[0])))
          Add(TrapId::DriveLetter, file, e.line, section, e.keyAsWritten, {value, value.substr(0, 2)});
        if (path.find('/') != std::string::npos)
          Add(TrapId::ForwardSlash, file, e.line, section, e.keyAsWritten, {value});
        break;
      }
      case KeyKind::Picture:
        // No argument is split off here, so a "/" anywhere in the value counts.
        if (value.find('/') != std::string::npos)
          Add(TrapId::ForwardSlash, file, e.line, section, e.keyAsWritten, {value});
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
      // With nothing read, only the front entry of a pattern can be told, and only if it is a
      // folder.
      if (readName.empty()) {
        // Nothing read: the entry the launcher took is a folder.
        if (folder && n == names.front()) Add(TrapId::DescriptionIsFolder, n, 0, "", "", {pattern, n});
        continue;
      }
      if (folder) continue;  // never read, whatever comes first
      // With "disc.mvi" read, "a.ini" is ignored because of its ending (MviWins), but "other.mvi"
      // only because it did not come first.
      const IgnoredBecause why =
          readMvi && EndsWithNoCase(n, ".ini") ? IgnoredBecause::MviWins : IgnoredBecause::NotFirst;
      report_.ignoredDescriptions.push_back({n, why});
      Add(TrapId::TwoDescriptions, n, 0, "", "", {n, readName}, why);
    }
  };
  // Both calls must come before the search for a reason below, which looks back at the findings
  // they leave.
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
      // Taking off the last 4 characters gives the name meant: "disc.ini.txt" becomes "disc.ini".
      // The first such file ends the search.
      Add(TrapId::DescriptionTxtEnding, n, 0, "", "", {n, n.substr(0, n.size() - 4)},
          base::EqualsNoCase(n, sim_.readme) ? Circumstance::AlsoTheReadme : Circumstance::None);
      txtTold = true;
      break;
    }
    if (!folderTold && !txtTold) Add(TrapId::NoDescription, "", 0, "", "");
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
  if (sim_.shutDown)
    Add(TrapId::ShutDownOn, file, LineOf(ini, "Autorun", "ShutDownWindows"), "Autorun", "ShutDownWindows");
  if (Has(ini, "Options", "Lang")) {
    const std::string lang = ini.IniReadText("Options", "Lang", "");
    // The comparison is exact. "greek" or "GREEK" gets its own circumstance, while any other word
    // is told without one.
    if (lang != "Greek" && lang != "English")
      Add(TrapId::LangSpelling, file, LineOf(ini, "Options", "Lang"), "Options", "Lang", {lang},
          base::LowerCase(lang) == "greek" ? Circumstance::GreekInOtherCase : Circumstance::None);
  }
  if (Has(ini, "main", "version")) {
    const std::string v = ini.IniReadText("main", "version", "");
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    // Told only when the whole text is a number equal to 1 but not written "1.00", such as "1" or
    // "1.0". "2.00" and "1.0a" pass untold.
    if (v != "1.00" && !v.empty() && end && *end == '\0' && d == 1.0)
      Add(TrapId::VersionText, file, LineOf(ini, "main", "version"), "main", "version", {v});
  }
  // CheckSkin counts on this finding and stays silent when it finds no skin file in the root.
  if (!Has(ini, "Autorun", "SkinsPath")) Add(TrapId::SkinsPathMissing, file, 0, "Autorun", "SkinsPath");
  {
    // The title rule joins the texts as they are; only counts that cannot
    // be meant are told.
    const std::string n = ini.IniReadText("Main", "NumberCDs", "");
    const std::string cd = ini.IniReadText("Main", "CD", "");
    const std::string shown = vcl::StripAccelerators(sim_.title, nullptr);
    int32_t count = 0, which = 0;
    const bool countIsNumber = ParseDecimal(n, count);
    // The first match wins, and a count of "1" matches none. "3" without a CD is told here, "0"
    // with CD "1" as zero, and "2" with CD "3" as beyond the count. A count that is no number is
    // told only when CD is empty.
    if (!n.empty() && n != "1" && cd.empty())
      Add(TrapId::NumberCdsWithoutCd, file, LineOf(ini, "Main", "NumberCDs"), "Main", "NumberCDs", {n, shown});
    else if (n != "1" && countIsNumber && count <= 0)
      Add(TrapId::NumberCdsZero, file, LineOf(ini, "Main", "NumberCDs"), "Main", "NumberCDs", {n, shown});
    else if (n != "1" && countIsNumber && ParseDecimal(cd, which) && which > count)
      Add(TrapId::CdBeyondNumberCds, file, LineOf(ini, "Main", "CD"), "Main", "CD", {cd, n, shown});
  }
  CheckCaptions(ini, file);
  // A Prog2Name that almost names a codec: the check compares exactly.
  const std::string name = sim_.prog2Name;
  if (sim_.warnings && name.size() >= 4) {
    for (const char* codec : {"DivX", "XviD"}) {
      const std::string head = name.substr(0, 4);
      // "DIVX 5" has the head "DIVX", which equals "DivX" but for case, and is told; "DivX 5" is
      // not. head is a std::string, so != compares the letters and not the pointers.
      if (base::EqualsNoCase(head, codec) && head != codec)
        Add(TrapId::CodecCaptionCase, file, LineOf(ini, "Programs", "Prog2Name"), "Programs", "Prog2Name",
            {name, head, codec});
    }
  }
}

}  // namespace authoring::traps
