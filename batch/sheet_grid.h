// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <optional>

namespace plakora::batch {

// Nothing is printed nearer a sheet's edge than this: what home printers cannot print.
inline constexpr double kSheetMarginMm = 6;
// How far a crop mark reaches out beyond a poster's bleed. Between two posters the gutter holds
// both bleeds and one mark's length, which the neighbours' marks share.
inline constexpr double kCropMarkMm = 3;

// A width rounded down to a tenth of a millimetre, so that the width said is one that fits.
double TenthOfMmBelow(double mm);

// Where the posters of one page lie, in millimetres from its top-left corner.
struct SheetGrid {
  QSizeF pageMm;
  int columns = 1;
  int rows = 1;
  QList<QRectF> postersMm;  // as trimmed, row by row; as many as a page holds
};

// Whether `perPage` posters fit a sheet, and where they go.
struct SheetArrangement {
  std::optional<SheetGrid> grid;  // none: they do not fit at the width asked for
  // The widest poster at which they fit, rounded down to a tenth of a millimetre; 0 when not
  // even a sliver does.
  double largestWidthMm = 0;
  bool landscape = false;
};

// `perPage` posters on `uprightSheetMm`, upright or turned: in a centred grid, each with
// `bleedMm` of bleed and crop marks around it, nothing within kSheetMarginMm of the edge.
// Posters `widthMm` wide go upright where they fit; without a width they are as wide as they
// fit, the sheet turned only where that makes them wider.
SheetArrangement ArrangeSheet(QSizeF uprightSheetMm, int perPage, double bleedMm,
                              std::optional<double> widthMm);

}  // namespace plakora::batch
