// SPDX-License-Identifier: MIT
#include "blend_over_colour.h"

#include <algorithm>

namespace plakora {
namespace {

// The cast truncates toward zero: alpha 0.5 over picture 255 and background 0 gives 127.5, then
// 127. The clamp keeps the result within 0–255.
int BlendChannel(double alpha, int picture, int background) {
  const double value = alpha * picture + (1.0 - alpha) * background;
  return std::clamp(static_cast<int>(value), 0, 255);
}

}  // namespace

QImage BlendOverColour(const QImage& picture, const QColor& colour) {
  // Without alpha, nothing is blended and `colour` is not used.
  if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB32);
  // Format_ARGB32 is not premultiplied, so qRed and the other channel readers give the picture's
  // own colour, as the formula needs.
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
  QImage out(source.size(), QImage::Format_RGB32);
  out.setDevicePixelRatio(picture.devicePixelRatio());
  const int br = colour.red(), bg = colour.green(), bb = colour.blue();
  for (int y = 0; y < source.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      const QRgb p = in[x];
      const int a = qAlpha(p);
      // Opaque pixels are copied as they are and skip the arithmetic.
      if (a == 255) {
        to[x] = p;
        continue;
      }
      // An alpha of 128 gives about 0.502, so the picture and the colour weigh nearly the same.
      const double alpha = a * (1.0 / 255);
      to[x] = qRgb(BlendChannel(alpha, qRed(p), br), BlendChannel(alpha, qGreen(p), bg),
                   BlendChannel(alpha, qBlue(p), bb));
    }
  }
  return out;
}

}  // namespace plakora
