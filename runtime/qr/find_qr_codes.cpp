// SPDX-License-Identifier: MIT
#include "find_qr_codes.h"

#include <algorithm>

#include "qr_code_kind.h"
#include "runtime/picture/decode_picture.h"

namespace plakora {
namespace {

// A picture's codes are large, but may be faint beside darker colours, blurred or blocky, light
// on a dark or coloured ground (a festive gold on red reads as light on dark), or pale.
constexpr QrReadingPass kPicturePasses[] = {
    {QrThreshold::Local, 1, 1},
    {QrThreshold::Global, 1, 1},
    {QrThreshold::Local, 2, 1},
    {QrThreshold::Local, 1, 1, true},
    // Pale grey, even beside stronger colours.
    {QrThreshold::Local, 16, 1},
};

// Whether a later pass read `code` again, rather than another code of the same text.
bool AlreadyFound(const std::vector<FoundQrCode>& found, const FoundQrCode& code) {
  return std::any_of(found.cbegin(), found.cend(), [&code](const FoundQrCode& earlier) {
    return earlier.text == code.text && earlier.bounds.contains(code.centre);
  });
}

bool HasWeChatPayCode(const std::vector<FoundQrCode>& found) {
  return std::any_of(found.cbegin(), found.cend(), [](const FoundQrCode& code) {
    return ClassifyQrCode(code.text).kind == QrCodeKind::WeChatPay;
  });
}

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
  // An easy contact card must not hide a harder WeChat Pay code: the search goes on until it
  // has one.
  for (const QrReadingPass& pass : kPicturePasses) {
    for (FoundQrCode& code : ReadQrCodes(picture, pass)) {
      if (!AlreadyFound(located.codes, code)) located.codes.push_back(std::move(code));
    }
    if (HasWeChatPayCode(located.codes)) break;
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
