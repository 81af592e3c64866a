/*
 * Checks the ISO 9660 image writer from two sides: the naming helpers are held against tables of
 * inputs and wanted results, and whole images are built from small folder trees, written into
 * memory and parsed again from their raw sectors. A WrittenImage test builds a tree of ImageNode
 * and passes it to Write, which fills sink; a Reader then starts at the root record of the primary
 * descriptor (sector 16) or the Joliet one (sector 17) and follows the directories down. File
 * contents are made from each node's source text, so nothing is read from disk. Reader refers to
 * the sink's bytes, so it is made after Write.
 */
#include "authoring/image/IsoImage.h"

#include "config/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>

namespace {

using namespace authoring::image;

// A name part has at most eight characters and an extension three, out of A to Z, 0 to 9 and "_".
// "Mixed Case Folder" becomes MIXED_CASE_FOLDER and is cut to MIXED_CA; only files carry the dot
// and the ";1".
TEST(IsoImageTest, IdentifiersAreLevelOneNames) {
  struct Case {
    const char* name;
    bool folder;
    const char* identifier;
  } cases[] = {
      {"movie.avi", false, "MOVIE.AVI;1"},
      {"Read Me First.TXT", false, "READ_ME_.TXT;1"},         // blanks, 8 characters
      {"trailer.final.cut.mpeg", false, "TRAILER_.MPE;1"},    // the last dot starts the extension
      {"README", false, "README.;1"},                         // a file keeps the dot
      {".hidden", false, "_HIDDEN.;1"},                       // a leading dot starts no extension
      {"Mixed Case Folder", true, "MIXED_CA"},
      {"Disc.2", true, "DISC_2"},                             // a folder has no extension
      {"Εξτρά", true, "_____"},                               // one "_" a character, not a byte
      {"κουμπί.bmp", false, "______.BMP;1"},
      {"", false, "_.;1"},
      {"café ☕.asf", false, "CAF___.ASF;1"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsoIdentifier(c.name, c.folder), c.identifier) << c.name;
}

// Repeats end in "_N": d-characters only, as level 1 requires ("~" is none).
TEST(IsoImageTest, IdentifiersAreMadeUnique) {
  std::vector<std::string> ids;
  std::vector<bool> folders;
  for (int i = 0; i < 11; ++i) {
    ids.push_back("TRAILER_.MPE;1");
    folders.push_back(false);
  }
  ids.push_back("TRAILER_");  // a folder of the same name part is another identifier
  folders.push_back(true);
  ids.push_back("TRAILER_");
  folders.push_back(true);
  MakeIdentifiersUnique(ids, folders);
  // The number takes its room from the eight characters: "_1" to "_9" leave TRAILE, "_10" needs
  // one more and leaves TRAIL. The first of the equal names stays as it is.
  const std::vector<std::string> want = {
      "TRAILER_.MPE;1", "TRAILE_1.MPE;1", "TRAILE_2.MPE;1", "TRAILE_3.MPE;1", "TRAILE_4.MPE;1",
      "TRAILE_5.MPE;1", "TRAILE_6.MPE;1", "TRAILE_7.MPE;1", "TRAILE_8.MPE;1", "TRAILE_9.MPE;1",
      "TRAIL_10.MPE;1", "TRAILER_",       "TRAILE_1"};
  EXPECT_EQ(ids, want);
}

TEST(IsoImageTest, AnAuthorsOwnNameIsNotTakenByARepeat) {
  // A repeat has to avoid names that come later in the list too. In the last row the second X
  // finds X_1 and X_2 held by entries after it and ends as X_3, while those two keep their names.
  struct Case {
    std::vector<std::string> ids;
    std::vector<std::string> want;
  } cases[] = {
      // README.TXT twice (readme.txt, ReadMe.txt) before the author's README_1.TXT
      {{"README.TXT;1", "README.TXT;1", "README_1.TXT;1"}, {"README.TXT;1", "README_2.TXT;1", "README_1.TXT;1"}},
      {{"A.;1", "A.;1", "A_1.;1", "A.;1"}, {"A.;1", "A_2.;1", "A_1.;1", "A_3.;1"}},
      {{"X", "X", "X_1", "X_2"}, {"X", "X_3", "X_1", "X_2"}},
  };
  for (Case& c : cases) {
    // Only a file's identifier has a ";", so the first one of a row tells whether the whole row is
    // files or folders.
    MakeIdentifiersUnique(c.ids, std::vector<bool>(c.ids.size(), c.ids[0].find(';') == std::string::npos));
    EXPECT_EQ(c.ids, c.want);
  }
}

// Many names that shorten alike: every one unique, of d-characters, at most
// 8.3, and made without a search through all the others for each.
TEST(IsoImageTest, ThousandsOfSimilarNamesStayUniqueAndLevelOne) {
  const size_t n = 30000;
  std::vector<std::string> ids(n, "EPISODE_.AVI;1");
  MakeIdentifiersUnique(ids, std::vector<bool>(n, false));
  std::set<std::string> seen(ids.begin(), ids.end());
  EXPECT_EQ(seen.size(), n);
  for (const std::string& id : ids) {
    const size_t dot = id.find('.');
    // An identifier without a dot gives npos, which fails this limit as well, so the substr calls
    // below always start inside the string.
    ASSERT_LE(dot, 8u) << id;
    EXPECT_EQ(id.substr(dot), ".AVI;1") << id;
    for (char c : id.substr(0, dot)) ASSERT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') << id;
  }
  // The first name stays and the last is repeat number 29999. "_29999" takes six of the eight
  // characters, which leaves "EP".
  EXPECT_EQ(ids.back(), "EP_29999.AVI;1");
}

TEST(IsoImageTest, JolietHoldsBmpNamesUpTo103Characters) {
  std::string greek103, greek104;
  // 99 letters and ".avi" make 103 characters but 202 bytes of UTF-8, so a limit counted in bytes
  // would wrongly refuse this name. One more letter makes 104 and is over.
  for (int i = 0; i < 99; ++i) greek103 += "α";
  greek103 += ".avi";
  greek104 = "α" + greek103;
  struct Case {
    std::string name;
    bool held;
  } cases[] = {
      {"Διάβασέ με.txt", true},
      {"café ☕.asf", true},
      {greek103, true},
      {greek104, false},
      {"Part 1; Part 2.avi", false},
      {"what?.avi", false},
      {"a*b", false},
      {"a:b", false},
      {"a\\b", false},
      {"tab\there", false},
      {"smile \xF0\x9F\x98\x80.avi", false},  // beyond UCS-2
      {"broken \xC3.avi", false},             // no UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(JolietProblem(c.name).empty(), c.held) << c.name;
  std::u16string ucs;
  ASSERT_TRUE(Ucs2FromUtf8("Ταξίδι é", ucs));
  EXPECT_EQ(ucs, u"Ταξίδι é");
  EXPECT_FALSE(Ucs2FromUtf8("\xF0\x9F\x98\x80", ucs));
}

// Joliet forbids a few ASCII characters; a character of another script whose
// code ends in the same byte (Я U+042F, 主 U+4E3B, 一 U+4E00) is an ordinary letter.
TEST(IsoImageTest, JolietKeepsEveryBmpCharacterButTheForbiddenAscii) {
  for (uint32_t c = 1; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // halves of pairs, no characters of their own
    // The character is tried in the middle of a name, so a blank or a full stop is not met at an
    // edge, where other rules could apply.
    std::string name = "a";
    config::AppendUtf8(c, name);
    name += "b.txt";
    // strchr turns its argument into a char. Without the test for c < 0x80, U+042F would shrink to
    // 0x2F and count as the forbidden "/".
    const bool forbidden = c < 0x20 || (c < 0x80 && std::strchr("*/:;?\\", int(c)) != nullptr);
    const std::string problem = JolietProblem(name);
    // ASSERT and not EXPECT: the first wrong character ends the test instead of up to 65,000
    // messages.
    ASSERT_EQ(problem.empty(), !forbidden) << "U+" << std::hex << c << ": " << problem;
  }
  struct Case {
    const char* name;
    const char* problem;
  } cases[] = {
      {"Фильм.avi", ""},
      {"主页.txt", ""},
      {"Part 1; Part 2.avi", "the character \";\""},
      {"tab\there", "a control character"},
  };
  for (const Case& c : cases) EXPECT_EQ(JolietProblem(c.name), c.problem) << c.name;
}

// A run of other characters becomes one "_", with none at either end, and an id with nothing left
// is DISC. The last case has 31 letters, then "_" as the 32nd character: the cut at 32 leaves the
// "_" at the end, it comes off, and 31 characters stay.
TEST(IsoImageTest, VolumeIdKeepsDCharactersOnly) {
  struct Case {
    const char* label;
    const char* id;
  } cases[] = {
      {"The Long Voyage", "THE_LONG_VOYAGE"},
      {"  Spaced  (and) odd!! ", "SPACED_AND_ODD"},
      {"Ταξίδι 2", "2"},
      {"Η Οδύσσεια", "DISC"},
      {"!!!", "DISC"},
      {"A label far longer than the thirty-two characters a volume id holds", "A_LABEL_FAR_LONGER_THAN_THE_THIR"},
      {"abcdefghijklmnopqrstuvwxyzabcde_x", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE"},  // no "_" left at the cut
  };
  for (const Case& c : cases) EXPECT_EQ(VolumeId(c.label), c.id) << c.label;
}

// The whole value must be decimal digits, with no sign, blank or exponent. The twenty nines do not
// fit in 64 bits, so the parser has to notice the overflow and not wrap into a number that looks
// valid.
TEST(IsoImageTest, SourceDateEpochIsWholeSecondsSince1970) {
  struct Case {
    const char* value;
    bool taken;
    int64_t time;
  } cases[] = {
      {"1700000000", true, 1700000000},
      {"0", true, 0},
      {"253402300799", true, 253402300799},  // 9999-12-31 23:59:59, the last a volume date holds
      {"253402300800", false, 0},
      {"", false, 0},
      {"-1", false, 0},
      {"1.5", false, 0},
      {" 17", false, 0},
      {"17 ", false, 0},
      {"1e9", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    // -7 is no result the parser can give, so finding it afterwards shows that a refused value
    // leaves the output untouched.
    int64_t t = -7;
    EXPECT_EQ(SourceDateEpoch(c.value, t), c.taken) << c.value;
    EXPECT_EQ(t, c.taken ? c.time : -7) << c.value;
  }
}

// For A.Z against AB.A the names are compared as "A " and "AB"; the blank is below "B", so the
// extensions are not looked at, although Z is above A. The last line turns an earlier pair round,
// as a sort needs a strict order.
TEST(IsoImageTest, IdentifiersSortAsEcma119Says) {
  // Name parts padded with blanks first, then extensions.
  EXPECT_TRUE(IsoIdentifierLess("A.Z;1", "AB.A;1"));
  EXPECT_TRUE(IsoIdentifierLess("AB.;1", "AB_.;1"));  // the blank of the padding sorts first
  EXPECT_TRUE(IsoIdentifierLess("AB.A;1", "AB.B;1"));
  EXPECT_TRUE(IsoIdentifierLess("DIR", "DIR1"));
  EXPECT_FALSE(IsoIdentifierLess("AB.B;1", "AB.A;1"));
}

// ---- Images written into memory and read back by a reader of the test's own ----

struct MemorySink : ImageSink {
  std::vector<uint8_t> bytes;
  uint64_t total = 0;
  size_t keep = SIZE_MAX;  // bytes kept; the rest only counted
  bool Write(const uint8_t* data, size_t size, std::string&) override {
    // The comparison comes before the subtraction because both are unsigned: a full sink has room
    // 0, not a huge number.
    const size_t room = bytes.size() < keep ? keep - bytes.size() : 0;
    bytes.insert(bytes.end(), data, data + std::min(room, size));
    // Counts the dropped bytes too, so the image's length can still be checked when only its start
    // is kept.
    total += size;
    return true;
  }
};

// A file's bytes are its source text repeated; "zeros:N" gives N zero bytes.
struct MemoryFiles : ImageFileSource {
  std::string text;
  uint64_t left = 0, extra = 0;
  uint64_t at = 0;
  bool zeros = false;
  std::map<std::string, int64_t> sizeChange;  // by source: bytes more (or fewer) than the node says
  bool Open(const ImageNode& file, std::string&) override {
    // rfind with position 0 matches only at the very start. Whatever follows the prefix is not
    // read: the amount comes from the node's size, so "zeros:" alone is enough.
    zeros = file.source.rfind("zeros:", 0) == 0;
    text = file.source;
    at = 0;
    const int64_t change = sizeChange.count(file.source) ? sizeChange[file.source] : 0;
    // Added as signed numbers, so that a change of -1 shrinks the file. Only a file with at least
    // that many bytes may shrink, or the count would wrap round.
    left = uint64_t(int64_t(file.size) + change);
    return true;
  }
  bool Read(uint8_t* buffer, size_t size, size_t& got, std::string&) override {
    got = size_t(std::min<uint64_t>(size, left));
    if (zeros) std::memset(buffer, 0, got);
    else
      for (size_t i = 0; i < got; ++i) buffer[i] = uint8_t(text[(at + i) % text.size()]);
    // Carried from one Read to the next, so the repeated text runs on across the writer's buffers:
    // the byte at place n is text[n % text.size()] whatever the buffer size. The text must not be
    // empty, or the remainder would divide by zero.
    at += got;
    left -= got;
    return true;
  }
  void Close() override {}
};

std::unique_ptr<ImageNode> Folder(const std::string& name) {
  auto n = std::make_unique<ImageNode>();
  n->name = name;
  n->folder = true;
  // Permission bits only. The writer adds the file type, and the trees read back are expected to
  // show 040755.
  n->mode = 0755;
  n->modified = 1700000000;
  return n;
}

// The node belongs to the folder's list. Nodes lie on the heap behind unique_ptr, so the returned
// reference stays valid when the list grows and a test may go on adding siblings. Without a source
// the name serves as content, which keeps the text from being empty.
ImageNode& AddFile(ImageNode& folder, const std::string& name, uint64_t size, std::string source = "") {
  auto n = std::make_unique<ImageNode>();
  n->name = name;
  n->size = size;
  n->mode = 0644;
  n->modified = 1700000000;
  n->source = source.empty() ? name : source;
  folder.children.push_back(std::move(n));
  return *folder.children.back();
}

ImageNode& AddFolder(ImageNode& folder, const std::string& name) {
  folder.children.push_back(Folder(name));
  return *folder.children.back();
}

// The top byte is widened before its shift: as an int, a byte of 0x80 or more shifted by 24 would
// run into the sign bit. The lower bytes fit in an int as they are.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint16_t Be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// One directory record as read back. Fields filled from Rock Ridge entries keep their defaults
// where the entry is absent, and in the Joliet tree, where those entries are not read.
struct Record {
  std::string id;  // raw identifier bytes
  uint32_t extent = 0, size = 0;
  uint8_t flags = 0;
  std::string name;  // Rock Ridge NM, or the Joliet name as UTF-8
  uint32_t mode = 0;
  uint32_t ceSector = 0;      // where its Rock Ridge entries continue; 0 for nowhere
  uint32_t cl = 0, pl = 0;    // a moved folder's sector (CL) and its parent's before the move (PL)
  bool re = false;            // a moved folder in the relocation folder
};

class Reader {
 public:
  // Keeps a reference, not a copy: the bytes must outlive the reader and must not grow while it is
  // in use.
  explicit Reader(const std::vector<uint8_t>& image) : image_(image) {}
  // Does no range check. When the sink kept only the start of an image, only sectors within that
  // part may be asked for.
  const uint8_t* Sector(uint32_t n) const { return image_.data() + size_t(n) * kSectorBytes; }

  // The records of a directory, "." and ".." left out; every record's fields
  // held against their big-endian copies.
  std::vector<Record> Directory(uint32_t extent, uint32_t size, bool joliet, bool withSelf = false) const {
    std::vector<Record> records;
    for (uint32_t off = 0; off < size;) {
      const uint8_t* r = Sector(extent) + off;
      // A length of 0 means that the next record did not fit and the rest of the sector is
      // filling. With sectors of 2048 bytes, off 2000 goes to 2048; stepping by the length would
      // never end.
      if (r[0] == 0) {
        off = (off / kSectorBytes + 1) * kSectorBytes;
        continue;
      }
      EXPECT_LE(off % kSectorBytes + r[0], kSectorBytes) << "a record crosses a sector";
      EXPECT_EQ(r[0] % 2, 0);
      EXPECT_EQ(Le32(r + 2), Be32(r + 6));
      EXPECT_EQ(Le32(r + 10), Be32(r + 14));
      Record rec;
      rec.id.assign(reinterpret_cast<const char*>(r + 33), r[32]);
      rec.extent = Le32(r + 2);
      rec.size = Le32(r + 10);
      rec.flags = r[25];
      // An identifier of even length is followed by one filling byte, so that what comes next
      // starts at an even place: 1 byte gives 34, 14 bytes give 33 + 14 + 1 = 48.
      const size_t su = 33 + r[32] + (r[32] % 2 == 0 ? 1 : 0);
      // One-byte identifiers are "." and "..", stored as the bytes 0 and 1 and not as UCS-2.
      if (joliet && rec.id.size() > 1) rec.name = Utf8OfUcs2(rec.id);
      if (!joliet) ReadSystemUse(r + su, r[0] - su, rec);
      // The strings are built with a length because the literal "\0" would make an empty string
      // and match nothing.
      if (withSelf || (rec.id != std::string(1, '\0') && rec.id != std::string(1, '\1'))) records.push_back(rec);
      off += r[0];
    }
    return records;
  }

  // Takes big-endian pairs of bytes and gives one to three bytes of UTF-8: 03 A9 is U+03A9 and
  // becomes CE A9. Surrogate pairs are not joined, as Joliet names here stay within the BMP.
  static std::string Utf8OfUcs2(const std::string& ucs) {
    std::string out;
    for (size_t i = 0; i + 1 < ucs.size(); i += 2) {
      const uint32_t c = uint8_t(ucs[i]) << 8 | uint8_t(ucs[i + 1]);
      if (c < 0x80) out += char(c);
      else if (c < 0x800) out += {char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
      else out += {char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
    }
    return out;
  }

  void ReadSystemUse(const uint8_t* p, size_t n, Record& rec) const {
    // An entry is two letters, its length, a version and then its data. The loop stops when fewer
    // than four bytes are left or the length is below 4, as in filling; a length of 0 would
    // otherwise hold it in place for ever.
    for (size_t at = 0; at + 4 <= n && p[at + 2] >= 4;) {
      const std::string sig(reinterpret_cast<const char*>(p + at), 2);
      const uint8_t len = p[at + 2];
      // Byte 4 holds flags, so the text starts at 5. It is appended because a long name is split
      // over several NM entries.
      if (sig == "NM") rec.name.append(reinterpret_cast<const char*>(p + at + 5), len - 5);
      if (sig == "PX") rec.mode = Le32(p + at + 4);
      if (sig == "CL") rec.cl = Le32(p + at + 4);
      if (sig == "PL") rec.pl = Le32(p + at + 4);
      if (sig == "RE") rec.re = true;
      if (sig == "CE") {
        rec.ceSector = Le32(p + at + 4);
        EXPECT_LE(Le32(p + at + 12) + Le32(p + at + 20), kSectorBytes) << "a continuation area crosses a sector";
        // Reads the continuation at the point where CE stands, into the same record. The pieces of
        // a name therefore join in the right order only if the record's own NM comes before its
        // CE.
        ReadSystemUse(Sector(Le32(p + at + 4)) + Le32(p + at + 12), Le32(p + at + 20), rec);
      }
      at += len;
    }
  }

 private:
  const std::vector<uint8_t>& image_;
};

// Holds the edges in one tree: an empty file, an empty folder, sizes of one sector and one byte
// over, Greek names, and two names that both shorten to READ_ME_.TXT.
// BothTreesHoldEveryNameAndByte lists the same paths and contents by hand, so the two change
// together.
std::unique_ptr<ImageNode> SampleTree() {
  auto root = Folder("");
  AddFile(*root, "Trelvan_Mirovex_Autorun.exe", 5000, "MZ launcher");
  AddFile(*root, "autorun.inf", 60, "[autorun]\r\n");
  ImageNode& extras = AddFolder(*root, "Εξτρά");
  ImageNode& trailers = AddFolder(extras, "Τρέιλερ");
  AddFile(trailers, "Τρέιλερ 1.avi", 3000, "trailer one");
  AddFile(trailers, "Τρέιλερ 2.avi", 0, "empty");
  std::string longName;
  for (int i = 0; i < 99; ++i) longName += "α";
  AddFile(extras, longName + ".avi", 10, "long");  // a Rock Ridge name longer than a record holds
  AddFolder(*root, "Empty Folder");
  AddFile(*root, "Read Me First.TXT", 2048, "exactly a sector");
  AddFile(*root, "Read Me Later.TXT", 2049, "one byte more");
  return root;
}

class WrittenImage : public ::testing::Test {
 protected:
  // Call it once in a test: the sink appends, so a second image would land behind the first. A
  // failed ASSERT in here leaves only this helper, and the calling test goes on.
  void Write(std::unique_ptr<ImageNode> tree, size_t keep = SIZE_MAX) {
    ImageOptions options;
    options.volumeId = "THE_LONG_VOYAGE";
    options.jolietLabel = u"Η Οδύσσεια";
    options.created = 1700000000;
    image = std::make_unique<IsoImage>(std::move(tree), options);
    sink.keep = keep;
    std::string error;
    ASSERT_TRUE(image->Write(sink, files, error)) << error;
  }
  std::unique_ptr<IsoImage> image;
  MemorySink sink;
  MemoryFiles files;
};

TEST_F(WrittenImage, VolumeDescriptorsDescribeTheImage) {
  Write(SampleTree());
  ASSERT_EQ(sink.total, image->Bytes());
  ASSERT_EQ(sink.bytes.size() % kSectorBytes, 0u);
  Reader r(sink.bytes);
  const uint8_t* pvd = r.Sector(16);
  const uint8_t* svd = r.Sector(17);
  EXPECT_EQ(pvd[0], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(pvd + 1), 5), "CD001");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(pvd + 40), 32), "THE_LONG_VOYAGE                 ");
  EXPECT_EQ(svd[0], 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(svd + 88), 3), "%/E");
  // The 32 bytes are 16 characters: ten of the label and six blanks.
  EXPECT_EQ(Reader::Utf8OfUcs2(std::string(reinterpret_cast<const char*>(svd + 40), 32)), "Η Οδύσσεια      ");
  EXPECT_EQ(r.Sector(18)[0], 255);
  // Both descriptors have the same layout for these fields, and both count the sectors of the one
  // image they share.
  for (const uint8_t* d : {pvd, svd}) {
    EXPECT_EQ(Le32(d + 80), image->Sectors());
    EXPECT_EQ(Be32(d + 84), image->Sectors());
    EXPECT_EQ(Le16(d + 128), kSectorBytes);
    // The digits are options.created in UTC with two for hundredths of a second, so the time zone
    // of the machine must not enter.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d + 813), 16), "2023111422132000");
  }
}

TEST_F(WrittenImage, PathTablesListFoldersLevelByLevel) {
  auto root = Folder("");
  AddFile(*root, "Trelvan_Mirovex_Autorun.exe", 1);
  ImageNode& b = AddFolder(*root, "b");
  AddFolder(b, "z");
  AddFolder(b, "a");
  ImageNode& a = AddFolder(*root, "A");
  AddFolder(a, "deep");
  AddFolder(*root, "Ä");  // "_" in ISO 9660, after the letters
  AddFolder(*root, "0");  // digits before letters in both
  Write(std::move(root));
  Reader r(sink.bytes);
  for (int joliet = 0; joliet < 2; ++joliet) {
    // Offset 132 is the table's length in bytes, 140 the sector of its little-endian copy and 148
    // that of its big-endian copy, which is itself stored big-endian.
    const uint8_t* d = r.Sector(16 + joliet);
    const uint32_t bytes = Le32(d + 132);
    const uint8_t* l = r.Sector(Le32(d + 140));
    const uint8_t* m = r.Sector(Be32(d + 148));
    std::vector<std::pair<uint16_t, std::string>> entries;  // parent, name
    for (uint32_t at = 0; at < bytes;) {
      const uint8_t len = l[at];
      // Both copies are walked with the same offset, so a difference in length has to stop the
      // test before the rest is misread.
      ASSERT_EQ(m[at], len);
      EXPECT_EQ(Le32(l + at + 2), Be32(m + at + 2));
      EXPECT_EQ(Le16(l + at + 6), Be16(m + at + 6));
      std::string id(reinterpret_cast<const char*>(l + at + 8), len);
      entries.emplace_back(Le16(l + at + 6), joliet && len > 1 ? Reader::Utf8OfUcs2(id) : id);
      // Eight fixed bytes, the identifier, and one filling byte when its length is odd.
      at += 8 + len + len % 2;
    }
    // A parent is given by its place in the table, counted from 1, and the root names itself. "A"
    // is entry 3 and "b" entry 4, so "deep" follows with parent 3, then "a" and "z" with parent 4,
    // sorted although "z" was added first.
    const std::vector<std::pair<uint16_t, std::string>> want =
        joliet ? std::vector<std::pair<uint16_t, std::string>>{{1, std::string(1, '\0')}, {1, "0"}, {1, "A"},
                                                                {1, "b"}, {1, "Ä"}, {3, "deep"}, {4, "a"}, {4, "z"}}
               : std::vector<std::pair<uint16_t, std::string>>{{1, std::string(1, '\0')}, {1, "0"}, {1, "A"},
                                                                {1, "B"}, {1, "_"}, {3, "DEEP"}, {4, "A"}, {4, "Z"}};
    EXPECT_EQ(entries, want) << (joliet ? "Joliet" : "ISO 9660");
  }
}

// Every file and folder of both trees, with its name as the reader sees it.
void Walk(const Reader& r, uint32_t extent, uint32_t size, bool joliet, const std::string& path,
          std::map<std::string, Record>& out) {
  for (const Record& rec : r.Directory(extent, size, joliet)) {
    const std::string name = rec.name;
    // Keyed by path, so of several records with one name only the last stays. A file split into
    // extents therefore has to be read with Directory.
    out[path + "/" + name] = rec;
    if (rec.flags & 2) Walk(r, rec.extent, rec.size, joliet, path + "/" + name, out);
  }
}

TEST_F(WrittenImage, BothTreesHoldEveryNameAndByte) {
  std::map<std::string, std::string> want;  // path: content
  std::string longName;
  for (int i = 0; i < 99; ++i) longName += "α";
  // Builds the bytes that MemoryFiles gives for the same source and size.
  auto content = [](const std::string& source, size_t size) {
    std::string s;
    for (size_t i = 0; i < size; ++i) s += source[i % source.size()];
    return s;
  };
  want["/Trelvan_Mirovex_Autorun.exe"] = content("MZ launcher", 5000);
  want["/autorun.inf"] = content("[autorun]\r\n", 60);
  want["/Εξτρά"] = "";
  want["/Εξτρά/Τρέιλερ"] = "";
  want["/Εξτρά/Τρέιλερ/Τρέιλερ 1.avi"] = content("trailer one", 3000);
  want["/Εξτρά/Τρέιλερ/Τρέιλερ 2.avi"] = "";
  want["/Εξτρά/" + longName + ".avi"] = content("long", 10);
  want["/Empty Folder"] = "";
  want["/Read Me First.TXT"] = content("exactly a sector", 2048);
  want["/Read Me Later.TXT"] = content("one byte more", 2049);
  Write(SampleTree());
  Reader r(sink.bytes);
  for (int joliet = 0; joliet < 2; ++joliet) {
    // The root's directory record lies at offset 156 of a descriptor; its sector is 2 bytes in and
    // its length 10 bytes in, as in other records.
    const uint8_t* root = r.Sector(16 + joliet) + 156;
    std::map<std::string, Record> seen;
    Walk(r, Le32(root + 2), Le32(root + 10), joliet, "", seen);
    std::set<std::string> names, wanted;
    for (const auto& s : seen) names.insert(s.first);
    for (const auto& w : want) wanted.insert(w.first);
    EXPECT_EQ(names, wanted) << (joliet ? "Joliet" : "Rock Ridge");
    for (const auto& s : seen) {
      if (s.second.flags & 2) continue;
      // Both trees are read against the same contents, so each must point to the right sector and
      // carry the exact length, not one rounded up to sectors.
      const std::string got(reinterpret_cast<const char*>(r.Sector(s.second.extent)), s.second.size);
      EXPECT_EQ(got, want[s.first]) << s.first;
      if (!joliet) {
        // The node's 0644 with the type bits of a regular file, added by the writer.
        EXPECT_EQ(s.second.mode, 0100644u) << s.first;
      }
    }
    if (!joliet) {
      EXPECT_EQ(seen["/Εξτρά"].mode, 040755u);
    }
  }
  // The root's first record starts Rock Ridge: SP, then the ER naming RRIP_1991A.
  const uint8_t* rootDot = r.Sector(Le32(r.Sector(16) + 156 + 2));
  // The identifier of "." is the single byte at 33, so the first entry starts at 34.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rootDot + 34), 2), "SP");
  // Only the record's own bytes are searched, so ER has to stand in the record itself and not in a
  // continuation area.
  const std::string dot(reinterpret_cast<const char*>(rootDot), rootDot[0]);
  EXPECT_NE(dot.find("ER"), std::string::npos);
  EXPECT_NE(dot.find("RRIP_1991A"), std::string::npos);
}

// A reader that streams the image (libarchive) reads a continuation area
// only where it comes right after the directory that points to it.
TEST_F(WrittenImage, LongRockRidgeNamesContinueRightAfterTheirDirectory) {
  std::string chinese;  // 60 characters, 180 bytes: more than a record holds beside PX and TF
  for (int i = 0; i < 6; ++i) chinese += "一个为主页中文名字长的";
  // Each character takes three bytes in UTF-8, so the cut at 180 falls between two characters.
  chinese = chinese.substr(0, 60 * 3);
  auto root = Folder("");
  AddFile(*root, "Trelvan_Mirovex_Autorun.exe", 1);
  AddFile(*root, chinese + ".avi", 3, "abc");
  ImageNode& extras = AddFolder(*root, "Extras");
  for (int i = 0; i < 3; ++i) AddFile(extras, chinese + std::to_string(i) + ".txt", 1, "x");
  AddFile(AddFolder(extras, chinese), "a.txt", 1);
  Write(std::move(root));
  Reader r(sink.bytes);
  std::set<std::string> names;
  int continued = 0;
  // A std::function, because the lambda calls itself and cannot do that through an auto variable.
  std::function<void(uint32_t, uint32_t, const std::string&)> walk = [&](uint32_t extent, uint32_t size,
                                                                         const std::string& path) {
    for (const Record& rec : r.Directory(extent, size, false)) {
      names.insert(path + "/" + rec.name);
      if (rec.ceSector != 0) {
        // A directory fills whole sectors, so its start plus its length in sectors is the first
        // sector behind it.
        EXPECT_EQ(rec.ceSector, extent + size / kSectorBytes) << rec.name;
        ++continued;
      }
      if (rec.flags & 2) walk(rec.extent, rec.size, path + "/" + rec.name);
    }
  };
  const uint8_t* rootRecord = r.Sector(16) + 156;
  walk(Le32(rootRecord + 2), Le32(rootRecord + 10), "");
  // The .avi in the root, the three .txt files and the folder in Extras; the short names fit in
  // their records.
  EXPECT_EQ(continued, 5);
  const std::set<std::string> want = {"/Trelvan_Mirovex_Autorun.exe", "/" + chinese + ".avi", "/Extras",
                                      "/Extras/" + chinese + "0.txt", "/Extras/" + chinese + "1.txt",
                                      "/Extras/" + chinese + "2.txt", "/Extras/" + chinese,
                                      "/Extras/" + chinese + "/a.txt"};
  EXPECT_EQ(names, want);
}

// A folder past level 8 of the primary tree moves into RR_MOVED and leaves a
// file with CL in its place; Rock Ridge readers put it back, Joliet keeps it.
TEST_F(WrittenImage, FoldersDeeperThanEightLevelsMoveIntoRrMoved) {
  auto root = Folder("");
  AddFile(*root, "Trelvan_Mirovex_Autorun.exe", 1);
  AddFolder(*root, "rr moved");  // the author's own, which keeps its identifier RR_MOVED
  std::set<std::string> want = {"/Trelvan_Mirovex_Autorun.exe", "/rr moved"};
  ImageNode* folder = root.get();
  std::string path;
  // Makes a chain of 17 folders, at levels 2 to 18, one inside the other.
  for (int level = 2; level <= 18; ++level) {  // the root is level 1
    folder = &AddFolder(*folder, "level " + std::to_string(level));
    path += "/level " + std::to_string(level);
    want.insert(path);
  }
  AddFile(*folder, "deep.txt", 4, "deep");
  want.insert(path + "/deep.txt");
  Write(std::move(root));
  Reader r(sink.bytes);

  // The primary path table: every folder at level 8 or above.
  const uint8_t* pvd = r.Sector(16);
  const uint8_t* table = r.Sector(Le32(pvd + 140));
  std::vector<int> levels;
  for (uint32_t at = 0; at < Le32(pvd + 132); at += 8 + table[at] + table[at] % 2) {
    const uint16_t parent = Le16(table + at + 6);
    // Parents stand before their children in the table, so a parent's level is already known when
    // it is looked up. The root names itself as parent, so it is set to 1 without a lookup.
    levels.push_back(levels.empty() ? 1 : levels.at(parent - 1) + 1);
    EXPECT_LE(levels.back(), 8) << std::string(reinterpret_cast<const char*>(table + at + 8), table[at]);
  }
  EXPECT_EQ(levels.size(), 20u);  // the root, 18 folders, the relocation folder
  std::set<std::string> rootIds;
  for (const Record& rec : r.Directory(Le32(pvd + 156 + 2), Le32(pvd + 156 + 10), false)) rootIds.insert(rec.id);
  // The author's "rr moved" holds RR_MOVED, so the relocation folder is the one that gives way and
  // becomes RR_MOV_1.
  EXPECT_EQ(rootIds, (std::set<std::string>{"LEVEL_2", "RR_MOVED", "RR_MOV_1", "TRELVAN_.EXE;1"}));

  // Rock Ridge as a reader shows it: CL followed, RE left where it lies.
  std::set<std::string> names;
  int moved = 0;
  std::string deep;
  std::function<void(uint32_t, uint32_t, const std::string&)> walk = [&](uint32_t extent, uint32_t size,
                                                                         const std::string& path) {
    for (const Record& rec : r.Directory(extent, size, false)) {
      // A moved folder is reached through its CL entry at its old place; walking it here as well
      // would list it twice.
      if (rec.re) {
        ++moved;
        continue;
      }
      names.insert(path + "/" + rec.name);
      uint32_t at = rec.extent, bytes = rec.size;
      if (rec.cl != 0) {
        EXPECT_EQ(rec.flags & 2, 0) << "the place of a moved folder is a file";
        // CL gives only a sector, no length. The folder's first sector is therefore read with its
        // own entries kept: self[0] is "." with the true length, self[1] is ".." with the PL
        // entry.
        const std::vector<Record> self = r.Directory(rec.cl, kSectorBytes, false, true);
        ASSERT_GE(self.size(), 2u);
        EXPECT_EQ(self[1].pl, extent) << "PL leads back to the folder it was moved from";
        at = rec.cl;
        bytes = self[0].size;
      } else if (!(rec.flags & 2)) {
        if (rec.name == "deep.txt") deep.assign(reinterpret_cast<const char*>(r.Sector(rec.extent)), rec.size);
        continue;
      }
      walk(at, bytes, path + "/" + rec.name);
    }
  };
  walk(Le32(pvd + 156 + 2), Le32(pvd + 156 + 10), "");
  // The relocation folder is at level 2, so the moved level 9 lands at 3 and level 14 at 8. Level
  // 15 would be at 9 and moves again; from there level 18 ends at 6.
  EXPECT_EQ(moved, 2);  // level 9, and level 15 (level 9 again below the first)
  EXPECT_EQ(deep, "deep");
  std::set<std::string> rockRidge = want;
  // The relocation folder still shows under its Rock Ridge name, and looks empty because what lies
  // in it is marked RE.
  rockRidge.insert("/.rr_moved");
  EXPECT_EQ(names, rockRidge);

  const uint8_t* svd = r.Sector(17);
  std::map<std::string, Record> joliet;
  Walk(r, Le32(svd + 156 + 2), Le32(svd + 156 + 10), true, "", joliet);
  std::set<std::string> jolietNames;
  for (const auto& j : joliet) jolietNames.insert(j.first);
  // The Joliet tree has no relocation folder and holds the whole chain where the author put it.
  EXPECT_EQ(jolietNames, want);
}

TEST_F(WrittenImage, ManyFilesFillSeveralDirectorySectors) {
  auto root = Folder("");
  // These names all shorten to TRAILER_.AVI;1, so the primary tree has to number 299 of them.
  for (int i = 0; i < 300; ++i) AddFile(*root, "Trailer number " + std::to_string(i) + ".avi", 1, "x");
  Write(std::move(root));
  Reader r(sink.bytes);
  for (int joliet = 0; joliet < 2; ++joliet) {
    const uint8_t* root = r.Sector(16 + joliet) + 156;
    // More than four sectors, so the records are also checked where one sector ends and the next
    // begins.
    EXPECT_GT(Le32(root + 10), 4 * kSectorBytes);
    std::map<std::string, Record> seen;
    Walk(r, Le32(root + 2), Le32(root + 10), joliet, "", seen);
    EXPECT_EQ(seen.size(), 300u);
    EXPECT_EQ(seen.count("/Trailer number 299.avi"), 1u);
  }
  // 300 names in one folder of 8.3 names: each one of its own.
  std::set<std::string> ids;
  for (const Record& rec : r.Directory(Le32(r.Sector(16) + 156 + 2), Le32(r.Sector(16) + 156 + 10), false))
    ids.insert(rec.id);
  EXPECT_EQ(ids.size(), 300u);
}

TEST_F(WrittenImage, FilesOf4GiBAndMoreTakeSeveralExtents) {
  // One extent at its limit and 4097 bytes more. A record's length field has 32 bits, so a file of
  // 4 GiB cannot be described by one record.
  const uint64_t big = kMaxExtentBytes + 4096 + 1;
  auto root = Folder("");
  AddFile(*root, "a.txt", 3, "abc");
  AddFile(*root, "movie.avi", big, "zeros:");
  AddFile(*root, "z.txt", 3, "xyz");
  // The metadata and the first file only: the movie's zeros are counted, not kept.
  Write(std::move(root), 64 * kSectorBytes);
  EXPECT_EQ(sink.total, image->Bytes());
  Reader r(sink.bytes);
  for (int joliet = 0; joliet < 2; ++joliet) {
    const uint8_t* root = r.Sector(16 + joliet) + 156;
    std::vector<Record> records = r.Directory(Le32(root + 2), Le32(root + 10), joliet);
    // a.txt, two records for the movie, and z.txt.
    ASSERT_EQ(records.size(), 4u);
    const Record& first = records[1];
    const Record& last = records[2];
    EXPECT_EQ(first.id, last.id);
    EXPECT_EQ(first.flags, 0x80);  // more extents follow
    EXPECT_EQ(last.flags, 0x00);
    EXPECT_EQ(first.size, kMaxExtentBytes);
    EXPECT_EQ(last.size, big - kMaxExtentBytes);
    // The second extent starts where the first one ends, with no gap; this needs an extent limit
    // that is a whole number of sectors.
    EXPECT_EQ(last.extent, first.extent + kMaxExtentBytes / kSectorBytes);
    EXPECT_EQ(records[3].extent, last.extent + 3);  // 4097 bytes: 3 sectors
  }
}

TEST_F(WrittenImage, AFileThatChangesSizeStopsTheImage) {
  // One byte is the smallest change. 4999, 5000 and 5001 bytes all take three sectors, so
  // comparing sectors would miss it; the writer has to count bytes.
  struct Case {
    int64_t change;
    const char* words;
  } cases[] = {{-1, "became shorter"}, {+1, "grew"}};
  for (const Case& c : cases) {
    auto root = Folder("");
    AddFile(*root, "movie.avi", 5000, "movie");
    // Files and sink are made anew for each case, so the change set for one does not reach the
    // next.
    MemoryFiles changing;
    changing.sizeChange["movie"] = c.change;
    IsoImage img(std::move(root), ImageOptions{});
    MemorySink out;
    std::string error;
    EXPECT_FALSE(img.Write(out, changing, error));
    EXPECT_NE(error.find(c.words), std::string::npos) << error;
  }
}

}  // namespace
