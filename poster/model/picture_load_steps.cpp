// SPDX-License-Identifier: MIT
#include "picture_load_steps.h"

#include "runtime/picture/decode_picture.h"

namespace plakora {

// The base implementation, shared by every subclass: it reads the drawn picture for the expected
// texts, then judges the codes it found against them.
PosterQrVerdict PictureLoadSteps::checkDrawnCodes(const QImage& drawn,
                                                  const QStringList& expected) {
  return JudgePosterQrCodes(expected, ReadDrawnPosterQrCodes(drawn, expected));
}

PreparedPicture DecodingLoadSteps::prepareForBox(const ByteBuffer& bytes, QSize boxSize,
                                                 const QColor& background,
                                                 const std::atomic<bool>& cancelled) {
  // Always prepares in Stretched mode, whatever mode the box itself has. The cancel flag is passed
  // on by address.
  return PreparePicture(bytes, PictureMode::Stretched, boxSize, background, &cancelled);
}

QImage PictureLoadSteps::decodeForPlacement(const ByteBuffer& bytes, QSize size,
                                            const std::atomic<bool>&) {
  // This default ignores the stop flag, so a decode that has started runs to its end.
  return DecodePicture(bytes, size, DecodedPixels::Colour);
}

PictureQrCodes DecodingLoadSteps::readQrCodes(const ByteBuffer& bytes, QSize searchBox) {
  // Searches the file's bytes directly at searchBox. The loader passes four times the base box's
  // size.
  return LocateQrCodesInPicture(bytes, searchBox);
}

}  // namespace plakora
