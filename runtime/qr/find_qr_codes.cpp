// SPDX-License-Identifier: MIT
#include "find_qr_codes.h"

#include <algorithm>

#include "runtime/picture/decode_picture.h"

namespace plakora {
namespace {

// A picture's codes are large, but may be faint beside darker colours, blurred or blocky.
constexpr QrReadingPass kPicturePasses[] = {
    {QrThreshold::Local, 1, 1},
    {QrThreshold::Global, 1, 1},
    {QrThreshold::Local, 2, 1},
};

}  // namespace

QStringList PictureQrCodes::texts() const {
  QStringList texts;
  for (const FoundQrCode& code : codes) {
    if (!texts.contains(code.text)) texts.append(code.text);
  }
  return texts;
}

PictureQrCodes LocateQrCodes(const QImage& picture) {
  PictureQrCodes located{picture.size(), {}};
  for (const QrReadingPass& pass : kPicturePasses) {
    located.codes = ReadQrCodes(picture, pass);
    if (!located.codes.empty()) break;
  }
  std::stable_sort(located.codes.begin(), located.codes.end(),
                   [](const FoundQrCode& a, const FoundQrCode& b) {
                     const QPoint ca = a.centre.toPoint(), cb = b.centre.toPoint();
                     return ca.y() != cb.y() ? ca.y() < cb.y() : ca.x() < cb.x();
                   });
  return located;
}

PictureQrCodes LocateQrCodesInPicture(ByteView bytes, QSize searchBox) {
  return LocateQrCodes(DecodePicture(bytes, searchBox, DecodedPixels::Brightness));
}

QStringList FindQrCodes(const QImage& picture) { return LocateQrCodes(picture).texts(); }

QStringList FindQrCodesInPicture(ByteView bytes, QSize searchBox) {
  return LocateQrCodesInPicture(bytes, searchBox).texts();
}

}  // namespace plakora
