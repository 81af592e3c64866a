// Windows metafiles and enhanced metafiles. The platform plays the records;
// here the headers and the record chain are checked so that the player never
// walks past the data, and the nominal size is worked out at 96 dpi.
#include <algorithm>
#include <cstdlib>

#include "pictures/PictureCodecs.h"
#include "vcl/Application.h"

namespace pictures {

namespace {

constexpr int kDpi = 96;
// No screen is wider; a larger nominal size would only make the platform
// allocate for it.
constexpr int64_t kMaxNominal = 32767;

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr size_t kPlaceableSize = 22;
constexpr size_t kMetaHeaderSize = 18;
constexpr uint16_t META_EOF = 0x0000;
constexpr uint16_t META_SETWINDOWEXT = 0x020C;
// Without a placeable header or a window extent the picture gets a square
// inch.
constexpr int kDefaultWmfSize = kDpi;

constexpr uint32_t EMR_HEADER = 1;
constexpr uint32_t EMR_EOF = 14;
constexpr uint32_t kEmfSignature = 0x464D4520u;  // " EMF"
constexpr size_t kEmfHeaderMin = 88;

// A positive span never rounds away to nothing.
int64_t Rounded(int64_t num, int64_t den) { return std::max<int64_t>(1, (num + den / 2) / den); }

}  // namespace

vcl::TPicture DecodeWmf(const uint8_t* data, size_t size) {
  const vcl::Exception invalid("Metafile is not valid");
  int64_t width = 0, height = 0;
  size_t start = 0;
  if (size >= 4 && Le32(data) == kPlaceableKey) {
    if (size < kPlaceableSize) throw invalid;
    uint16_t sum = 0;
    for (size_t i = 0; i < 20; i += 2) sum ^= Le16(data + i);
    if (sum != Le16(data + 20)) throw invalid;
    const int64_t left = Le16s(data + 6), top = Le16s(data + 8);
    const int64_t right = Le16s(data + 10), bottom = Le16s(data + 12);
    const int64_t inch = Le16(data + 14);
    if (inch == 0 || right <= left || bottom <= top) throw invalid;
    width = Rounded((right - left) * kDpi, inch);
    height = Rounded((bottom - top) * kDpi, inch);
    start = kPlaceableSize;
  }
  const uint8_t* body = data + start;
  const size_t available = size - start;
  if (available < kMetaHeaderSize) throw invalid;
  const uint16_t type = Le16(body), headerWords = Le16(body + 2), version = Le16(body + 4);
  if ((type != 1 && type != 2) || headerWords != kMetaHeaderSize / 2 ||
      (version != 0x0100 && version != 0x0300))
    throw invalid;
  const uint64_t totalBytes = 2ull * Le32(body + 6);
  if (totalBytes < kMetaHeaderSize || totalBytes > available) throw invalid;

  bool sawEof = false;
  int64_t extX = 0, extY = 0;
  size_t pos = kMetaHeaderSize;
  while (pos + 6 <= totalBytes) {
    const uint64_t words = Le32(body + pos);
    const uint16_t function = Le16(body + pos + 4);
    if (words < 3 || pos + 2 * words > totalBytes) throw invalid;
    if (function == META_SETWINDOWEXT && words >= 5) {
      extY = Le16s(body + pos + 6);
      extX = Le16s(body + pos + 8);
    }
    pos += static_cast<size_t>(2 * words);
    if (function == META_EOF) {
      sawEof = true;
      break;
    }
  }
  if (!sawEof) throw invalid;

  if (!start) {
    // Logical units of an extent are taken as pixels; a flipped axis still
    // spans the same number of them.
    width = extX ? std::llabs(extX) : kDefaultWmfSize;
    height = extY ? std::llabs(extY) : kDefaultWmfSize;
  }
  if (width <= 0 || height <= 0 || width > kMaxNominal || height > kMaxNominal) throw invalid;

  vcl::TPicture pic;
  pic.Kind = vcl::PictureKind::Metafile;
  pic.Width = static_cast<int>(width);
  pic.Height = static_cast<int>(height);
  pic.Metafile.assign(body, body + totalBytes);
  return pic;
}

vcl::TPicture DecodeEmf(const uint8_t* data, size_t size) {
  const vcl::Exception invalid("Metafile is not valid");
  if (size < kEmfHeaderMin) throw invalid;
  const uint32_t headerSize = Le32(data + 4);
  if (Le32(data) != EMR_HEADER || Le32(data + 40) != kEmfSignature || headerSize < kEmfHeaderMin ||
      headerSize % 4)
    throw invalid;
  const uint32_t totalBytes = Le32(data + 48);
  if (totalBytes > size || totalBytes < headerSize) throw invalid;

  bool sawEof = false;
  size_t pos = 0;
  while (pos + 8 <= totalBytes) {
    const uint32_t type = Le32(data + pos), recordSize = Le32(data + pos + 4);
    if (recordSize < 8 || recordSize % 4 || recordSize > totalBytes - pos) throw invalid;
    pos += recordSize;
    if (type == EMR_EOF) {
      sawEof = true;
      break;
    }
  }
  if (!sawEof) throw invalid;

  // The frame is in hundredths of a millimetre, 2540 to the inch.
  const int64_t left = Le32s(data + 24), top = Le32s(data + 28);
  const int64_t right = Le32s(data + 32), bottom = Le32s(data + 36);
  if (right <= left || bottom <= top) throw invalid;
  const int64_t width = Rounded((right - left) * kDpi, 2540);
  const int64_t height = Rounded((bottom - top) * kDpi, 2540);
  if (width <= 0 || height <= 0 || width > kMaxNominal || height > kMaxNominal) throw invalid;

  vcl::TPicture pic;
  pic.Kind = vcl::PictureKind::EnhMetafile;
  pic.Width = static_cast<int>(width);
  pic.Height = static_cast<int>(height);
  pic.Metafile.assign(data, data + totalBytes);
  return pic;
}

}  // namespace pictures
