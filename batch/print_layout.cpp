// SPDX-License-Identifier: MIT
#include "print_layout.h"

#include <algorithm>
#include <cmath>

#include "poster/layout/poster_geometry.h"
#include "runtime/qr/poster_qr_check.h"

namespace plakora::batch {

double PrintLayout::heightMm() const { return widthMm * kPosterHeight / kPosterWidth; }

QSizeF PrintLayout::pageMm() const {
  return page == PdfPage::A4 ? QSizeF(kA4WidthMm, kA4HeightMm) : QSizeF(widthMm, heightMm());
}

double PrintLayout::pictureScale() const {
  const double pixels = widthMm / kMillimetresPerInch * kPrintDotsPerInch;
  return std::clamp(pixels / kPosterWidth, 1.0, double{kLargestPosterScale});
}

double PrintLayout::smallestModulePixels(double posterWidthPixels) const {
  return kSmallestSafeModuleMillimetres * posterWidthPixels / widthMm;
}

int PrintLayout::dotsPerInch(double posterWidthPixels) const {
  return static_cast<int>(std::lround(posterWidthPixels / widthMm * kMillimetresPerInch));
}

}  // namespace plakora::batch
