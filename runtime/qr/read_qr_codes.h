// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <vector>

namespace plakora {

// The error correction level a code was made with; the letters are ISO/IEC 18004's.
enum class QrErrorCorrection : char { Unknown = 0, L = 'L', M = 'M', Q = 'Q', H = 'H' };

struct FoundQrCode {
  QString text;
  QPointF centre;           // in picture pixels
  double modulePixels = 0;  // picture pixels along the side of one module; 0 when unknown
  QRectF bounds;            // around its four corners, in picture pixels
  // The symbol's outer corners as the code itself has them, in picture pixels: top-left,
  // top-right, bottom-right, bottom-left, whatever way the code is turned in the picture.
  std::array<QPointF, 4> corners;
  int modules = 0;  // modules along a side; 0 when unknown
  QrErrorCorrection errorCorrection = QrErrorCorrection::Unknown;
  bool mirrored = false;  // read the other way round, as in a mirror
};

// The mean length of the four sides of a code's corners.
double MeanSide(const std::array<QPointF, 4>& corners);

enum class QrThreshold {
  Local,   // each pixel against its neighbourhood: uneven light, codes on any background
  Global,  // one threshold from the histogram: faint codes next to darker colours
  Middle,  // dark below mid-grey: tiny codes, whose modules blur into each other
};

// One way of reading a picture. Small, faint and light-on-dark codes need more than the plain
// first pass.
struct QrReadingPass {
  QrThreshold threshold = QrThreshold::Local;
  int deepen = 1;       // each pixel's distance below white multiplied by this
  int upscale = 1;      // then read at this many times the size, smoothly interpolated
  bool invert = false;  // first read as the negative: light modules on a dark ground
};

// Every valid code one pass reads in `picture`, in no particular order. Any QImage format;
// transparent parts are read as white. Empty for a null picture.
std::vector<FoundQrCode> ReadQrCodes(const QImage& picture, QrReadingPass pass = {});

}  // namespace plakora
