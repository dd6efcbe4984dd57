// SPDX-License-Identifier: MIT
#include "caption_contrast.h"

#include <algorithm>
#include <vector>

#include "contrast_with_white.h"

namespace plakora {

double WhiteCaptionContrast(const QImage& picture, QRect area) {
  area &= picture.rect();
  // With nothing to measure, the caption counts as fully readable.
  if (area.isEmpty()) return 21;
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  std::vector<double> luminances;
  luminances.reserve(static_cast<std::size_t>(area.width()) * area.height());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x)
      luminances.push_back(RelativeLuminance(row[x]));
  }
  // At least one pixel: 25 pixels give 2, and 5 pixels give 1.
  const std::size_t tenth = std::max<std::size_t>(1, luminances.size() / 10);
  // Sorting in descending order puts the `tenth` lightest luminances in the first positions, in no
  // particular order among themselves.
  std::nth_element(luminances.begin(), luminances.begin() + static_cast<std::ptrdiff_t>(tenth - 1),
                   luminances.end(), std::greater<>());
  double sum = 0;
  for (std::size_t i = 0; i < tenth; ++i) sum += luminances[i];
  // White's luminance is 1, so the ratio is 1.05 over the mean luminance plus 0.05. A mean of 0.2
  // gives 1.05 / 0.25 = 4.2.
  return 1.05 / (sum / static_cast<double>(tenth) + 0.05);
}

}  // namespace plakora
