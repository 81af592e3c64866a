// PENDING: replaced by the picture decoders.
#include "pictures/PictureLoader.h"
#include "vcl/Application.h"
namespace pictures {
vcl::TPicture LoadPictureFile(const std::string&, SizeHint) { throw vcl::Exception("pending"); }
vcl::TPicture DecodeBitmap(const uint8_t*, size_t, SizeHint) { throw vcl::Exception("pending"); }
vcl::TPicture DecodeIcon(const uint8_t*, size_t) { throw vcl::Exception("pending"); }
vcl::TPicture DecodeWmf(const uint8_t*, size_t) { throw vcl::Exception("pending"); }
vcl::TPicture DecodeEmf(const uint8_t*, size_t) { throw vcl::Exception("pending"); }
vcl::TPicture DecodeJpeg(const uint8_t*, size_t, SizeHint) { throw vcl::Exception("pending"); }
}
