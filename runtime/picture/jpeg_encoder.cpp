// SPDX-License-Identifier: MIT
#include "runtime/picture/jpeg_encoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "runtime/picture/jpeg_error_trap.h"

namespace plakora {
namespace {

// Everything libjpeg touches lives here, outside Compress's setjmp frame, so EncodeJpeg can still
// destroy the codec and free the output after a longjmp.
struct JpegWriting {
  jpeg_compress_struct codec;
  JpegErrorTrap trap;
  unsigned char* output;  // malloc'ed by libjpeg, freed by the caller
  unsigned long outputSize;
};

bool Compress(JpegWriting* writing, const BgrxRows* rows, int quality, int dotsPerInch) {
  j_compress_ptr codec = &writing->codec;
  // A libjpeg error jumps back here with a nonzero value, and Compress then reports failure.
  if (setjmp(writing->trap.jump)) return false;
  jpeg_create_compress(codec);
  jpeg_mem_dest(codec, &writing->output, &writing->outputSize);
  codec->image_width = static_cast<JDIMENSION>(rows->width);
  codec->image_height = static_cast<JDIMENSION>(rows->height);
  codec->input_components = 4;
  codec->in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(codec);
  // TRUE limits every quantisation entry to 8 bits, so low quality settings still give a baseline
  // file.
  jpeg_set_quality(codec, quality, TRUE);
  // Full chroma resolution keeps one-pixel colour edges crisp.
  for (int c = 0; c < codec->num_components; ++c) {
    codec->comp_info[c].h_samp_factor = 1;
    codec->comp_info[c].v_samp_factor = 1;
  }
  codec->write_JFIF_header = TRUE;
  // With 0, the values from jpeg_set_defaults stay: unit 0 and a density of 1 by 1.
  if (dotsPerInch > 0) {
    codec->density_unit = 1;  // dots per inch
    codec->X_density = static_cast<UINT16>(dotsPerInch);
    codec->Y_density = static_cast<UINT16>(dotsPerInch);
  }
  jpeg_start_compress(codec, TRUE);
  // next_scanline counts the rows written so far, so each pass takes the next row down the
  // picture.
  while (codec->next_scanline < codec->image_height) {
    const std::uint8_t* row =
        rows->top + static_cast<std::ptrdiff_t>(codec->next_scanline) * rows->stride;
    JSAMPROW samples = const_cast<JSAMPROW>(row);  // libjpeg only reads input rows
    jpeg_write_scanlines(codec, &samples, 1);
  }
  jpeg_finish_compress(codec);
  return true;
}

bool IsValid(const BgrxRows& rows, int quality, int dotsPerInch) {
  constexpr std::int32_t kMaxSide = JPEG_MAX_DIMENSION;
  // The row size is computed in ptrdiff_t. The stride must step at least one full row in either
  // direction, so rows never overlap. For width 100, strides 400 and -400 pass, and 200 is
  // refused.
  const std::ptrdiff_t rowBytes = std::ptrdiff_t{rows.width} * 4;
  return rows.top != nullptr && rows.width > 0 && rows.height > 0 && rows.width <= kMaxSide &&
         rows.height <= kMaxSide && (rows.stride >= rowBytes || rows.stride <= -rowBytes) &&
         quality >= 1 && quality <= 100 && dotsPerInch >= 0 &&
         dotsPerInch <= kLargestJfifDotsPerInch;
}

}  // namespace

ByteBuffer EncodeJpeg(const BgrxRows& rows, int quality, int dotsPerInch) {
  if (!IsValid(rows, quality, dotsPerInch)) return {};
  JpegWriting writing{};
  writing.codec.err = ArmJpegErrorTrap(writing.trap);
  const bool ok = Compress(&writing, &rows, quality, dotsPerInch);
  // The codec is destroyed on success and on failure alike. The output buffer is the caller's and
  // is freed separately, even when compression stopped midway.
  jpeg_destroy_compress(&writing.codec);
  ByteBuffer bytes;
  if (ok) bytes.assign(writing.output, writing.output + writing.outputSize);
  std::free(writing.output);
  return bytes;
}

}  // namespace plakora
