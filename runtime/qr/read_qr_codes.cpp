// SPDX-License-Identifier: MIT
#include "read_qr_codes.h"

#include <ZXing/ReadBarcode.h>

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "qr_symbol_size.h"

namespace plakora {
namespace {

// Dark codes on a transparent background are common; over white they read as they look.
// Writing luminance here replaces the grey copy the reader would otherwise make.
QImage LuminanceOverWhite(const QImage& picture) {
  // ARGB32 in either form is scanned as it is; any other format with alpha is first converted to
  // premultiplied ARGB32.
  const bool direct = picture.format() == QImage::Format_ARGB32 ||
                      picture.format() == QImage::Format_ARGB32_Premultiplied;
  const QImage argb =
      direct ? picture : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const bool premultiplied = argb.format() == QImage::Format_ARGB32_Premultiplied;
  QImage grey(argb.size(), QImage::Format_Grayscale8);
  if (argb.isNull() || grey.isNull()) return {};
  for (int y = 0; y < argb.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    uchar* out = grey.scanLine(y);
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb pixel = premultiplied ? in[x] : qPremultiply(in[x]);
      // Premultiplied channels already hold the colour scaled by alpha, so adding the missing
      // share of white lays the pixel over white. A black pixel at alpha 128 gives 0 + 127 = 127,
      // and a fully transparent pixel gives 255.
      const int white = 255 - qAlpha(pixel);
      out[x] = ZXing::RGBToLum(static_cast<unsigned>(qRed(pixel) + white),
                               static_cast<unsigned>(qGreen(pixel) + white),
                               static_cast<unsigned>(qBlue(pixel) + white));
    }
  }
  return grey;
}

QImage Grey(const QImage& picture) {
  // Grey pictures come back as they are, sharing their pixels; pictures without alpha have nothing
  // to lay over white and are converted directly.
  if (picture.format() == QImage::Format_Grayscale8) return picture;
  return picture.hasAlphaChannel() ? LuminanceOverWhite(picture)
                                   : picture.convertToFormat(QImage::Format_Grayscale8);
}

struct Readable {
  QImage image;  // shares the picture's pixels when its format can be read as it is
  ZXing::ImageFormat format = ZXing::ImageFormat::None;
};

Readable ReadableImage(const QImage& picture) {
  // RGB32 stores each pixel as the 32-bit word 0xffRRGGBB, so its bytes run B, G, R, X on a
  // little-endian machine and X, R, G, B otherwise.
  constexpr bool kLittleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
  switch (picture.format()) {
    case QImage::Format_RGB32:
      return {picture, kLittleEndian ? ZXing::ImageFormat::BGRX : ZXing::ImageFormat::XRGB};
    case QImage::Format_RGBX8888:
      return {picture, ZXing::ImageFormat::RGBX};
    case QImage::Format_RGB888:
      return {picture, ZXing::ImageFormat::RGB};
    case QImage::Format_BGR888:
      return {picture, ZXing::ImageFormat::BGR};
    default:
      return {Grey(picture), ZXing::ImageFormat::Lum};
  }
}

// The grey picture the pass reads: inverted, deepened, then enlarged.
QImage Transformed(const QImage& picture, QrReadingPass pass) {
  QImage grey = Grey(picture);
  if ((pass.deepen > 1 || pass.invert) && !grey.isNull()) {
    uchar table[256];
    for (int level = 0; level < 256; ++level) {
      const int read = pass.invert ? 255 - level : level;
      // Here read is the level after any inversion, and the result is 255 − deepen × (255 − read),
      // floored at 0. At deepen 2, 200 becomes 145 and 100 becomes 0; with invert alone, 200
      // becomes 55.
      table[level] = static_cast<uchar>(std::max(0, 255 - pass.deepen * (255 - read)));
    }
    grey = grey.copy();  // never write into the caller's pixels
    for (int y = 0; y < grey.height(); ++y) {
      uchar* line = grey.scanLine(y);
      for (int x = 0; x < grey.width(); ++x) line[x] = table[line[x]];
    }
  }
  if (pass.upscale > 1) {
    grey = grey.scaled(grey.size() * pass.upscale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return grey;
}

ZXing::Binarizer Binarizer(QrThreshold threshold) {
  switch (threshold) {
    case QrThreshold::Global:
      return ZXing::Binarizer::GlobalHistogram;
    case QrThreshold::Middle:
      return ZXing::Binarizer::FixedThreshold;
    case QrThreshold::Local:
      break;
  }
  // Local, and any value outside the enum, reads with the local-average binarizer.
  return ZXing::Binarizer::LocalAverage;
}

int Modules(const ZXing::Result& result) {
  // 1.4 reports no version; the count of data codewords at the code's level names it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  const int dataCodewords = static_cast<int>(result.rawBytes().size());
#pragma GCC diagnostic pop
  // A count that no version holds at the reported level gives 0 modules, which ReadQrCodes turns
  // into an unknown module size.
  return QrModulesPerSide(dataCodewords, result.ecLevel());
}

QrErrorCorrection ErrorCorrection(const ZXing::Result& result) {
  const std::string level = result.ecLevel();
  if (level.size() != 1 || std::string_view("LMQH").find(level.front()) == std::string_view::npos) {
    return QrErrorCorrection::Unknown;
  }
  // The enum's values are the level letters themselves, so a checked letter casts straight to its
  // enumerator.
  return static_cast<QrErrorCorrection>(level.front());
}

}  // namespace

double MeanSide(const std::array<QPointF, 4>& corners) {
  double sides = 0;
  // Each corner is joined to the next, and the last to the first, so all four sides of a turned or
  // skewed code are averaged.
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const QPointF side = corners[(i + 1) % corners.size()] - corners[i];
    sides += std::hypot(side.x(), side.y());
  }
  return sides / 4;
}

std::vector<FoundQrCode> ReadQrCodes(const QImage& picture, QrReadingPass pass) {
  if (picture.isNull()) return {};
  // A pass that changes nothing reads the picture's own pixels where their format allows, and
  // skips the grey copy.
  const bool plain = pass.upscale <= 1 && pass.deepen <= 1 && !pass.invert;
  const Readable readable = plain ? ReadableImage(picture)
                                  : Readable{Transformed(picture, pass), ZXing::ImageFormat::Lum};
  if (readable.image.isNull()) return {};

  // The stride is QImage's bytesPerLine because Qt pads rows to four bytes, so grey and RGB888
  // rows are often shorter than the stride. The view points into readable.image, which lives until
  // the results are read.
  const ZXing::ImageView view(readable.image.constBits(), readable.image.width(),
                              readable.image.height(), readable.format,
                              static_cast<int>(readable.image.bytesPerLine()));
  const auto hints = ZXing::DecodeHints()
                         .setFormats(ZXing::BarcodeFormat::QRCode)
                         .setTryHarder(true)
                         .setTryRotate(false)  // finder patterns already work at any angle
                         .setBinarizer(Binarizer(pass.threshold));
  // ZXing gives positions in the enlarged picture's pixels, and dividing by the upscale returns
  // them to the caller's: at upscale 2, a corner at (200, 100) is reported at (100, 50).
  const double scale = std::max(1, pass.upscale);
  std::vector<FoundQrCode> found;
  for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
    if (!result.isValid()) continue;
    QPointF centre;
    QPointF topLeft(INFINITY, INFINITY);
    QPointF bottomRight(-INFINITY, -INFINITY);
    std::array<QPointF, 4> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const auto& corner = result.position()[static_cast<int>(i)];
      const QPointF point(corner.x, corner.y);
      corners[i] = point / scale;
      centre += point;
      topLeft = QPointF(std::min(topLeft.x(), point.x()), std::min(topLeft.y(), point.y()));
      bottomRight =
          QPointF(std::max(bottomRight.x(), point.x()), std::max(bottomRight.y(), point.y()));
    }
    const int modules = Modules(result);
    // The centre is the mean of the unscaled corners, divided by the scale afterwards. The module
    // size is the mean scaled side over the module count, so a 42-pixel side across 21 modules
    // gives 2; an unknown count leaves it at 0.
    found.push_back({QString::fromStdString(result.text()), centre / 4 / scale,
                     modules == 0 ? 0 : MeanSide(corners) / modules,
                     QRectF(topLeft / scale, bottomRight / scale), corners, modules,
                     ErrorCorrection(result), result.isMirrored()});
  }
  return found;
}

}  // namespace plakora
