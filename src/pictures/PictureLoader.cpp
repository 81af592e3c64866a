// Picture files by extension: the name decides the decoder before the file
// is opened, as the image components of the class library do.
#include "pictures/PictureLoader.h"

#include <memory>

#include "base/LetterCase.h"
#include "platform/DisplayScale.h"
#include "platform/LauncherContext.h"
#include "platform/Platform.h"
#include "vcl/Application.h"

namespace pictures {

namespace {

// Cuts the folders off first, so a dot in a folder name is no extension: "a.b\pic" gives "",
// "a.b\pic.old.BMP" gives "BMP".
std::string ExtensionOf(const std::string& path) {
  const size_t nameStart = path.find_last_of("\\/");
  const std::string name = nameStart == std::string::npos ? path : path.substr(nameStart + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

}  // namespace

vcl::Exception CannotOpenFile(const std::string& path, int errorCode) {
  return vcl::Exception("Cannot open file \"" + path + "\". ", vcl::SystemErrorText(errorCode));
}

SizeHint ShownBox(int width, int height) {
  const platform::DisplayScale scale(platform::Sys().host->PixelsPerInch());
  return SizeHint{scale.ToDevice(width), scale.ToDevice(height)};
}

void LoadImageFile(vcl::TImage& image, const std::string& path) {
  // A hint left at 0 x 0 asks for the natural size, which an unstretched image needs.
  SizeHint hint;
  if (image.Stretch) hint = ShownBox(image.Width(), image.Height());
  auto& fs = *platform::Sys().fs;
  // A load that throws does so before either setter runs, so the image keeps its previous picture
  // and path together.
  image.SetPicture(LoadThroughCache(fs, path, hint, LoadPictureFile));
  image.SetPictureFile(platform::FullPath(fs, path));
}

vcl::PicturePtr LoadThroughCache(platform::IFileSystem& fs, const std::string& path, SizeHint hint,
                                 PictureFileLoader loader) {
  if (PictureCache* cache = platform::CurrentContext().pictures) return cache->Load(fs, path, hint, loader);
  return std::make_shared<const vcl::TPicture>(loader(fs, path, hint));
}


std::string ReadPictureFile(platform::IFileSystem& fs, const std::string& path) {
  std::string bytes;
  int code = 0;
  if (!fs.ReadWholeFile(path, bytes, code)) throw CannotOpenFile(path, code);
  return bytes;
}

// The reader stays owned here until decoding ends; path goes along because a read can still fail
// halfway and must name the file.
vcl::TPicture LoadJpegFile(platform::IFileSystem& fs, const std::string& path, SizeHint hint) {
  int code = 0;
  const std::unique_ptr<platform::IFileReader> reader = fs.OpenFile(path, code);
  if (!reader) throw CannotOpenFile(path, code);
  return DecodeJpeg(*reader, hint, path);
}

vcl::TPicture LoadBitmapFile(platform::IFileSystem& fs, const std::string& path, SizeHint hint) {
  const std::string data = ReadPictureFile(fs, path);
  return DecodeBitmap(reinterpret_cast<const uint8_t*>(data.data()), data.size(), hint);
}

vcl::TPicture LoadPictureFile(platform::IFileSystem& fs, const std::string& path, SizeHint hint) {
  const std::string written = ExtensionOf(path);
  // Only the comparison uses lower case. The message shows the extension as written: "a.PNG" gives
  // "(.PNG)", and a name without a dot gives "(.)".
  const std::string ext = base::LowerCase(written);
  if (ext != "bmp" && ext != "ico" && ext != "wmf" && ext != "emf" && ext != "jpg" && ext != "jpeg")
    throw vcl::Exception("Unknown picture file extension (." + written + ")");

  // Must come before the whole-file read below, which would hold the JPEG in memory. The other
  // kinds decode from complete bytes.
  if (ext == "jpg" || ext == "jpeg") return LoadJpegFile(fs, path, hint);
  const std::string bytes = ReadPictureFile(fs, path);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t size = bytes.size();
  if (ext == "bmp") return DecodeBitmap(data, size, hint);
  // Icons and metafiles take no hint, so their result does not depend on the box.
  if (ext == "ico") return DecodeIcon(data, size);
  if (ext == "wmf") return DecodeWmf(data, size);
  // Only emf can reach this line, because of the check at the top. An extension added there
  // without a branch of its own would end up in this decoder.
  return DecodeEmf(data, size);
}

}  // namespace pictures
