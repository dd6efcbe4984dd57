// SPDX-License-Identifier: MIT
#pragma once

#include "imaging/byte_buffer.h"

namespace plakora {

enum class PictureFormat {
  Unknown,
  Jpeg,
  Png,
  Bmp,
  Gif,
  Ico,
  Cur,
  Pcx,
  WebP,
  Tiff,
  // Recognised so that a merchant is told which format it is; never decoded.
  Heic,
  Avif,
  JpegXl,
  Jpeg2000,
  Psd,
};

// Recognises a picture format from the leading bytes of its content.
PictureFormat SniffPictureFormat(ByteView bytes);

// Whether this build decodes the format: WebP and TIFF need Qt's image-format plugins.
bool IsReadable(PictureFormat format);

// The name people know the format by ("WebP", "HEIC"); nullptr for Unknown.
const char* PictureFormatName(PictureFormat format);

}  // namespace plakora
