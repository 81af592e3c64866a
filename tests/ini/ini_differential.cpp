// The INI reader held side by side with the system's own profile function.
//
// Generates INI files from a seed (odd lines that real disc descriptions and
// skins hold: sections written twice or misspelt, headers with extra brackets
// or none, key lines without "=", "==", quotes of both kinds, blanks, tabs and
// the other characters the system takes for blanks, ";" and "#", all three
// line ends, a last line without one, values longer than the reader's buffer,
// Windows-1253 bytes, the odd NUL, a few files with a byte-order mark), writes
// each to a file of its own and reads a set of section and key pairs from it
// both with TIniFile and with GetPrivateProfileStringA and a 2048-byte buffer,
// as the launcher's class library reads them. Every file that reads
// differently is printed with its differences; the exit code is 1 then.
//
//   ini_differential.exe [--seed N] [--files N]
//
// Run in a scratch folder: the files are made and deleted there.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "config/IniFile.h"
#include "platform/Platform.h"
#include "win32/Win32FileSystem.h"

namespace {

// splitmix64: the same sequence from the same seed on every compiler.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  bool Percent(int p) { return Below(100) < p; }
  template <size_t N>
  const char* Pick(const char* const (&items)[N]) { return items[Below(static_cast<int>(N))]; }

 private:
  uint64_t s_;
};

const char* const kSectionNames[] = {"A", "B", "Main", "a", "MAIN", "main", "Mian", "b", "A]", "Movie"};
const char* const kKeyNames[] = {"K", "L", "Title", "k", "TITLE", "#K", ";K", "K L", "l", "Titel"};
// What the system counts as blanks around names and values, and what it does not.
const char* const kBlanks[] = {"", "", "", " ", "  ", "\t", " \t", "\v", "\f", "\x1A", "\xA0"};
const char* const kHeaderTails[] = {"", "", "", "]", "x]", " ; note", "x", " ]", "\t", "]]", " [B]"};
const char* const kValues[] = {
    "1", "0", "v", "a b", "a=b", "x;y", "#z", "\"q\"", "'q'", "\"q'", "\"", "'", "\"\"", "''", "\" q \"",
    "\"a\"b\"", "[A]", "=", "==", "$10", "0x10", " ", "\xC1\xE8\xDE\xED\xE1",  // Αθήνα
    "\xE1\xE2\xE3 \xF9", "\x80\x81\x8D\x8F\x90\x9D", "\xAA\xD2\xFF", "\xA0x\xA0"};
const char* const kLineEnds[] = {"\r\n", "\n", "\r"};

std::string Blank(Rng& r) { return r.Pick(kBlanks); }

// Values near the 2047-byte limit, quoted or not: where a cut and a quote meet.
std::string LongValue(Rng& r, bool ascii) {
  const int lengths[] = {2045, 2046, 2047, 2048, 2049, 2050, 3000};
  const int n = lengths[r.Below(7)];
  const char fill = "xy\xE1"[r.Below(ascii ? 2 : 3)];
  std::string v(static_cast<size_t>(n), fill);
  v[static_cast<size_t>(n) - 1] = 'E';
  switch (r.Below(4)) {
    case 0: return "\"" + v.substr(1) + "\"";
    case 1: return "'" + v.substr(2) + "'";
    default: return v;
  }
}

std::string Value(Rng& r, bool ascii) {
  std::string v;
  if (r.Percent(4)) return LongValue(r, ascii);
  const int parts = 1 + r.Below(2);
  for (int i = 0; i < parts; ++i) v += r.Pick(kValues);
  if (ascii)
    for (char& c : v)
      if (static_cast<unsigned char>(c) >= 0x80) c = 'g';
  return v;
}

std::string Header(Rng& r) {
  const std::string name = r.Pick(kSectionNames);
  switch (r.Below(12)) {
    case 0: return "[" + name;  // no closing bracket
    case 1: return "[]";
    case 2: return Blank(r) + "[" + Blank(r) + name + Blank(r) + "]" + r.Pick(kHeaderTails) + Blank(r);
    default: return "[" + name + "]" + (r.Percent(30) ? r.Pick(kHeaderTails) : "");
  }
}

std::string Line(Rng& r, bool ascii) {
  const int kind = r.Below(100);
  const std::string key = r.Pick(kKeyNames);
  if (kind < 25) return Header(r);
  if (kind < 60) return Blank(r) + key + Blank(r) + "=" + Blank(r) + Value(r, ascii) + Blank(r);
  if (kind < 70) return Blank(r) + key + Blank(r);  // no "="
  if (kind < 74) return key + "==" + Value(r, ascii);
  if (kind < 77) return "=" + Value(r, ascii);
  if (kind < 84) return std::string(r.Percent(50) ? ";" : "#") + Blank(r) + key + "=" + Value(r, ascii);
  if (kind < 92) return Blank(r);
  if (kind < 96) return std::string(r.Percent(50) ? "; " : "") + Header(r);
  return Value(r, ascii);
}

struct Generated {
  std::string bytes;
  const char* form = "ANSI";
};

// Read before the generated ones, whatever the seed: the odd lines that real
// files were seen to hold.
const Generated kKnownFiles[] = {
    {"[A]\nK=1\n[A]\nL=2\n"},   // only the first [A] is searched
    {"[A]]\nK=1\n"},            // the section "A]"
    {"[A]x]\nK=1\n"},           // the section "A]x"
    {"[A]\nK\nK=1\n"},          // the bare K comes first
    {"[A]\r\n\vK\f=\x1A" "1\x1A\r\nL=\xA0" "2\xA0\r\n"},  // blanks, and a character that is none
    {"[A]\rK=\"" + std::string(2047, 'x') + "\"\r"},  // the buffer cuts into the quotes
};

Generated GenerateFile(Rng& r) {
  Generated g;
  const int mark = r.Below(100);  // 3 in 100 with a byte-order mark, ASCII text then
  const bool ascii = mark < 3;
  const int lines = 1 + r.Below(12);
  const int ends = r.Below(4);  // one kind of line end for the whole file, or a mix
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += Line(r, ascii);
    const bool last = i + 1 == lines;
    if (last && r.Percent(25)) break;  // no line end at the end
    text += kLineEnds[ends < 3 ? ends : r.Below(3)];
    if (r.Percent(5)) text += kLineEnds[r.Below(3)];  // an empty line
  }
  if (r.Percent(2)) text.insert(static_cast<size_t>(r.Below(static_cast<int>(text.size()) + 1)), 1, '\0');
  if (mark == 0) {
    g.form = "UTF-8 with byte-order mark";
    g.bytes = "\xEF\xBB\xBF" + text;
  } else if (mark < 3) {
    g.form = "UTF-16 LE with byte-order mark";
    g.bytes = "\xFF\xFE";
    for (char c : text) g.bytes += {c, '\0'};
  } else {
    g.bytes = text;
  }
  return g;
}

// Printable, with long runs of one byte shortened: "a" + 3000 x "b" + "c".
std::string Shown(const std::string& s) {
  std::vector<std::string> parts;
  std::string quoted;
  for (size_t i = 0; i < s.size();) {
    size_t run = 1;
    while (i + run < s.size() && s[i + run] == s[i]) ++run;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::string one;
    if (c == '\r') one = "\\r";
    else if (c == '\n') one = "\\n";
    else if (c == '\t') one = "\\t";
    else if (c == '\\' || c == '"') one = std::string("\\") + static_cast<char>(c);
    else if (c >= 0x20 && c < 0x7F) one = std::string(1, static_cast<char>(c));
    else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      one = buf;
    }
    if (run >= 8) {
      if (!quoted.empty()) parts.push_back("\"" + quoted + "\"");
      quoted.clear();
      parts.push_back(std::to_string(run) + " x \"" + one + "\"");
      i += run;
    } else {
      quoted += one;
      ++i;
    }
  }
  if (!quoted.empty() || parts.empty()) parts.push_back("\"" + quoted + "\"");
  std::string out = parts[0];
  for (size_t i = 1; i < parts.size(); ++i) out += " + " + parts[i];
  return out;
}

struct Query {
  const char* section;
  const char* key;
};
const Query kQueries[] = {
    {"A", "K"},     {"A", "L"},    {"A", "Title"}, {"A", "#K"},    {"B", "K"},    {"B", "L"},
    {"Main", "K"},  {"Main", "Title"}, {"Movie", "Title"}, {"A]", "K"}, {"A]", "L"}, {"A]x", "K"},
};
// The system drops the default's trailing blanks and one pair of quotes.
const char* const kDefaults[] = {"<none>", "d  ", "\"q\"", ""};

std::string SystemRead(const std::string& path, const Query& q, const char* def) {
  std::vector<char> buffer(2048, '\x7F');
  const DWORD n = GetPrivateProfileStringA(q.section, q.key, def, buffer.data(), 2048, path.c_str());
  return std::string(buffer.data(), n);
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 1;
  long files = 3000;
  for (int i = 1; i < argc; i += 2) {
    const char* number = i + 1 < argc ? argv[i + 1] : nullptr;
    if (number && !std::strcmp(argv[i], "--seed")) seed = std::strtoull(number, nullptr, 10);
    else if (number && !std::strcmp(argv[i], "--files")) files = std::strtol(number, nullptr, 10);
    else {
      std::fprintf(stderr, "usage: ini_differential [--seed N] [--files N]\n");
      return 2;
    }
  }
  win32::Win32FileSystem fs;
  char cwd[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, cwd);

  Rng rng(seed);
  const long known = static_cast<long>(sizeof kKnownFiles / sizeof kKnownFiles[0]);
  long differing = 0, reads = 0;
  for (long n = -known; n < files; ++n) {
    const Generated g = n < 0 ? kKnownFiles[n + known] : GenerateFile(rng);
    // A name of its own per file: the system keeps recently read files in a
    // cache that a file rewritten within the same second may not leave.
    const std::string path = std::string(cwd) + "\\s" + std::to_string(seed) + "_" + std::to_string(n + known) + ".ini";
    {
      std::ofstream out(path, std::ios::binary);
      out.write(g.bytes.data(), static_cast<std::streamsize>(g.bytes.size()));
      if (!out) {
        std::fprintf(stderr, "ini_differential: cannot write %s\n", path.c_str());
        return 2;
      }
    }
    const config::TIniFile ini(fs, path);
    std::string differences;
    int d = 0;
    for (const Query& q : kQueries) {
      const char* def = kDefaults[d++ % 4];
      const std::string system = SystemRead(path, q, def);
      const std::string ours = ini.IniReadText(q.section, q.key, def);
      ++reads;
      if (system != ours)
        differences += "  section " + Shown(q.section) + ", key " + Shown(q.key) + ", default " + Shown(def) +
                       ": system " + Shown(system) + " (" + std::to_string(system.size()) + " bytes), reader " +
                       Shown(ours) + " (" + std::to_string(ours.size()) + " bytes)\n";
    }
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());  // out of the cache
    DeleteFileA(path.c_str());
    if (differences.empty()) continue;
    ++differing;
    if (n < 0) std::printf("known file %ld (%s): %s\n%s", n + known + 1, g.form, Shown(g.bytes).c_str(), differences.c_str());
    else
      std::printf("file %ld of seed %llu (%s): %s\n%s", n, static_cast<unsigned long long>(seed), g.form,
                  Shown(g.bytes).c_str(), differences.c_str());
  }
  std::printf("ini_differential: %ld known files and %ld of seed %llu, %ld reads: %ld files read differently\n",
              known, files, static_cast<unsigned long long>(seed), reads, differing);
  return differing ? 1 : 0;
}
