// Loading a picture file by its extension, as the image components do.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

namespace vcl { class Exception; }

namespace pictures {

// Longest sides a caller will ever draw the picture at; 0 = natural size.
// Decoders may reduce a larger picture (JPEG DCT scaling, area averaging for
// bitmaps) to the smallest size not below this box, keeping its proportions.
struct SizeHint {
  int maxWidth = 0;
  int maxHeight = 0;
};

// The box on the screen of a picture shown in width x height design pixels:
// the design's box at the window's density (IWindowHost::PixelsPerInch).
SizeHint ShownBox(int width, int height);

// Reads the file through fs and decodes it by its extension (without letter
// case): bmp, ico, wmf, emf, jpg, jpeg. Throws vcl::Exception with "Unknown
// picture file extension (.%s)", the decoder's message, or the file-open
// error.
vcl::TPicture LoadPictureFile(platform::IFileSystem& fs, const std::string& path, SizeHint hint = {});

// LoadPictureFile into an image through the running launcher's file system,
// as the class library's image LoadFromFile does: a stretched image asks for
// no more than its box. Through the context's picture cache when it has one.
// The image keeps the file's full path (PictureFile), so that it can be
// decoded again after the working folder has moved.
void LoadImageFile(vcl::TImage& image, const std::string& path);

using PictureFileLoader = vcl::TPicture (*)(platform::IFileSystem& fs, const std::string& path, SizeHint hint);

// loader(fs, path, hint), through the running launcher's picture cache when
// its context has one.
vcl::PicturePtr LoadThroughCache(platform::IFileSystem& fs, const std::string& path, SizeHint hint,
                                 PictureFileLoader loader);

// Decoded pictures kept for the next start of a launcher on the same disc
// (the editor's picture starts one at every keystroke, and a large banner
// takes longer to decode than a keystroke may take). An entry holds while
// the file's stamp (its path, size and modification time) is the same; a
// file system that gives no stamp is never cached.
// Load is virtual, and defined in a file of its own, so that a program that
// never makes a cache (the launcher) carries none of its code.
class PictureCache {
 public:
  virtual ~PictureCache() = default;
  // The cache's own picture, shared, never copied: a large banner's pixels
  // take longer to copy than a keystroke may take.
  virtual vcl::PicturePtr Load(platform::IFileSystem& fs, const std::string& path, SizeHint hint,
                               PictureFileLoader loader = LoadPictureFile);
  size_t Decodes() const { return decodes_; }

 private:
  struct Entry {
    platform::FileStamp stamp;
    SizeHint hint;
    PictureFileLoader loader;
    vcl::PicturePtr picture;
  };
  std::vector<Entry> entries_;
  size_t decodes_ = 0;
};

// The bytes of a picture file; throws vcl::Exception with the file-open
// error ("Cannot open file ...") when it cannot be read.
std::string ReadPictureFile(platform::IFileSystem& fs, const std::string& path);

// The file-open error of path with the system's error number.
vcl::Exception CannotOpenFile(const std::string& path, int errorCode);

// A JPEG file decoded as it is read, never held whole; the file-open error
// when it cannot be opened or stops reading halfway.
vcl::TPicture LoadJpegFile(platform::IFileSystem& fs, const std::string& path, SizeHint hint = {});

// The file's bytes decoded as a bitmap, whatever its extension.
vcl::TPicture LoadBitmapFile(platform::IFileSystem& fs, const std::string& path, SizeHint hint = {});

// Decoders over bytes in memory; each throws vcl::Exception with its message.
vcl::TPicture DecodeBitmap(const uint8_t* data, size_t size, SizeHint hint = {});
vcl::TPicture DecodeIcon(const uint8_t* data, size_t size);
vcl::TPicture DecodeWmf(const uint8_t* data, size_t size);
vcl::TPicture DecodeEmf(const uint8_t* data, size_t size);
vcl::TPicture DecodeJpeg(const uint8_t* data, size_t size, SizeHint hint = {});
// path names the file in the file-open error of a failed read.
vcl::TPicture DecodeJpeg(platform::IFileReader& reader, SizeHint hint, const std::string& path);

// A picture's size in pixels as its file gives it, for telling a disc author
// about a picture without decoding it.
struct PixelSize {
  int width = 0;
  int height = 0;
};

// From the headers alone, the file read from its start and never held whole:
// a JPEG up to its first frame header (any coding process: baseline,
// progressive, ...), a bitmap up to its info header. False when the header
// ends early or gives no positive size.
bool ReadJpegSize(platform::IFileReader& reader, PixelSize& size);
bool ReadBitmapSize(platform::IFileReader& reader, PixelSize& size);

// The size of the picture file at path, by its extension as LoadPictureFile
// takes it: JPEG and bitmap from their headers; an icon (the image the
// decoder chooses) and a metafile (its nominal size) through their decoders,
// which make no large raster. False when the file cannot be read, its kind is
// none of these, or its header gives no size.
bool ReadPictureSize(platform::IFileSystem& fs, const std::string& path, PixelSize& size);

}  // namespace pictures
