/*
 * Holds two fixed tables of section and key names, one for disc descriptions and one for skin
 * files, and looks names up in them. FindKey tells whether a section and key pair stands in a
 * given table; NearestName takes a misspelt name and proposes the closest of some candidates by
 * edit distance. Both ignore letter case. The tables are built on first use and stay unchanged, so
 * the calls need no order.
 */
#include "authoring/KeyCatalogue.h"

#include <algorithm>

#include "base/LetterCase.h"

namespace authoring {

namespace {

using K = KeyKind;

bool SameName(const std::string& a, const char* b) { return base::EqualsNoCase(a, b); }

// Edit distance: the fewest bytes to insert, delete or replace to turn a into b. Only one row of
// the table is kept: before round i, row[j] is the cost of turning the first i - 1 bytes of a into
// the first j of b. Two swapped letters cost 2, so "Titel" is 2 away from "Title".
size_t Distance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // diag keeps the previous round's value at j - 1, which row[j - 1] has already lost to this
    // round.
    size_t diag = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      const bool same = base::EqualsNoCase(a[i - 1], b[j - 1]);
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

}  // namespace

// Numbered keys are listed one by one, with no pattern behind them: FindKey knows Prog2Name but
// gives nullptr for Prog3Name.
const std::vector<KnownKey>& DiscDescriptionKeys() {
  static const std::vector<KnownKey> keys = {
      {"Autorun", "SkinsPath", K::Path},        {"Autorun", "CloseLauncher", K::Flag},
      {"Autorun", "Warnings", K::Flag},         {"Options", "Lang", K::Text},
      {"Autorun", "HideBanner", K::Flag},       {"Main", "version", K::Text},
      {"Autorun", "ShutDownWindows", K::Flag},  {"Autorun", "AutoPlay", K::Flag},
      {"Autorun", "WithExtras", K::Flag},       {"Autorun", "WithPrograms", K::Flag},
      {"Autorun", "MovieDescription", K::Text}, {"Programs", "Prog1Name", K::Text},
      {"Programs", "Prog1Descr", K::Text},      {"Programs", "Prog1Path", K::Path},
      {"Programs", "Prog2Name", K::Text},       {"Programs", "Prog2Descr", K::Text},
      {"Programs", "Prog2Path", K::Path},       {"Extras", "ExtrasDescription", K::Text},
      {"Extras", "Descr1", K::Text},            {"Extras", "Descr2", K::Text},
      {"Extras", "Descr3", K::Text},            {"Extras", "Path1", K::Path},
      {"Extras", "Path2", K::Path},             {"Extras", "Path3", K::Path},
      {"Main", "NumberCDs", K::Text},           {"Movie", "Title", K::Text},
      {"Main", "CD", K::Text},                  {"Options", "Skin", K::Text},
  };
  return keys;
}

const std::vector<KnownKey>& SkinKeys() {
  static const std::vector<KnownKey> keys = {
      {"MainForm", "Color", K::Colour},
      {"MainForm", "TitleFont", K::Colour},
      {"MainForm", "FontOver", K::Colour},
      {"MainForm", "MainBar", K::Picture},
      {"MainForm", "PlayImage", K::Picture},
      {"MainForm", "PlayImageOver", K::Picture},
      {"MainForm", "PlayImageClick", K::Picture},
      {"MainForm", "MovDescrUp1Image", K::Picture},
      {"MainForm", "MovDescrUp2Image", K::Picture},
      {"MainForm", "MovDescrDownImage", K::Picture},
      {"Icons", "PlayIcon", K::Picture},
      {"Icons", "PlayIconOver", K::Picture},
      {"Icons", "ExitIcon", K::Picture},
      {"Icons", "ExitIconOver", K::Picture},
      {"Icons", "ReadMe", K::Picture},
      {"Icons", "Prog1Icon", K::Picture},
      {"Icons", "Prog2Icon", K::Picture},
  };
  return keys;
}

// The result points into keys and lives no longer than that vector. The same key under another
// section is no match.
const KnownKey* FindKey(const std::vector<KnownKey>& keys, const std::string& section, const std::string& key) {
  for (const KnownKey& k : keys)
    if (SameName(section, k.section) && SameName(key, k.key)) return &k;
  return nullptr;
}

std::string NearestName(const std::string& name, const std::vector<std::string>& candidates) {
  if (name.size() > 64) return std::string();  // no slip of the pen, and the distance would cost
  std::string best;
  size_t bestDistance = 0;
  for (const std::string& c : candidates) {
    const size_t d = Distance(name, c);
    // Strictly less, so the first of equally near candidates wins.
    if (best.empty() || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  // A third of the name may be wrong, at least two letters.
  const size_t allowed = std::max<size_t>(2, name.size() / 3);
  // A name of 5 letters may be off by 2, one of 12 by 4.
  return !best.empty() && bestDistance <= allowed ? best : std::string();
}

}  // namespace authoring
