// JPEG pictures through libjpeg. An error inside libjpeg comes back as
// "JPEG error #<message code>"; warnings (a file cut short inside the scan,
// corrupt data) are left to libjpeg, which completes the image as it can.
// The bytes come a piece at a time, from a file or from memory alike: a
// banner of hundreds of megabytes is decoded without ever being held whole.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <jerror.h>

#include "pictures/PictureCodecs.h"
#include "platform/Platform.h"
#include "vcl/Application.h"

namespace pictures {

namespace {

// libjpeg's own working memory (the coefficients of a progressive image are
// kept for the whole image, whatever the output scale).
constexpr long kMaxLibjpegMemory = 512L * 1024 * 1024;
// A real progressive file has about ten scans; thousands of tiny ones would
// each run over the whole image.
constexpr int kMaxScans = 1000;

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// The launcher writes no trace output.
void OutputMessage(j_common_ptr) {}

void LimitScans(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  const auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxScans) ERREXIT4(cinfo, JERR_BAD_PROGRESSION, 0, 0, 0, 0);
}

constexpr size_t kSourceBuffer = 64 * 1024;

// libjpeg's source manager over a reader, as its own stdio source works: the
// end of the data becomes an end-of-image marker (with libjpeg's warning),
// and no data at all is an empty input.
struct ReaderSource {
  jpeg_source_mgr pub;
  platform::IFileReader* reader;
  JOCTET* buffer;
  bool started;
  bool readFailed;
  int readError;
};

void InitSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr cinfo) {
  auto* src = reinterpret_cast<ReaderSource*>(cinfo->src);
  size_t got = 0;
  if (!src->reader->Read(src->buffer, kSourceBuffer, got, src->readError)) {
    src->readFailed = true;
    ERREXIT(cinfo, JERR_FILE_READ);
  }
  if (got == 0) {
    if (!src->started) ERREXIT(cinfo, JERR_INPUT_EMPTY);
    WARNMS(cinfo, JWRN_JPEG_EOF);
    static const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};
    src->pub.next_input_byte = kEndOfImage;
    src->pub.bytes_in_buffer = 2;
    return TRUE;
  }
  src->started = true;
  src->pub.next_input_byte = src->buffer;
  src->pub.bytes_in_buffer = got;
  return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* src = cinfo->src;
  while (count > static_cast<long>(src->bytes_in_buffer)) {
    count -= static_cast<long>(src->bytes_in_buffer);
    FillInputBuffer(cinfo);
  }
  src->next_input_byte += count;
  src->bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

struct DestroyOnExit {
  jpeg_decompress_struct* cinfo;
  ~DestroyOnExit() { jpeg_destroy_decompress(cinfo); }
};

// The smallest of libjpeg's scales M/8 whose output still covers the box,
// so a large picture is never decoded at more pixels than it is drawn at.
void ChooseScale(jpeg_decompress_struct& cinfo, SizeHint hint) {
  if (hint.maxWidth <= 0 || hint.maxHeight <= 0) return;
  for (unsigned m = 1; m <= 8; ++m) {
    const uint64_t w = (static_cast<uint64_t>(cinfo.image_width) * m + 7) / 8;
    const uint64_t h = (static_cast<uint64_t>(cinfo.image_height) * m + 7) / 8;
    if (w >= static_cast<uint64_t>(hint.maxWidth) && h >= static_cast<uint64_t>(hint.maxHeight)) {
      cinfo.scale_num = m;
      cinfo.scale_denom = 8;
      return;
    }
  }
}

void ChooseColours(jpeg_decompress_struct& cinfo) {
  switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE: cinfo.out_color_space = JCS_GRAYSCALE; break;
    case JCS_CMYK:
    case JCS_YCCK: cinfo.out_color_space = JCS_CMYK; break;
    default: cinfo.out_color_space = JCS_RGB; break;
  }
}

void PackRow(const jpeg_decompress_struct& cinfo, const JSAMPLE* in, uint32_t* out) {
  const JDIMENSION width = cinfo.output_width;
  switch (cinfo.out_color_space) {
    case JCS_GRAYSCALE:
      for (JDIMENSION x = 0; x < width; ++x) out[x] = 0xFF000000u | (in[x] * 0x010101u);
      break;
    case JCS_CMYK: {
      // Adobe's writers store the inks inverted (255 = no ink), and so does
      // libjpeg when it writes the Adobe marker.
      const bool inverted = cinfo.saw_Adobe_marker;
      for (JDIMENSION x = 0; x < width; ++x) {
        const JSAMPLE* p = in + x * 4;
        uint32_t c = p[0], m = p[1], y = p[2], k = p[3];
        if (!inverted) {
          c = 255 - c;
          m = 255 - m;
          y = 255 - y;
          k = 255 - k;
        }
        out[x] = 0xFF000000u | (((c * k + 127) / 255) << 16) | (((m * k + 127) / 255) << 8) |
                 ((y * k + 127) / 255);
      }
      break;
    }
    default:
      for (JDIMENSION x = 0; x < width; ++x) {
        const JSAMPLE* p = in + x * 3;
        out[x] = 0xFF000000u | (p[0] << 16) | (p[1] << 8) | p[2];
      }
      break;
  }
}

// What the libjpeg steps work on; it lives in DecodeJpeg's frame, not in
// the frame that calls setjmp.
struct Decoding {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  jpeg_progress_mgr progress;
  ReaderSource source;
  JSAMPARRAY row;
};

// The libjpeg steps; false when libjpeg gave up (the jump lands here). This
// frame keeps no object of its own that changes after setjmp: everything
// lives in d and pic, so nothing is indeterminate after the jump. Only C
// frames lie between libjpeg's error exit and here, so the jump skips no
// destructor.
bool DecodeInto(Decoding& d, SizeHint hint, vcl::TPicture& pic) {
  if (setjmp(d.err.jump)) return false;

  jpeg_create_decompress(&d.cinfo);
  d.cinfo.mem->max_memory_to_use = kMaxLibjpegMemory;
  d.cinfo.progress = &d.progress;
  d.source.buffer = static_cast<JOCTET*>(
      (*d.cinfo.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&d.cinfo), JPOOL_PERMANENT, kSourceBuffer));
  d.source.pub.init_source = InitSource;
  d.source.pub.fill_input_buffer = FillInputBuffer;
  d.source.pub.skip_input_data = SkipInputData;
  d.source.pub.resync_to_restart = jpeg_resync_to_restart;
  d.source.pub.term_source = TermSource;
  d.cinfo.src = &d.source.pub;
  jpeg_read_header(&d.cinfo, TRUE);
  ChooseScale(d.cinfo, hint);
  ChooseColours(d.cinfo);
  jpeg_calc_output_dimensions(&d.cinfo);
  if (static_cast<uint64_t>(d.cinfo.output_width) * d.cinfo.output_height > kMaxPixels)
    ERREXIT1(&d.cinfo, JERR_IMAGE_TOO_BIG, static_cast<unsigned>(d.cinfo.output_width));

  pic.Kind = vcl::PictureKind::Jpeg;
  pic.Width = static_cast<int>(d.cinfo.output_width);
  pic.Height = static_cast<int>(d.cinfo.output_height);
  pic.Pixels.resize(static_cast<size_t>(pic.Width) * pic.Height);
  jpeg_start_decompress(&d.cinfo);
  d.row = (*d.cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.cinfo), JPOOL_IMAGE,
                                       d.cinfo.output_width * d.cinfo.output_components, 1);
  while (d.cinfo.output_scanline < d.cinfo.output_height) {
    const JDIMENSION y = d.cinfo.output_scanline;
    if (jpeg_read_scanlines(&d.cinfo, d.row, 1) != 1) break;
    PackRow(d.cinfo, d.row[0], &pic.Pixels[static_cast<size_t>(y) * pic.Width]);
  }
  jpeg_finish_decompress(&d.cinfo);
  return true;
}

}  // namespace

vcl::TPicture DecodeJpeg(platform::IFileReader& reader, SizeHint hint, const std::string& path) {
  Decoding d;
  std::memset(&d, 0, sizeof d);
  d.cinfo.err = jpeg_std_error(&d.err.pub);
  d.err.pub.error_exit = ErrorExit;
  d.err.pub.output_message = OutputMessage;
  d.progress.progress_monitor = LimitScans;
  d.source.reader = &reader;
  DestroyOnExit guard{&d.cinfo};
  vcl::TPicture pic;
  if (!DecodeInto(d, hint, pic)) {
    // A file that stops reading halfway is as unreadable as one that never opened.
    if (d.source.readFailed) throw CannotOpenFile(path, d.source.readError);
    throw vcl::Exception("JPEG error #" + std::to_string(d.err.pub.msg_code));
  }
  return pic;
}

vcl::TPicture DecodeJpeg(const uint8_t* data, size_t size, SizeHint hint) {
  platform::MemoryReader reader(data, size);
  return DecodeJpeg(reader, hint, std::string());
}

}  // namespace pictures
