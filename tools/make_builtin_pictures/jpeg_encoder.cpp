// SPDX-License-Identifier: MIT
#include "jpeg_encoder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "runtime/picture/jpeg_error_trap.h"

namespace plakora::pictures {
namespace {

// Only trivially destructible locals live here, so longjmp skips no destructor.
bool EncodeRgbRows(const QImage& rgb, int quality, bool jfif, const unsigned char* app1,
                   unsigned app1Size, unsigned char** out, unsigned long* outSize,
                   JpegErrorTrap* trap) {
  // libjpeg reports errors through the trap, which longjmps back to this setjmp; that path
  // destroys the compressor and returns false, leaving any output buffer for the caller to free.
  jpeg_compress_struct cinfo{};
  cinfo.err = ArmJpegErrorTrap(*trap);
  if (setjmp(trap->jump) != 0) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  // libjpeg allocates and grows the output buffer itself and reports it through out and outSize;
  // EncodeJpeg frees it with std::free.
  jpeg_mem_dest(&cinfo, out, outSize);
  cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
  cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Defaults depend on in_color_space, so that field must be set first; quality and the JFIF flag
  // then override what the defaults chose.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.write_JFIF_header = jfif ? TRUE : FALSE;
  jpeg_start_compress(&cinfo, TRUE);
  // Markers must come after jpeg_start_compress and before the first scanline.
  if (app1Size > 0) {
    jpeg_write_marker(&cinfo, JPEG_APP0 + 1, app1, app1Size);
  }
  while (cinfo.next_scanline < cinfo.image_height) {
    // Format_RGB888 rows are packed three bytes per pixel, matching input_components; libjpeg only
    // reads the row, despite its non-const type.
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

Bytes EncodeJpeg(const QImage& image, const JpegOptions& options) {
  // An APP marker holds at most 65533 bytes of payload.
  if (options.app1.size() > 65533) {
    throw std::runtime_error("APP1 block too large for one marker");
  }
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  JpegErrorTrap trap{};
  const bool ok = EncodeRgbRows(rgb, options.quality, options.jfifHeader, options.app1.data(),
                                static_cast<unsigned>(options.app1.size()), &buffer, &size, &trap);
  Bytes encoded;
  if (ok) {
    encoded.assign(buffer, buffer + size);
  }
  // Freed on both paths, since libjpeg may have allocated a buffer before failing.
  std::free(buffer);
  if (!ok) {
    throw std::runtime_error(std::string("JPEG encoding failed: ") + trap.message);
  }
  return encoded;
}

}  // namespace plakora::pictures
