// SPDX-License-Identifier: MIT
#include "sky_gradient.h"

#include <algorithm>
#include <cmath>

namespace plakora::pictures {
namespace {

int Channel(int top, int bottom, double row) {
  // Row 0 gives top and row kSkyRows - 1 gives bottom; e.g. red at row 39 is 254 - 105 * 39 / 78 =
  // 201.5, rounded to 202; the clamp bounds rows extrapolated past either end.
  const double value = top + (bottom - top) * row / (kSkyRows - 1);
  return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

}  // namespace

QRgb SkyColourAtRow(double row) {
  return qRgb(Channel(254, 149, row), Channel(254, 179, row), Channel(255, 215, row));
}

QImage SkyImage(int width, int height, int firstRow, int scale) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    // At scale 2 and firstRow 0, image rows 0 and 1 get header rows -0.25 and 0.25.
    const double row = (y + 0.5) / scale - 0.5 + firstRow;
    std::fill(line, line + width, SkyColourAtRow(row));
  }
  return image;
}

}  // namespace plakora::pictures
