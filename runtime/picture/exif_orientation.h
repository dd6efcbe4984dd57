// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QImageIOHandler>

#include "imaging/byte_buffer.h"

namespace plakora {

// The turn that makes a picture upright, from the orientation tag of an Exif block (the
// payload of a JPEG APP1 marker, starting "Exif\0\0"). None for a block without the tag or
// one that is damaged.
QImageIOHandler::Transformations ExifUprightTransformation(ByteView exif);

// `picture` mirrored, flipped and turned as `upright` says; in that order, as Exif means it.
QImage TurnUpright(QImage picture, QImageIOHandler::Transformations upright);

// True when the turn swaps width and height.
inline bool SwapsSides(QImageIOHandler::Transformations upright) {
  return upright.testFlag(QImageIOHandler::TransformationRotate90);
}

}  // namespace plakora
