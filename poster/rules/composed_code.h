// SPDX-License-Identifier: MIT
// A picture's payment code drawn anew from its text, dark on white, in a panel of the poster.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <array>
#include <optional>

#include "runtime/qr/encode_qr_code.h"

namespace plakora {

// Readers want a light margin of four modules around a code.
inline constexpr int kQuietModules = 4;

struct ComposedCode {
  QrMatrix matrix;
  QRectF code;  // in box pixels: the symbol, without its quiet zone
  QRgb dark = 0xff000000;
  // The symbol's outer corners in the picture as the code has them (top-left, top-right,
  // bottom-right, bottom-left), as fractions of the picture's width and height, so that they
  // hold for a decode of any size: where the avatar's pixels come from.
  std::array<QPointF, 4> corners;
  // The avatar or logo in the code's middle, in modules of `matrix`: drawn from the picture.
  std::optional<QRect> avatar;

  double modulePixels() const { return code.width() / matrix.modules; }
};

}  // namespace plakora
