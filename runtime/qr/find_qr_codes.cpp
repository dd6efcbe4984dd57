// SPDX-License-Identifier: MIT
#include "find_qr_codes.h"

#include <algorithm>
#include <vector>

#include "read_qr_codes.h"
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

QStringList FindQrCodes(const QImage& picture) {
  std::vector<FoundQrCode> found;
  for (const QrReadingPass& pass : kPicturePasses) {
    found = ReadQrCodes(picture, pass);
    if (!found.empty()) break;
  }
  std::stable_sort(found.begin(), found.end(), [](const FoundQrCode& a, const FoundQrCode& b) {
    const QPoint ca = a.centre.toPoint(), cb = b.centre.toPoint();
    return ca.y() != cb.y() ? ca.y() < cb.y() : ca.x() < cb.x();
  });

  QStringList texts;
  for (const FoundQrCode& code : found) {
    if (!texts.contains(code.text)) texts.append(code.text);
  }
  return texts;
}

QStringList FindQrCodesInPicture(ByteView bytes, QSize searchBox) {
  return FindQrCodes(DecodePicture(bytes, searchBox, DecodedPixels::Brightness));
}

}  // namespace plakora
