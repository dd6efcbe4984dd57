// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>
#include <atomic>

#include "imaging/byte_buffer.h"
#include "imaging/size_limits.h"

namespace plakora {

// Lets Qt's own readers allocate up to kMaxDecodedPixelBytes, as the other decoders may (Qt's
// default of 128 MiB would refuse pictures they take). Once, at start-up, before any decode.
void SetQtReaderAllocationLimit();

enum class DecodedPixels {
  Colour,
  // What reading codes needs: a JPEG in colour (not CMYK) decodes to Format_Grayscale8 straight
  // from its luma, for a quarter of the memory and no colour work. Other pictures as Colour.
  Brightness,
};

// Why bytes gave no picture.
enum class PictureProblem {
  None,
  NotAPicture,        // no picture format we know of
  Damaged,            // a format we read, but the data is broken or cut off
  TooLarge,           // decoding would need more memory than we allow
  UnsupportedFormat,  // a known picture format we do not read (see formatName)
  Cancelled,          // the caller asked to stop before the picture was whole
};

struct DecodedPicture {
  QImage image;  // null unless problem is None
  PictureProblem problem = PictureProblem::None;
  const char* formatName = nullptr;  // the format's common name, for UnsupportedFormat
  bool ok() const { return problem == PictureProblem::None; }
};

// Decodes a picture file held in memory. The format is recognised from the content alone
// (JPEG, PNG, BMP, GIF, ICO, CUR, PCX, and WebP and TIFF where Qt's plugins are installed),
// never from a file name. A valid `fitBox` lets a JPEG far larger than the box decode at a
// reduced DCT scale that is still at least the box's size in both directions. The picture is
// turned upright by its Exif orientation. The image is Format_ARGB32 for pictures with alpha
// and Format_RGB32 otherwise (see DecodedPixels::Brightness); for an animated GIF it is the
// first frame. The libraries' own messages go to the "plakora.picture" logging category.
// Setting `cancelled` from another thread stops a JPEG or PCX decode at its next row; the
// other formats are read in one call and check it before and after.
DecodedPicture ReadPicture(ByteView bytes, QSize fitBox = {},
                           DecodedPixels pixels = DecodedPixels::Colour,
                           const std::atomic<bool>* cancelled = nullptr);

// ReadPicture's image alone: a null image when the bytes give no picture.
QImage DecodePicture(ByteView bytes, QSize fitBox = {},
                     DecodedPixels pixels = DecodedPixels::Colour);

}  // namespace plakora
