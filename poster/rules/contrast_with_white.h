// SPDX-License-Identifier: MIT
// WCAG 2's relative luminance and contrast, as the poster's legibility rules judge colours.
#pragma once

#include <QColor>

namespace plakora {

double RelativeLuminance(QRgb colour);

// The contrast ratio between white and `colour`: 1 (white) to 21 (black).
inline double ContrastWithWhite(QRgb colour) { return 1.05 / (RelativeLuminance(colour) + 0.05); }

}  // namespace plakora
