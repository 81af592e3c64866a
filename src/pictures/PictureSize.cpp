// A picture's size in pixels from its header alone, for tools that tell an
// author about a picture without decoding it: a JPEG is read up to its frame
// header, a bitmap up to its info header, whatever the file's length.
#include <algorithm>
#include <exception>
#include <memory>

#include "base/LetterCase.h"
#include "pictures/PictureCodecs.h"
#include "platform/Platform.h"

namespace pictures {

namespace {

// Bytes of a reader one at a time, through a small buffer.
class ByteStream {
 public:
  explicit ByteStream(platform::IFileReader& reader) : reader_(reader) {}
  bool Next(uint8_t& b) {
    if (pos_ == len_ && !Fill()) return false;
    b = buffer_[pos_++];
    return true;
  }
  bool Next16(uint32_t& v) {
    uint8_t hi = 0, lo = 0;
    if (!Next(hi) || !Next(lo)) return false;
    v = (static_cast<uint32_t>(hi) << 8) | lo;
    return true;
  }
  // Up to size bytes; fewer only at the end of the file.
  size_t Take(uint8_t* out, size_t size) {
    size_t n = 0;
    while (n < size && Next(out[n])) ++n;
    return n;
  }
  bool Skip(uint32_t count) {
    while (count > 0) {
      if (pos_ == len_ && !Fill()) return false;
      const size_t step = std::min<size_t>(count, len_ - pos_);
      pos_ += step;
      count -= static_cast<uint32_t>(step);
    }
    return true;
  }

 private:
  bool Fill() {
    int error = 0;
    size_t got = 0;
    if (!reader_.Read(buffer_, sizeof buffer_, got, error) || got == 0) return false;
    pos_ = 0;
    len_ = got;
    return true;
  }
  platform::IFileReader& reader_;
  uint8_t buffer_[4096];
  size_t pos_ = 0;
  size_t len_ = 0;
};

// Frame headers of every coding process (baseline, extended, progressive,
// lossless, arithmetic); 0xC4, 0xC8 and 0xCC are tables, not frames.
bool IsFrameMarker(uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

bool Positive(PixelSize& size, int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) return false;
  size.width = static_cast<int>(width);
  size.height = static_cast<int>(height);
  return true;
}

}  // namespace

bool ReadJpegSize(platform::IFileReader& reader, PixelSize& size) {
  ByteStream in(reader);
  uint8_t b0 = 0, b1 = 0;
  if (!in.Next(b0) || !in.Next(b1) || b0 != 0xFF || b1 != 0xD8) return false;
  for (;;) {
    // As libjpeg does: bytes before a marker are skipped, and so are the
    // fill bytes (0xFF) before its code.
    uint8_t b = 0;
    do {
      if (!in.Next(b)) return false;
    } while (b != 0xFF);
    do {
      if (!in.Next(b)) return false;
    } while (b == 0xFF);
    if (b == 0x00) continue;  // a stuffed byte, no marker
    if (b == 0x01 || (b >= 0xD0 && b <= 0xD7)) continue;  // markers without a segment
    // The image data or its end before any frame header: no size to give.
    if (b == 0xDA || b == 0xD9) return false;
    uint32_t length = 0;
    if (!in.Next16(length) || length < 2) return false;
    if (IsFrameMarker(b)) {
      uint8_t frame[5];
      if (length < 2 + 5 || in.Take(frame, 5) != 5) return false;
      return Positive(size, (frame[3] << 8) | frame[4], (frame[1] << 8) | frame[2]);
    }
    // APPn, comments, tables: stepped over without being kept.
    if (!in.Skip(length - 2)) return false;
  }
}

bool ReadBitmapSize(platform::IFileReader& reader, PixelSize& size) {
  ByteStream in(reader);
  uint8_t h[14 + 12];
  if (in.Take(h, sizeof h) != sizeof h || h[0] != 'B' || h[1] != 'M') return false;
  const uint8_t* info = h + 14;
  const uint32_t headerSize = Le32(info);
  if (headerSize == 12) return Positive(size, Le16(info + 4), Le16(info + 6));
  if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
    return false;
  // A negative height is a top-down bitmap of as many rows.
  const int64_t height = Le32s(info + 8);
  return Positive(size, Le32s(info + 4), height < 0 ? -height : height);
}

bool ReadPictureSize(platform::IFileSystem& fs, const std::string& path, PixelSize& size) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.find_last_of("\\/");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  const std::string ext = base::LowerCase(path.substr(dot + 1));
  int error = 0;
  if (ext == "jpg" || ext == "jpeg" || ext == "bmp") {
    const std::unique_ptr<platform::IFileReader> reader = fs.OpenFile(path, error);
    if (!reader) return false;
    return ext == "bmp" ? ReadBitmapSize(*reader, size) : ReadJpegSize(*reader, size);
  }
  if (ext != "ico" && ext != "wmf" && ext != "emf") return false;
  // Icons and metafiles are small, and their size lies beyond the first
  // header: the icon the decoder would choose, the metafile's records. Their
  // decoders make no raster for a metafile and a small one for an icon.
  std::string bytes;
  if (!fs.ReadWholeFile(path, bytes, error)) return false;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  try {
    const vcl::TPicture pic = ext == "ico"   ? DecodeIcon(data, bytes.size())
                              : ext == "wmf" ? DecodeWmf(data, bytes.size())
                                             : DecodeEmf(data, bytes.size());
    return Positive(size, pic.Width, pic.Height);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace pictures
