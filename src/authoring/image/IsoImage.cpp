/*
 * Lays out and writes an ISO 9660 image that holds two directory trees over one copy of the file
 * data: a primary tree with Rock Ridge entries and a Joliet tree. The constructor runs Layout,
 * which gives names, folder order, sizes and sector numbers to the ImageNode tree; Write then
 * streams the image front to back in that same order, without seeking. IsoDirectory and
 * JolietDirectory build the records for both passes, so the sizes planned and the bytes written
 * agree. A change to the order or size of a part in one pass needs the same change in the other.
 */
#include "authoring/image/IsoImage.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "config/TextEncoding.h"

using config::Utf8Character;
using config::Utf8CharacterAt;

namespace authoring::image {

namespace {

constexpr uint32_t kSystemSectors = 16;
// Blank sectors after the last file, as mkisofs and xorriso write them: some
// drives read ahead past the end of a disc written track at once.
constexpr uint32_t kPaddingSectors = 150;
// A record states its own length in one byte. AppendRecord makes lengths even, so 254 is the
// longest that occurs.
constexpr size_t kMaxRecordBytes = 255;
// An NM entry is 5 bytes plus its piece of the name, and its length is one byte too: 5 + 250 =
// 255.
constexpr size_t kMaxNmPiece = 250;
constexpr size_t kBufferBytes = 1u << 20;

// Rock Ridge entries (SUSP 1.10, RRIP 1.10).
constexpr size_t kSpBytes = 7, kPxBytes = 36, kTfBytes = 12, kCeBytes = 28;
const char kErId[] = "RRIP_1991A";
const char kErDescriptor[] = "THE ROCK RIDGE INTERCHANGE PROTOCOL PROVIDES SUPPORT FOR POSIX FILE SYSTEM SEMANTICS";
// The two "- 1" drop the strings' terminating zeros, so this is 8 + 10 + 84 = 102 bytes. With SP,
// PX and TF the root's "." record comes to 192 bytes and needs no continuation.
constexpr size_t kErBytes = 8 + sizeof kErId - 1 + sizeof kErDescriptor - 1;

// Rounds up: one byte more than a sector takes two sectors, and zero bytes take none.
uint32_t SectorsFor(uint64_t bytes) { return uint32_t((bytes + kSectorBytes - 1) / kSectorBytes); }

void Le16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
void Be16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v >> 8); p[1] = uint8_t(v); }
void Le32(uint8_t* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i)); }
void Be32(uint8_t* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * (3 - i))); }
// ISO 9660 stores many numbers twice, little-endian first and then big-endian: Both32 of
// 0x01020304 writes 04 03 02 01 01 02 03 04.
void Both16(uint8_t* p, uint16_t v) { Le16(p, v); Be16(p + 2, v); }
void Both32(uint8_t* p, uint32_t v) { Le32(p, v); Be32(p + 4, v); }

struct Civil {
  int year, month, day, hour, minute, second;
};
// The UTC calendar date of a time, by days from 1970 (Howard Hinnant's days_from_civil inverted).
Civil CivilOf(int64_t t) {
  int64_t days = t / 86400, secs = t % 86400;
  // Division truncates toward zero, so a time before 1970 leaves negative seconds. For t = -1 this
  // turns day 0, second -1 into day -1, second 86399: 1969-12-31 23:59:59.
  if (secs < 0) { secs += 86400; --days; }
  // Moves day 0 to 0000-03-01. With years that begin in March the leap day comes last and does not
  // shift the months before it.
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March = 0, so January and February are 10 and 11 and belong to the next
  // calendar year. For t = 0: doe 135080, yoe 369, doy 306, mp 10, which gives day 1, month 1,
  // year 369 + 1600 + 1 = 1970.
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = int(doy - (153 * mp + 2) / 5 + 1);
  const int month = int(mp < 10 ? mp + 3 : mp - 9);
  const int year = int(yoe + era * 400 + (month <= 2));
  return Civil{year, month, day, int(secs / 3600), int(secs / 60 % 60), int(secs % 60)};
}

// The 7-byte date of a directory record (years from 1900, GMT).
void RecordDate(uint8_t* p, int64_t t) {
  Civil c = CivilOf(t);
  // The year is one byte counted from 1900, so it is held to 1900..2155 instead of wrapping round.
  // Month, day and time stay as they are.
  c.year = std::min(std::max(c.year, 1900), 2155);
  p[0] = uint8_t(c.year - 1900);
  p[1] = uint8_t(c.month);
  p[2] = uint8_t(c.day);
  p[3] = uint8_t(c.hour);
  p[4] = uint8_t(c.minute);
  p[5] = uint8_t(c.second);
  p[6] = 0;
}

// The 17-byte date of a volume descriptor: "YYYYMMDDHHMMSScc" and GMT.
void VolumeDate(uint8_t* p, int64_t t) {
  const Civil c = CivilOf(t);
  char text[32];
  // The clamp keeps the year at four digits, so the text is 16 characters, ending in "00"
  // hundredths. The copy below leaves out the terminating zero.
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d00", std::min(std::max(c.year, 1), 9999), c.month, c.day,
                c.hour, c.minute, c.second);
  std::memcpy(p, text, 16);
  p[16] = 0;
}

// Writes big-endian UCS-2, cut to the field or padded with spaces. With an odd size the last byte
// is left untouched.
void Ucs2Field(uint8_t* p, size_t bytes, const std::u16string& text) {
  for (size_t i = 0; i + 1 < bytes; i += 2) {
    const char16_t c = i / 2 < text.size() ? text[i / 2] : u' ';
    Be16(p + i, uint16_t(c));
  }
}

// Pads with spaces and cuts text that is too long; the field has no terminating zero.
void AsciiField(uint8_t* p, size_t bytes, const std::string& text) {
  std::memset(p, ' ', bytes);
  std::memcpy(p, text.data(), std::min(bytes, text.size()));
}

bool IsDChar(uint32_t c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

// UTF-8 characters as d-characters, one "_" for each other character.
std::string DChars(const std::string& text) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const Utf8Character ch = Utf8CharacterAt(text, at);
    // Steps by whole characters, so a letter of two or three bytes becomes one "_" and not
    // several.
    at += ch.length;
    uint32_t c = ch.codePoint;
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    out += IsDChar(c) ? char(c) : '_';
  }
  return out;
}

// Undoes the form IsoIdentifier builds: "README.TXT;1" gives "README" and "TXT". A folder's
// identifier has no dot and gives an empty extension.
void SplitIdentifier(const std::string& id, std::string& name, std::string& ext) {
  const std::string bare = id.substr(0, id.find(';'));
  const size_t dot = bare.find('.');
  name = bare.substr(0, dot);
  ext = dot == std::string::npos ? std::string() : bare.substr(dot + 1);
}

// Compares as if the shorter text were filled up with spaces, so "AB" and "AB " are equal. It
// serves both the 8-bit ISO names and the 16-bit Joliet names.
template <typename S>
int ComparePadded(const S& a, const S& b) {
  const size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto ca = i < a.size() ? a[i] : ' ';
    const auto cb = i < b.size() ? b[i] : ' ';
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

// The fixed part of a record is 33 bytes. A zero byte follows an identifier of even length, so
// what comes next starts at an even offset: 1 byte gives 34, 12 bytes give 46.
size_t Padded(size_t identifierBytes) { return 33 + identifierBytes + (identifierBytes % 2 == 0 ? 1 : 0); }

// Where records fall in a directory: none crosses a sector.
struct DirectoryCursor {
  uint32_t bytes = 0;
  // Returns the offset for a record of this length, moving to the next sector when it would not
  // fit in the current one. With 2048-byte sectors, a 60-byte record due at 2000 goes to 2048.
  // Layout and Write both place records through this, so they leave the same gaps.
  uint32_t Place(size_t length) {
    if (bytes % kSectorBytes + length > kSectorBytes) bytes = (bytes / kSectorBytes + 1) * kSectorBytes;
    const uint32_t at = bytes;
    bytes += uint32_t(length);
    return at;
  }
  uint32_t Total() const { return SectorsFor(bytes) * kSectorBytes; }
};

// Sorts a separate list of pointers, because the children themselves stay in ISO order. It goes by
// children and not isoEntries, so relocation does not show in the Joliet tree.
std::vector<const ImageNode*> JolietOrder(const ImageNode& folder) {
  std::vector<const ImageNode*> order;
  for (const auto& c : folder.children) order.push_back(c.get());
  std::sort(order.begin(), order.end(), [](const ImageNode* a, const ImageNode* b) {
    return ComparePadded(a->jolietName, b->jolietName) < 0;
  });
  return order;
}

// What a folder holds in the primary tree, so that the relocation folder
// counts the folders moved into it.
unsigned SubFolders(const ImageNode& n) {
  unsigned count = 0;
  // A relocated folder stands in two lists, its original parent's and the relocation folder's, and
  // counts in both.
  for (const ImageNode* c : n.isoEntries) count += c->folder;
  return count;
}

}  // namespace

// Makes an 8.3 identifier: "photo.tar.gz" splits at its last dot and gives "PHOTO_TA.GZ;1". A file
// without an extension keeps the dot, as in "MAKEFILE.;1". Different names can give the same
// result, which MakeIdentifiersUnique settles.
std::string IsoIdentifier(const std::string& name, bool folder) {
  std::string base = name, ext;
  if (!folder) {
    const size_t dot = name.rfind('.');
    // A leading dot starts no extension: ".profile" becomes "_PROFILE.;1".
    if (dot != std::string::npos && dot > 0) {
      base = name.substr(0, dot);
      ext = name.substr(dot + 1);
    }
  }
  base = DChars(base).substr(0, 8);
  ext = DChars(ext).substr(0, 3);
  if (base.empty()) base = "_";
  return folder ? base : base + "." + ext + ";1";
}

// Changes repeats in place; both lists must be of one length and in one order. From README.TXT;1,
// README.TXT;1 and README_1.TXT;1 the first and third stay, and the second finds _1 taken and
// becomes README_2.TXT;1.
void MakeIdentifiersUnique(std::vector<std::string>& identifiers, const std::vector<bool>& folders) {
  // A name that is unique keeps its form even when a repeat comes first, so
  // that README_1.TXT of the author's stays what it is.
  std::unordered_set<std::string> taken;
  std::vector<bool> repeat(identifiers.size());
  for (size_t i = 0; i < identifiers.size(); ++i) repeat[i] = !taken.insert(identifiers[i]).second;
  // The next number to try for each wanted identifier: a thousand repeats of
  // one name cost a thousand tries, not half a million.
  std::unordered_map<std::string, unsigned> next;
  for (size_t i = 0; i < identifiers.size(); ++i) {
    if (!repeat[i]) continue;
    std::string& id = identifiers[i];
    std::string name, ext;
    SplitIdentifier(id, name, ext);
    // The counter is looked up under the wanted identifier, so this must come before id is
    // overwritten below.
    unsigned& n = next.emplace(id, 1).first->second;
    for (;; ++n) {
      const std::string tail = "_" + std::to_string(n);
      // The number takes the place of the name's last characters to stay within 8: LONGNAME
      // becomes LONGNA_1, and later LONGN_10.
      const std::string candidate = name.substr(0, 8 - std::min<size_t>(8, tail.size())) + tail;
      const std::string full = folders[i] ? candidate : candidate + "." + ext + ";1";
      // Two different wanted names can shorten to the same candidate, so taken has the last word
      // and not the counter.
      if (taken.insert(full).second) {
        id = full;
        ++n;
        break;
      }
    }
  }
}

// Fails on malformed UTF-8 and on characters beyond 16 bits. On failure out holds what was
// converted before that point.
bool Ucs2FromUtf8(const std::string& text, std::u16string& out) {
  out.clear();
  for (size_t at = 0; at < text.size();) {
    const Utf8Character ch = Utf8CharacterAt(text, at);
    if (!ch.wellFormed || ch.codePoint > 0xFFFF) return false;
    out += char16_t(ch.codePoint);
    at += ch.length;
  }
  return true;
}

// Returns an empty string for a name Joliet can hold, or else a phrase that says what is wrong
// with it.
std::string JolietProblem(const std::string& name) {
  std::u16string ucs;
  for (size_t at = 0; at < name.size();) {
    const Utf8Character ch = Utf8CharacterAt(name, at);
    if (!ch.wellFormed) return "not UTF-8";
    if (ch.codePoint > 0xFFFF) return "a character beyond Joliet's (UCS-2)";
    // The forbidden characters are ASCII: a letter whose code merely ends in
    // the same byte (Я is U+042F, 主 U+4E3B) is a letter like any other.
    if (ch.codePoint < 0x20) return "a control character";
    // strchr would also find the terminating zero of its list, but code 0 has already been
    // returned as a control character.
    if (ch.codePoint < 0x80 && std::strchr("*/:;?\\", int(ch.codePoint)) != nullptr)
      return std::string("the character \"") + char(ch.codePoint) + "\"";
    ucs += char16_t(ch.codePoint);
    at += ch.length;
  }
  // The limit counts UCS-2 characters, not the bytes of the UTF-8 name.
  if (ucs.size() > kJolietNameChars)
    return std::to_string(ucs.size()) + " characters, more than " + std::to_string(kJolietNameChars);
  return "";
}

// Works byte by byte and joins runs of other characters into one "_", with none at either end: "My
// Disc (2)" becomes "MY_DISC_2". A label that leaves nothing becomes "DISC".
std::string VolumeId(const std::string& label) {
  std::string id;
  for (unsigned char c : label) {
    if (c >= 'a' && c <= 'z') c = char(c - ('a' - 'A'));
    const char d = IsDChar(c) ? char(c) : '_';
    if (d == '_' && (id.empty() || id.back() == '_')) continue;
    id += d;
  }
  // The cut can leave an "_" at the end, so the trailing ones are removed after it and not before.
  if (id.size() > 32) id.resize(32);
  while (!id.empty() && id.back() == '_') id.pop_back();
  return id.empty() ? "DISC" : id;
}

// Accepts decimal digits and nothing else, no sign and no spaces. When it returns false, time is
// left unchanged.
bool SourceDateEpoch(const std::string& value, int64_t& time) {
  // Up to 9999-12-31, the last year a volume descriptor's date can say.
  constexpr int64_t kLast = 253402300799;
  // Twelve digits are enough for kLast and cannot overflow the 64-bit sum below.
  if (value.empty() || value.size() > 12) return false;
  int64_t t = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
    t = t * 10 + (c - '0');
  }
  if (t > kLast) return false;
  time = t;
  return true;
}

// Compares the name first and the extension second, each padded with spaces. A folder "A" and a
// file "A.;1" count as equal here, so sorts that use this must be stable to give a fixed order.
bool IsoIdentifierLess(const std::string& a, const std::string& b) {
  std::string an, ae, bn, be;
  SplitIdentifier(a, an, ae);
  SplitIdentifier(b, bn, be);
  const int byName = ComparePadded(an, bn);
  if (byName != 0) return byName < 0;
  return ComparePadded(ae, be) < 0;
}

IsoImage::IsoImage(std::unique_ptr<ImageNode> root, ImageOptions options)
    : root_(std::move(root)), options_(std::move(options)) {
  Layout();
}

IsoImage::~IsoImage() = default;

// Writes the image's bytes in order through one buffer.
struct IsoImage::Writer {
  ImageSink& sink;
  std::vector<uint8_t> buffer;
  // Bytes of the buffer that wait for the sink. Write also fills the buffer directly and then
  // moves used and written itself.
  size_t used = 0;
  uint64_t written = 0;  // bytes handed on or buffered
  std::string& error;

  Writer(ImageSink& s, std::string& e) : sink(s), buffer(kBufferBytes), error(e) {}
  bool Flush() {
    if (used > 0 && !sink.Write(buffer.data(), used, error)) return false;
    used = 0;
    return true;
  }
  bool Put(const uint8_t* data, size_t size) {
    while (size > 0) {
      // A full buffer is handed on when more bytes arrive, so the last ones stay here until Write
      // calls Flush at its end.
      if (used == buffer.size() && !Flush()) return false;
      const size_t n = std::min(size, buffer.size() - used);
      std::memcpy(buffer.data() + used, data, n);
      used += n;
      written += n;
      data += n;
      size -= n;
    }
    return true;
  }
  bool Put(const std::vector<uint8_t>& bytes) { return Put(bytes.data(), bytes.size()); }
  bool Zeros(uint64_t size) {
    while (size > 0) {
      if (used == buffer.size() && !Flush()) return false;
      const size_t n = size_t(std::min<uint64_t>(size, buffer.size() - used));
      std::memset(buffer.data() + used, 0, n);
      used += n;
      written += n;
      size -= n;
    }
    return true;
  }
  // Counts from the start of the image. The outer remainder makes it zero, not a whole sector,
  // when the position is already on a boundary.
  bool PadSector() { return Zeros((kSectorBytes - written % kSectorBytes) % kSectorBytes); }
};

namespace {

// One directory record. identifier: the raw bytes of the file identifier.
void AppendRecord(std::vector<uint8_t>& out, const std::string& identifier, uint32_t extent, uint32_t bytes,
                  int64_t modified, uint8_t flags, const std::vector<uint8_t>& systemUse) {
  const size_t start = out.size();
  // For "README.TXT;1" with PX, TF and an NM for "readme.txt" this is 46 + 63 + 1 = 110. The
  // caller must keep the sum within kMaxRecordBytes, as it is stored in one byte.
  const size_t length = Padded(identifier.size()) + systemUse.size() + (systemUse.size() % 2);
  out.resize(start + length, 0);
  // Taken after the resize, which can move the vector's memory. The resize also zeroed the bytes
  // not set below.
  uint8_t* p = out.data() + start;
  p[0] = uint8_t(length);
  Both32(p + 2, extent);
  Both32(p + 10, bytes);
  RecordDate(p + 18, modified);
  // 0x02 marks a directory; 0x80 says that another record of the same file follows.
  p[25] = flags;
  Both16(p + 28, 1);
  p[32] = uint8_t(identifier.size());
  std::memcpy(p + 33, identifier.data(), identifier.size());
  std::memcpy(p + Padded(identifier.size()), systemUse.data(), systemUse.size());
}

// The length byte counts the 4 bytes of signature, length and version as well as the body.
void Entry(std::vector<uint8_t>& su, const char* sig, std::initializer_list<uint8_t> body) {
  su.push_back(uint8_t(sig[0]));
  su.push_back(uint8_t(sig[1]));
  su.push_back(uint8_t(4 + body.size()));
  su.push_back(1);
  su.insert(su.end(), body.begin(), body.end());
}

void Px(std::vector<uint8_t>& su, unsigned mode, uint32_t links) {
  // Mode and link count fill the first 16 bytes. The rest, user and group id, stays zero, so files
  // belong to root.
  uint8_t body[32] = {};
  Both32(body, mode);
  Both32(body + 8, links);
  su.insert(su.end(), {'P', 'X', uint8_t(kPxBytes), 1});
  su.insert(su.end(), body, body + 32);
}

void Tf(std::vector<uint8_t>& su, int64_t modified) {
  uint8_t date[7];
  RecordDate(date, modified);
  su.insert(su.end(), {'T', 'F', uint8_t(kTfBytes), 1, 0x02});  // the time of modification
  su.insert(su.end(), date, date + 7);
}

void Nm(std::vector<uint8_t>& su, const std::string& name) {
  size_t at = 0;
  // Runs at least once, so an empty name still gets an entry. A 255-byte name gives pieces of 250
  // and 5, in entries of 255 and 10 bytes; flag 1 says the name goes on in the next one.
  do {
    const size_t n = std::min(kMaxNmPiece, name.size() - at);
    const bool more = at + n < name.size();
    su.insert(su.end(), {'N', 'M', uint8_t(5 + n), 1, uint8_t(more ? 1 : 0)});
    su.insert(su.end(), name.begin() + long(at), name.begin() + long(at + n));
    at += n;
  } while (at < name.size());
}

// Puts the POSIX file type, directory or regular file, above the 12 permission bits; type bits
// already in n.mode are dropped.
unsigned ModeOf(const ImageNode& n) { return (n.folder ? 0040000u : 0100000u) | (n.mode & 07777u); }

// Builds the Rock Ridge part of a "." record, and of a ".." record when given the parent. rootDot
// is true just for the root's own ".", where readers look for SP and ER.
std::vector<uint8_t> SelfSystemUse(const ImageNode& n, bool rootDot) {
  std::vector<uint8_t> su;
  // SP has to be the first entry, since readers recognise the extension by its check bytes BE EF
  // at the start.
  if (rootDot) Entry(su, "SP", {0xBE, 0xEF, 0});
  // The usual Unix link count: the folder's name, its own "." and the ".." of each subfolder.
  Px(su, ModeOf(n), 2 + SubFolders(n));
  Tf(su, n.modified);
  if (rootDot) {
    const size_t id = sizeof kErId - 1, des = sizeof kErDescriptor - 1;
    su.insert(su.end(), {'E', 'R', uint8_t(kErBytes), 1, uint8_t(id), uint8_t(des), 0, 1});
    su.insert(su.end(), kErId, kErId + id);
    su.insert(su.end(), kErDescriptor, kErDescriptor + des);
  }
  return su;
}

// A pointer to a sector of another record (CL: the moved folder; PL: its
// parent before the move).
void SectorEntry(std::vector<uint8_t>& su, const char* sig, uint32_t sector) {
  uint8_t body[8];
  Both32(body, sector);
  su.insert(su.end(), {uint8_t(sig[0]), uint8_t(sig[1]), 12, 1});
  su.insert(su.end(), body, body + 8);
}

void Ce(std::vector<uint8_t>& su, uint32_t sector, uint32_t offset, uint32_t bytes) {
  uint8_t body[24];
  Both32(body, sector);
  Both32(body + 8, offset);
  Both32(body + 16, bytes);
  su.insert(su.end(), {'C', 'E', uint8_t(kCeBytes), 1});
  su.insert(su.end(), body, body + 24);
}

// The high byte comes first, so "A" becomes 00 41. The string holds zero bytes, and its length
// must come from size().
std::string JolietId(const std::u16string& name) {
  std::string id;
  for (char16_t ch : name) id += {char(ch >> 8), char(ch & 0xFF)};
  return id;
}

// A file's records: one per extent, each but the last flagged "more follow".
void FileRecords(const ImageNode& c, const std::string& id, const std::vector<uint8_t>& su,
                 std::vector<std::vector<uint8_t>>& records) {
  uint64_t left = c.size;
  uint32_t extent = c.extent;
  // Runs once even for an empty file, which gets one record of length 0.
  do {
    const uint32_t part = uint32_t(std::min<uint64_t>(left, kMaxExtentBytes));
    left -= part;
    std::vector<uint8_t> r;
    AppendRecord(r, id, extent, part, c.modified, left > 0 ? 0x80 : 0x00, su);
    records.push_back(std::move(r));
    // The parts lie one after another on the disc. They match the single run of sectors Layout
    // reserves as long as kMaxExtentBytes is a whole number of sectors.
    extent += SectorsFor(part);
  } while (left > 0);
}

}  // namespace

// Builds the records of one primary directory, and in area the names too long for them. Layout
// calls it for the lengths alone, while extents and some sizes are not yet set; Write calls it
// again for the final bytes.
void IsoImage::IsoDirectory(const ImageNode& f, std::vector<std::vector<uint8_t>>& records,
                            std::vector<uint8_t>& area) const {
  const ImageNode& root = *root_;
  // The root has no parent and stands as its own "..", as ISO 9660 wants.
  const ImageNode& parent = f.isoParent ? *f.isoParent : root;
  const bool movedFolder = &f == moved_.get();
  // The area lies right behind the directory's own sectors, as Layout places it.
  const uint32_t areaSector = f.extent + f.isoBytes / kSectorBytes;
  records.assign(2, {});
  area.clear();
  AppendRecord(records[0], std::string(1, '\0'), f.extent, f.isoBytes, f.modified, 0x02, SelfSystemUse(f, &f == &root));
  std::vector<uint8_t> up = SelfSystemUse(parent, false);
  // A moved folder's ".." leads to the relocation folder; PL gives the sector of its real parent.
  if (f.relocated) SectorEntry(up, "PL", f.parent->extent);
  AppendRecord(records[1], std::string(1, '\1'), parent.extent, parent.isoBytes, parent.modified, 0x02, up);
  for (const ImageNode* c : f.isoEntries) {
    // A moved folder leaves a file in its place that leads to it.
    const bool placeholder = c->relocated && !movedFolder;
    // A moved folder goes by movedName inside the relocation folder, while the placeholder in its
    // old place keeps isoName.
    const std::string& id = movedFolder ? c->movedName : c->isoName;
    std::vector<uint8_t> su, nm;
    // A placeholder keeps the mode and link count of a folder here, though its record is flagged
    // as a file.
    Px(su, ModeOf(*c), c->folder ? 2 + SubFolders(*c) : 1);
    Tf(su, c->modified);
    if (placeholder) SectorEntry(su, "CL", c->extent);
    // RE marks a record as relocated, so Rock Ridge readers leave it out where it lies and show
    // the folder at its CL.
    if (movedFolder) Entry(su, "RE", {});
    Nm(nm, c->name);
    const size_t all = su.size() + nm.size();
    // Padded is even and the rest is rounded up to even. For a plain file with a 12-byte
    // identifier 46 + 48 are used, so a name of up to 155 bytes (an NM of 160) stays in the
    // record, and one of 156 moves out.
    if (Padded(id.size()) + all + all % 2 <= kMaxRecordBytes) {
      su.insert(su.end(), nm.begin(), nm.end());
    } else {
      // The name goes on in this directory's own area, no piece across a sector.
      size_t at = area.size();
      if (at % kSectorBytes + nm.size() > kSectorBytes) at = SectorsFor(at) * size_t(kSectorBytes);
      area.resize(at, 0);
      area.insert(area.end(), nm.begin(), nm.end());
      Ce(su, areaSector + uint32_t(at / kSectorBytes), uint32_t(at % kSectorBytes), uint32_t(nm.size()));
    }
    if (placeholder) {
      records.emplace_back();
      AppendRecord(records.back(), id, c->extent, 0, c->modified, 0x00, su);
    } else if (c->folder) {
      records.emplace_back();
      AppendRecord(records.back(), id, c->extent, c->isoBytes, c->modified, 0x02, su);
    } else {
      FileRecords(*c, id, su, records);
    }
  }
}

// Follows parent and not isoParent, so deep folders stay where they are. The records carry no Rock
// Ridge, and files point to the same extents as in the primary tree.
void IsoImage::JolietDirectory(const ImageNode& f, std::vector<std::vector<uint8_t>>& records) const {
  const ImageNode& parent = f.parent ? *f.parent : *root_;
  records.assign(2, {});
  AppendRecord(records[0], std::string(1, '\0'), f.jolietExtent, f.jolietBytes, f.modified, 0x02, {});
  AppendRecord(records[1], std::string(1, '\1'), parent.jolietExtent, parent.jolietBytes, parent.modified, 0x02, {});
  for (const ImageNode* c : JolietOrder(f)) {
    const std::string id = JolietId(c->jolietName);
    if (c->folder) {
      records.emplace_back();
      AppendRecord(records.back(), id, c->jolietExtent, c->jolietBytes, c->modified, 0x02, {});
    } else {
      FileRecords(*c, id, {}, records);
    }
  }
}

// Plans the image in steps that build on each other: names, relocation, folder lists, table sizes,
// directory sizes, sectors. It appends to isoEntries and the folder lists and adds to the table
// sizes, so it must run just once on a tree.
void IsoImage::Layout() {
  ImageNode* root = root_.get();
  // Names, folder by folder, breadth first; each folder's children in ISO order.
  std::vector<ImageNode*> order{root};
  // The list grows during the loop, so it is walked by index; iterators would not survive the
  // push_back.
  for (size_t i = 0; i < order.size(); ++i) {
    ImageNode* folder = order[i];
    auto& kids = folder->children;
    // Sorted by original name first, so that which repeat gets which number does not depend on the
    // order the children came in.
    std::sort(kids.begin(), kids.end(), [](const auto& a, const auto& b) { return a->name < b->name; });
    std::vector<std::string> ids;
    std::vector<bool> folders;
    for (const auto& c : kids) {
      ids.push_back(IsoIdentifier(c->name, c->folder));
      folders.push_back(c->folder);
    }
    MakeIdentifiersUnique(ids, folders);
    for (size_t k = 0; k < kids.size(); ++k) {
      kids[k]->isoName = ids[k];
      // No ";1" after a Joliet name, as xorriso writes them: isoinfo shows it
      // as part of the name, and Windows needs none.
      Ucs2FromUtf8(kids[k]->name, kids[k]->jolietName);
    }
    // Stable, because a folder "A" and a file "A.;1" compare equal; they keep their order by
    // original name.
    std::stable_sort(kids.begin(), kids.end(),
                     [](const auto& a, const auto& b) { return IsoIdentifierLess(a->isoName, b->isoName); });
    for (const auto& c : kids) {
      c->parent = folder;
      c->isoParent = folder;
      folder->isoEntries.push_back(c.get());
      if (c->folder) order.push_back(c.get());
    }
  }

  // Folders past the deepest level move into the relocation folder, at its
  // level 3, and what lies below them counts on from there.
  std::unordered_map<const ImageNode*, int> level{{root, 1}};
  std::vector<ImageNode*> relocated;
  for (ImageNode* folder : order)
    for (const auto& c : folder->children) {
      if (!c->folder) continue;
      // order lists parents before their children, so the parent's level is already known.
      int l = level[folder] + 1;
      if (l > kMaxIsoLevel) {
        c->relocated = true;
        relocated.push_back(c.get());
        // The root is level 1 and the relocation folder 2. With a limit of 8, a folder due at
        // level 9 restarts at 3, and folders below it reach 8 again before another one moves.
        l = 3;
      }
      level[c.get()] = l;
    }
  if (!relocated.empty()) {
    moved_ = std::make_unique<ImageNode>();
    ImageNode& moved = *moved_;
    // A leading dot keeps it out of sight on Linux and macOS; libarchive
    // knows the name and hides it too.
    moved.name = ".rr_moved";
    moved.folder = true;
    moved.mode = 0555;
    moved.modified = root->modified;
    // It is not added to root->children, so Joliet does not see it; moved_ owns it.
    moved.parent = moved.isoParent = root;
    std::vector<std::string> ids;
    std::vector<bool> folders;
    for (const ImageNode* c : root->isoEntries) {
      ids.push_back(c->isoName);
      folders.push_back(c->folder);
    }
    // Added last, so a name of the author's that is already RR_MOVED keeps its form and this one
    // becomes RR_MOV_1. The others are unique already, which is why just the last is read back.
    ids.push_back("RR_MOVED");
    folders.push_back(true);
    MakeIdentifiersUnique(ids, folders);
    moved.isoName = ids.back();
    ids.clear();
    for (const ImageNode* c : relocated) ids.push_back(c->isoName);
    // Folders from different parents can share an isoName, so they get new unique names for their
    // common folder.
    MakeIdentifiersUnique(ids, std::vector<bool>(ids.size(), true));
    for (size_t k = 0; k < relocated.size(); ++k) {
      relocated[k]->movedName = ids[k];
      // parent stays as it was: PL and the Joliet tree still need the real one.
      relocated[k]->isoParent = &moved;
      moved.isoEntries.push_back(relocated[k]);
    }
    std::stable_sort(moved.isoEntries.begin(), moved.isoEntries.end(),
                     [](const ImageNode* a, const ImageNode* b) { return IsoIdentifierLess(a->movedName, b->movedName); });
    auto& top = root->isoEntries;
    // Inserted where the sort order puts it, because the entries are already sorted and directory
    // records follow that order.
    top.insert(std::upper_bound(top.begin(), top.end(), &moved,
                                [](const ImageNode* a, const ImageNode* b) { return IsoIdentifierLess(a->isoName, b->isoName); }),
               &moved);
  }

  // The path tables' order: breadth first through each volume's own tree,
  // each folder's subfolders in that volume's order.
  isoFolders_.push_back(root);
  for (size_t i = 0; i < isoFolders_.size(); ++i) {
    const ImageNode* f = isoFolders_[i];
    // A relocated folder is passed over at its placeholder and taken under the relocation folder,
    // so it is listed once.
    for (const ImageNode* c : f->isoEntries)
      if (c->folder && (!c->relocated || f == moved_.get())) isoFolders_.push_back(const_cast<ImageNode*>(c));
  }
  jolietFolders_.push_back(root);
  for (size_t i = 0; i < jolietFolders_.size(); ++i)
    for (const ImageNode* c : JolietOrder(*jolietFolders_[i]))
      if (c->folder) jolietFolders_.push_back(const_cast<ImageNode*>(c));
  // Numbers start at 1 and follow the place in the list, because a path table record names its
  // parent by its place in the table.
  for (size_t i = 0; i < isoFolders_.size(); ++i) isoFolders_[i]->isoNumber = uint16_t(std::min<size_t>(i + 1, 0xFFFF));
  for (size_t i = 0; i < jolietFolders_.size(); ++i)
    jolietFolders_[i]->jolietNumber = uint16_t(std::min<size_t>(i + 1, 0xFFFF));

  for (const ImageNode* f : isoFolders_) {
    // The root's name is a single zero byte. A 5-letter folder takes 8 + 5 + 1 = 14 bytes,
    // matching the padding Write puts in.
    const size_t len = f == root ? 1 : IsoPathName(*f).size();
    isoTableBytes_ += uint32_t(8 + len + len % 2);
  }
  for (const ImageNode* f : jolietFolders_) {
    const size_t len = f == root ? 1 : f->jolietName.size() * 2;
    jolietTableBytes_ += uint32_t(8 + len + len % 2);
  }

  // Directory sizes and continuation areas: the records themselves, made as
  // they will be written (their lengths do not depend on where things lie).
  std::vector<std::vector<uint8_t>> records;
  std::vector<uint8_t> area;
  // Places the records just as writeDirectory will, gaps included, and gives whole sectors.
  auto bytesOf = [&]() {
    DirectoryCursor dir;
    for (const auto& r : records) dir.Place(r.size());
    return dir.Total();
  };
  for (ImageNode* f : isoFolders_) {
    IsoDirectory(*f, records, area);
    f->isoBytes = bytesOf();
    f->ceSectors = SectorsFor(area.size());
  }
  for (ImageNode* f : jolietFolders_) {
    JolietDirectory(*f, records);
    f->jolietBytes = bytesOf();
  }

  // That is sector 19. With tables of one sector each they take 19 to 22, and the first directory
  // starts at 23.
  uint32_t sector = kSystemSectors + 3;  // primary, Joliet, terminator
  const uint32_t isoTableSectors = SectorsFor(isoTableBytes_), jolietTableSectors = SectorsFor(jolietTableBytes_);
  isoTableL_ = sector;
  isoTableM_ = isoTableL_ + isoTableSectors;
  jolietTableL_ = isoTableM_ + isoTableSectors;
  jolietTableM_ = jolietTableL_ + jolietTableSectors;
  sector = jolietTableM_ + jolietTableSectors;
  // A reader that streams the image (libarchive) reads a directory's
  // continuation area only when it comes right after the directory.
  for (ImageNode* f : isoFolders_) {
    f->extent = sector;
    sector += f->isoBytes / kSectorBytes + f->ceSectors;
  }
  for (ImageNode* f : jolietFolders_) {
    f->jolietExtent = sector;
    sector += f->jolietBytes / kSectorBytes;
  }
  dataStart_ = sector;
  for (const ImageNode* f : isoFolders_)
    for (const ImageNode* c : f->isoEntries)
      if (!c->folder) {
        // Files get their sectors in the order Write streams them, each starting on a new one. An
        // empty file takes none and shares its number with whatever comes next.
        const_cast<ImageNode*>(c)->extent = sector;
        sector += SectorsFor(c->size);
      }
  sectors_ = sector + kPaddingSectors;
}

// The name in the path table is the one in the folder that holds it there, so a moved folder uses
// movedName.
const std::string& IsoImage::IsoPathName(const ImageNode& f) const { return f.relocated ? f.movedName : f.isoName; }

// Returns false with error set on failure, by which time the sink may already have part of the
// image.
bool IsoImage::Write(ImageSink& sink, ImageFileSource& files, std::string& error) {
  Writer w(sink, error);
  const ImageNode& root = *root_;
  if (!w.Zeros(uint64_t(kSystemSectors) * kSectorBytes)) return false;

  // The volume descriptors.
  for (int joliet = 0; joliet < 2; ++joliet) {
    std::vector<uint8_t> d(kSectorBytes, 0);
    // Type 1 is the primary descriptor; type 2, a supplementary one, carries Joliet.
    d[0] = joliet ? 2 : 1;
    std::memcpy(&d[1], "CD001", 5);
    d[6] = 1;
    if (joliet) {
      Ucs2Field(&d[8], 32, u"");
      Ucs2Field(&d[40], 32, options_.jolietLabel);
      std::memcpy(&d[88], "%/E", 3);  // UCS-2 level 3
    } else {
      AsciiField(&d[8], 32, "");
      AsciiField(&d[40], 32, options_.volumeId);
    }
    Both32(&d[80], sectors_);
    Both16(&d[120], 1);
    Both16(&d[124], 1);
    Both16(&d[128], uint16_t(kSectorBytes));
    Both32(&d[132], joliet ? jolietTableBytes_ : isoTableBytes_);
    // The table locations are each stored in one byte order, that of the table they point to. The
    // optional copies' fields stay zero.
    Le32(&d[140], joliet ? jolietTableL_ : isoTableL_);
    Be32(&d[148], joliet ? jolietTableM_ : isoTableM_);
    std::vector<uint8_t> rootRecord;
    AppendRecord(rootRecord, std::string(1, '\0'), joliet ? root.jolietExtent : root.extent,
                 joliet ? root.jolietBytes : root.isoBytes, root.modified, 0x02, {});
    // A record with a 1-byte identifier and no system use is 34 bytes, which is the room the
    // descriptor has for it.
    std::memcpy(&d[156], rootRecord.data(), 34);
    if (joliet) {
      Ucs2Field(&d[190], 128, u"");
      Ucs2Field(&d[318], 128, u"");
      Ucs2Field(&d[446], 128, u"");
      // Widens byte by byte, which suits ASCII text.
      std::u16string app(options_.application.begin(), options_.application.end());
      Ucs2Field(&d[574], 128, app);
      // These three fields have 37 bytes, an odd number: 18 characters fill 36, and the last byte
      // of each is set below.
      Ucs2Field(&d[702], 36, u"");
      Ucs2Field(&d[739], 36, u"");
      Ucs2Field(&d[776], 36, u"");
      d[738] = d[775] = d[812] = ' ';
    } else {
      AsciiField(&d[190], 128, "");
      AsciiField(&d[318], 128, "");
      AsciiField(&d[446], 128, "");
      AsciiField(&d[574], 128, options_.application);
      AsciiField(&d[702], 37, "");
      AsciiField(&d[739], 37, "");
      AsciiField(&d[776], 37, "");
    }
    // Both dates come from the options and not from the clock, so a caller can repeat an image
    // with the same ones.
    VolumeDate(&d[813], options_.created);
    VolumeDate(&d[830], options_.created);
    // Sixteen "0" digits and a zero zone byte mean that no expiry or effective date is given.
    std::memcpy(&d[847], "0000000000000000", 16);
    std::memcpy(&d[864], "0000000000000000", 16);
    d[881] = 1;
    if (!w.Put(d)) return false;
  }
  {
    std::vector<uint8_t> d(kSectorBytes, 0);
    // Type 255 ends the list of descriptors; it is the third of the three sectors Layout counts.
    d[0] = 255;
    std::memcpy(&d[1], "CD001", 5);
    d[6] = 1;
    if (!w.Put(d)) return false;
  }

  // The path tables: each volume's little-endian one, then its big-endian one.
  for (int joliet = 0; joliet < 2; ++joliet) {
    const auto& folders = joliet ? jolietFolders_ : isoFolders_;
    for (int big = 0; big < 2; ++big) {
      std::vector<uint8_t> t;
      for (const ImageNode* f : folders) {
        std::string id;
        if (f == &root) id.assign(1, '\0');
        else id = joliet ? JolietId(f->jolietName) : IsoPathName(*f);
        const size_t at = t.size();
        t.resize(at + 8 + id.size() + id.size() % 2, 0);
        t[at] = uint8_t(id.size());
        const uint32_t extent = joliet ? f->jolietExtent : f->extent;
        if (big) Be32(&t[at + 2], extent);
        else Le32(&t[at + 2], extent);
        const ImageNode* up = joliet ? f->parent : f->isoParent;
        // The root has no parent and names itself, number 1.
        const ImageNode* p = up ? up : &root;
        const uint16_t parent = joliet ? p->jolietNumber : p->isoNumber;
        if (big) Be16(&t[at + 6], parent);
        else Le16(&t[at + 6], parent);
        std::memcpy(&t[at + 8], id.data(), id.size());
      }
      if (!w.Put(t) || !w.PadSector()) return false;
    }
  }

  // Each directory of the primary volume, with Rock Ridge, right before its
  // continuation area; then Joliet's.
  std::vector<std::vector<uint8_t>> records;
  std::vector<uint8_t> area;
  auto writeDirectory = [&](uint32_t bytes) {
    DirectoryCursor dir;
    std::vector<uint8_t> out;
    out.reserve(bytes);
    for (const auto& r : records) {
      const uint32_t at = dir.Place(r.size());
      // Fills the gap before a record that moved to the next sector. A zero length byte there
      // tells readers to go on at the next sector.
      out.resize(at, 0);
      out.insert(out.end(), r.begin(), r.end());
    }
    out.resize(bytes, 0);
    return w.Put(out);
  };
  for (const ImageNode* f : isoFolders_) {
    IsoDirectory(*f, records, area);
    // Fills the area to its planned sectors, so that the next directory starts at its extent.
    area.resize(size_t(f->ceSectors) * kSectorBytes, 0);
    if (!writeDirectory(f->isoBytes) || !w.Put(area)) return false;
  }
  for (const ImageNode* f : jolietFolders_) {
    JolietDirectory(*f, records);
    if (!writeDirectory(f->jolietBytes)) return false;
  }

  // The files' bytes, streamed.
  for (const ImageNode* f : isoFolders_)
    for (const ImageNode* c : f->isoEntries) {
      if (c->folder) continue;
      if (!files.Open(*c, error)) return false;
      uint64_t left = c->size;
      while (left > 0) {
        // Flushed before reading, so want is above zero and a read of 0 bytes can only mean the
        // end of the file.
        if (w.used == w.buffer.size() && !w.Flush()) return false;
        const size_t want = size_t(std::min<uint64_t>(left, w.buffer.size() - w.used));
        size_t got = 0;
        // Reads straight into the writer's buffer and saves a copy; that is why used and written
        // are moved by hand below.
        if (!files.Read(w.buffer.data() + w.used, want, got, error)) {
          files.Close();
          return false;
        }
        // The file's size is already in the directory records sent out, so a shorter file cannot
        // be made good.
        if (got == 0) {
          files.Close();
          error = c->source + " became shorter while the image was made";
          return false;
        }
        w.used += got;
        w.written += got;
        left -= got;
      }
      // Asks for one byte past the planned size: getting one shows that the file has grown since
      // its size was taken.
      uint8_t extra = 0;
      size_t got = 0;
      const bool read = files.Read(&extra, 1, got, error);
      // Closed before the result is looked at, so that both outcomes leave the source closed.
      files.Close();
      if (!read) return false;
      if (got > 0) {
        error = c->source + " grew while the image was made";
        return false;
      }
      if (!w.PadSector()) return false;
    }
  if (!w.Zeros(uint64_t(kPaddingSectors) * kSectorBytes) || !w.Flush()) return false;
  // A last check that the two passes agree: a part written longer or shorter than planned would
  // shift what follows away from its recorded sector.
  if (w.written != Bytes()) {
    error = "the image came out " + std::to_string(w.written) + " bytes long, not " + std::to_string(Bytes());
    return false;
  }
  return true;
}

}  // namespace authoring::image
