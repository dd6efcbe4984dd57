// SPDX-License-Identifier: MIT
#include "encode_qr_code.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <exception>

namespace plakora {
namespace {

// The writer's levels run from 1 to 8, two to each of L, M, Q and H.
int WriterLevel(QrErrorCorrection level) {
  switch (level) {
    case QrErrorCorrection::M:
      return 4;
    case QrErrorCorrection::Q:
      return 6;
    case QrErrorCorrection::H:
      return 8;
    case QrErrorCorrection::L:
    case QrErrorCorrection::Unknown:
      break;
  }
  return 2;
}

}  // namespace

QrMatrix EncodeQrCode(const QString& text, QrErrorCorrection level) {
  if (text.isEmpty()) return {};
  // Latin-1 goes as it is, which every reader takes; anything else as UTF-8, announced.
  const bool latin1 =
      std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xff; });
  try {
    // Width and height 0 leave one pixel to the module; margin 0 leaves out the quiet zone.
    const ZXing::BitMatrix bits =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
            .setEncoding(latin1 ? ZXing::CharacterSet::Unknown : ZXing::CharacterSet::UTF8)
            .setEccLevel(WriterLevel(level))
            .setMargin(0)
            .encode(text.toStdWString(), 0, 0);
    if (bits.width() != bits.height() || bits.width() == 0) return {};
    QrMatrix matrix{bits.width(), {}};
    matrix.dark.reserve(static_cast<std::size_t>(bits.width() * bits.height()));
    for (int row = 0; row < bits.height(); ++row) {
      for (int column = 0; column < bits.width(); ++column) {
        matrix.dark.push_back(bits.get(column, row));
      }
    }
    return matrix;
  } catch (const std::exception&) {
    // Too long for version 40, or a text the writer cannot put into any mode.
    return {};
  }
}

}  // namespace plakora
