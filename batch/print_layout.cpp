// SPDX-License-Identifier: MIT
#include "print_layout.h"

#include <algorithm>
#include <cmath>

#include "poster/layout/poster_geometry.h"
#include "runtime/qr/poster_qr_check.h"

namespace plakora::batch {

// Rounds to tenths: 215.94 gives "215.9", and 148.0 gives "148", because QString::number drops
// trailing zeros.
QString MillimetreText(double mm) { return QString::number(std::round(mm * 10) / 10); }

QSizeF SheetMm(PdfPage page) {
  switch (page) {
    case PdfPage::A4:
      return {kA4WidthMm, kA4HeightMm};
    case PdfPage::A5:
      return {148, 210};
    case PdfPage::Letter:
      return {215.9, 279.4};
    case PdfPage::Poster:
      break;
  }
  // A Poster page has no fixed sheet; its size comes from the poster in grid().
  return {};
}

QString SheetName(PdfPage page) {
  switch (page) {
    case PdfPage::A4:
      return QStringLiteral("A4");
    case PdfPage::A5:
      return QStringLiteral("A5");
    case PdfPage::Letter:
      return QStringLiteral("Letter");
    case PdfPage::Poster:
      break;
  }
  return {};
}

// The height follows the width in the poster's own proportions: 100 mm wide gives 100 × 520 / 384
// ≈ 135.4 mm.
double PrintLayout::heightMm() const { return widthMm * kPosterHeight / kPosterWidth; }

std::optional<SheetGrid> PrintLayout::grid() const {
  const QSizeF poster(widthMm, heightMm());
  // Cutting on a sheet is left to ArrangeSheet, which places perPage posters and their bleed.
  if (page != PdfPage::Poster && forCutting) {
    return ArrangeSheet(SheetMm(page), perPage, bleedMm, widthMm).grid;
  }
  SheetGrid grid;
  if (page == PdfPage::Poster) {
    // Room for the bleed and the marks around the poster; none when it is not to be cut.
    const double around = forCutting ? bleedMm + kCropMarkMm : 0;
    // The page is the poster plus `around` on every side. For example, a 100 mm poster with a 3 mm
    // bleed is 100 + 2 × (3 + kCropMarkMm) mm wide.
    grid.pageMm = poster + 2 * QSizeF(around, around);
    grid.postersMm.append(QRectF(QPointF(around, around), poster));
    return grid;
  }
  grid.pageMm = SheetMm(page);
  if (poster.width() > grid.pageMm.width() || poster.height() > grid.pageMm.height()) {
    // PosterPdf turns this into its "海报在纸上放不下" failure.
    return std::nullopt;
  }
  // A single poster, centred on the sheet.
  const QSizeF margin = (grid.pageMm - poster) / 2;
  grid.postersMm.append(QRectF(QPointF(margin.width(), margin.height()), poster));
  return grid;
}

QSizeF PrintLayout::pageMm() const {
  const std::optional<SheetGrid> sheet = grid();
  return sheet ? sheet->pageMm : QSizeF();
}

double PrintLayout::pictureScale() const {
  // The poster's width in print dots, divided by its width in poster units, gives the picture
  // scale. It is clamped so it is never below 1 or above kLargestPosterScale.
  const double pixels = widthMm / kMillimetresPerInch * kPrintDotsPerInch;
  return std::clamp(pixels / kPosterWidth, 1.0, double{kLargestPosterScale});
}

double PrintLayout::smallestModulePixels(double posterWidthPixels) const {
  // Converts the smallest safe module from millimetres to pixels, using the pixels per millimetre
  // of poster width.
  return kSmallestSafeModuleMillimetres * posterWidthPixels / widthMm;
}

int PrintLayout::dotsPerInch(double posterWidthPixels) const {
  return static_cast<int>(std::lround(posterWidthPixels / widthMm * kMillimetresPerInch));
}

}  // namespace plakora::batch
