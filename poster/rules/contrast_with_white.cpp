// SPDX-License-Identifier: MIT
#include "contrast_with_white.h"

#include <cmath>

namespace plakora {
namespace {

// sRGB's piecewise curve, as WCAG 2 defines relative luminance.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(QRgb colour) {
  return 0.2126 * Linear(qRed(colour)) + 0.7152 * Linear(qGreen(colour)) +
         0.0722 * Linear(qBlue(colour));
}

}  // namespace plakora
