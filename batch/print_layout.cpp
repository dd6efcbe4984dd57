// SPDX-License-Identifier: MIT
#include "print_layout.h"

#include <algorithm>

#include "imaging/poster_geometry.h"
#include "runtime/qr/poster_qr_check.h"

namespace plakora::batch {
namespace {

constexpr double kLargestPictureScale = 4;

}  // namespace

double PrintLayout::heightMm() const { return widthMm * kPosterHeight / kPosterWidth; }

QSizeF PrintLayout::pageMm() const {
  return page == PdfPage::A4 ? QSizeF(kA4WidthMm, kA4HeightMm) : QSizeF(widthMm, heightMm());
}

double PrintLayout::pictureScale() const {
  const double pixels = widthMm / kMillimetresPerInch * kPrintDotsPerInch;
  return std::clamp(pixels / kPosterWidth, 1.0, kLargestPictureScale);
}

double PrintLayout::smallestModulePixels(double posterWidthPixels) const {
  return kSmallestSafeModuleMillimetres * posterWidthPixels / widthMm;
}

}  // namespace plakora::batch
