// An ISO 9660 image of a tree of files, written in one pass from front to
// back, the files' bytes streamed from the host a piece at a time:
//  [X] ECMA-119 primary volume with level 1 names (8.3 of d-characters,
//      made unique with "_N"), for readers that know nothing else
//  [X] Joliet supplementary volume (UCS-2 level 3): the names Windows shows,
//      up to 103 characters, any language of the Basic Multilingual Plane
//  [X] Rock Ridge (RRIP 1.10 over SUSP: SP, ER, PX, TF, NM, CE, CL, PL, RE)
//      on the primary tree: the names and modes Linux and macOS show; a
//      name too long for its record continues in an area right after its
//      directory, where a reader that streams the image meets it in order
//  [X] folders deeper than 8 levels moved into RR_MOVED in the primary tree
//      (Rock Ridge shows them where they were; Joliet keeps them in place)
//  [X] path tables (L and M) for both volumes, both-endian fields
//  [X] files of 4 GiB and more as several extents (level 3)
//  [ ] no El Torito boot record, no hard links, no sparse output
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace authoring::image {

constexpr uint32_t kSectorBytes = 2048;
// What a Joliet name holds, in UCS-2 characters, as mkisofs' -joliet-long
// writes it (the Joliet specification says 64; Windows reads 110).
constexpr size_t kJolietNameChars = 103;
// What a Joliet volume name holds, in characters.
constexpr size_t kJolietLabelChars = 16;
// The largest extent of one file section, a whole number of sectors below 4 GiB.
constexpr uint64_t kMaxExtentBytes = 0xFFFFF800u;

// One file or folder of the image. Names are UTF-8.
struct ImageNode {
  std::string name;
  bool folder = false;
  uint64_t size = 0;
  int64_t modified = 0;  // seconds since 1970 UTC
  unsigned mode = 0;     // POSIX permission bits for Rock Ridge
  std::string source;    // where a file's bytes come from (a host path)
  std::vector<std::unique_ptr<ImageNode>> children;

  // Filled by the layout.
  std::string isoName;         // "NAME.EXT;1", "FOLDER"
  std::u16string jolietName;
  uint32_t extent = 0;         // a file's data, or a folder's ISO 9660 directory
  uint32_t jolietExtent = 0;   // a folder's Joliet directory
  uint32_t isoBytes = 0, jolietBytes = 0;  // a folder's directory sizes
  uint16_t isoNumber = 0, jolietNumber = 0;  // in the path tables
  const ImageNode* parent = nullptr;           // none for the root
  // The primary tree, which differs where folders are moved for depth.
  bool relocated = false;          // moved into the relocation folder
  std::string movedName;           // its identifier there
  const ImageNode* isoParent = nullptr;
  std::vector<const ImageNode*> isoEntries;  // a folder's records after "." and "..", in ISO order
  uint32_t ceSectors = 0;                    // the folder's continuation area, right after its directory
};

// The deepest level a folder of the primary tree may have (the root is level 1).
constexpr int kMaxIsoLevel = 8;

struct ImageOptions {
  std::string volumeId;        // d-characters, at most 32 (VolumeId())
  std::u16string jolietLabel;  // at most 16 characters
  int64_t created = 0;         // seconds since 1970 UTC
  std::string application = "TRELVAN-DISC";
};

// Name rules, each the rule of one volume.
// The level 1 identifier of a name before it is made unique: upper case,
// A-Z 0-9 _ only, 8 characters and 3 of extension; a file's ends in ";1".
std::string IsoIdentifier(const std::string& name, bool folder);
// Makes a folder's identifiers unique: each one that is already unique stays,
// and each repeat gets the first free name part that ends in "_N" (README_1.TXT),
// in time linear in the number of names.
void MakeIdentifiersUnique(std::vector<std::string>& identifiers, const std::vector<bool>& folders);
// UTF-8 as UCS-2; false for malformed UTF-8 and characters beyond U+FFFF.
bool Ucs2FromUtf8(const std::string& text, std::u16string& out);
// Why Joliet cannot hold a name as it is ("" when it can): a character it
// forbids or lacks, or more than kJolietNameChars.
std::string JolietProblem(const std::string& name);
// A label as an ISO 9660 volume identifier: upper case, A-Z 0-9 and "_"
// (anything else becomes "_", runs of them one), at most 32, "DISC" when
// nothing is left.
std::string VolumeId(const std::string& label);
// The image's time from SOURCE_DATE_EPOCH (decimal seconds since 1970), so
// that one folder gives the same image twice; false when it is no such number.
bool SourceDateEpoch(const std::string& value, int64_t& time);
// ECMA-119 order of identifiers: name part, then extension, each padded with blanks.
bool IsoIdentifierLess(const std::string& a, const std::string& b);

// A receiver of the image's bytes, in order.
class ImageSink {
 public:
  virtual ~ImageSink() = default;
  virtual bool Write(const uint8_t* data, size_t size, std::string& error) = 0;
};

// Opens a file of the tree for reading; reads a piece into buffer.
class ImageFileSource {
 public:
  virtual ~ImageFileSource() = default;
  virtual bool Open(const ImageNode& file, std::string& error) = 0;
  virtual bool Read(uint8_t* buffer, size_t size, size_t& got, std::string& error) = 0;
  virtual void Close() = 0;
};

class IsoImage {
 public:
  // Lays the tree out; every name must have passed JolietProblem().
  IsoImage(std::unique_ptr<ImageNode> root, ImageOptions options);
  ~IsoImage();
  uint32_t Sectors() const { return sectors_; }
  uint64_t Bytes() const { return uint64_t(sectors_) * kSectorBytes; }
  const ImageNode& Root() const { return *root_; }
  // Writes the whole image; false with a message when a file cannot be read
  // or is not the size it had when the tree was made.
  bool Write(ImageSink& sink, ImageFileSource& files, std::string& error);

 private:
  struct Writer;
  void Layout();
  // A folder's directory records after the layout ("." and ".." first), and
  // the continuation area of its long Rock Ridge names.
  void IsoDirectory(const ImageNode& f, std::vector<std::vector<uint8_t>>& records, std::vector<uint8_t>& area) const;
  void JolietDirectory(const ImageNode& f, std::vector<std::vector<uint8_t>>& records) const;
  // A folder's identifier in the path table: where it lies in the primary tree.
  const std::string& IsoPathName(const ImageNode& f) const;
  std::unique_ptr<ImageNode> root_;
  ImageOptions options_;
  std::unique_ptr<ImageNode> moved_;  // the relocation folder, when a folder is too deep
  std::vector<ImageNode*> isoFolders_, jolietFolders_;  // path table order
  uint32_t isoTableBytes_ = 0, jolietTableBytes_ = 0;
  uint32_t isoTableL_ = 0, isoTableM_ = 0, jolietTableL_ = 0, jolietTableM_ = 0;
  uint32_t dataStart_ = 0, sectors_ = 0;
};

}  // namespace authoring::image
