// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>
#include <QStringList>
#include <vector>

#include "imaging/byte_buffer.h"
#include "read_qr_codes.h"

namespace plakora {

// Where a picture's QR codes lie. Positions are in the pixels of `pictureSize`, which may be a
// reduced decode of the picture: as fractions of it they hold for the picture at any size.
struct PictureQrCodes {
  QSize pictureSize;
  std::vector<FoundQrCode> codes;  // in reading order; a text found twice is kept twice
  // Each text once, in reading order.
  QStringList texts() const;
};

// Every QR code in the picture, in reading order (top to bottom by the code's centre, then
// left to right). Any QImage format; transparent parts are read as white. No codes for a null
// picture or one without a readable code.
PictureQrCodes LocateQrCodes(const QImage& picture);

// LocateQrCodes on a picture file held in memory, decoded for reading only (a JPEG as its luma).
// A valid `searchBox` reads a large JPEG at a reduced scale that still covers the box.
PictureQrCodes LocateQrCodesInPicture(ByteView bytes, QSize searchBox = {});

// The texts alone.
QStringList FindQrCodes(const QImage& picture);
QStringList FindQrCodesInPicture(ByteView bytes, QSize searchBox = {});

}  // namespace plakora
