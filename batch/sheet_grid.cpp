// SPDX-License-Identifier: MIT
#include "sheet_grid.h"

#include <algorithm>
#include <cmath>

#include "poster/layout/poster_geometry.h"

namespace plakora::batch {
namespace {

double HeightOf(double widthMm) { return widthMm * kPosterHeight / kPosterWidth; }

// One grid tried in one orientation, with the widest poster it allows; 0 means none fits.
struct Candidate {
  bool landscape = false;
  int columns = 1;
  int rows = 1;
  double largestWidthMm = 0;
};

// Both neighbours' bleeds plus one crop mark, which the two posters share.
double GutterMm(double bleedMm) { return 2 * bleedMm + kCropMarkMm; }

// The widest posters `columns` × `rows` of which fit `sheetMm`.
double LargestWidth(QSizeF sheetMm, int columns, int rows, double bleedMm) {
  // Each side of the sheet keeps the margin, a bleed and a crop mark.
  const double edge = 2 * (kSheetMarginMm + bleedMm + kCropMarkMm);
  const double gutter = GutterMm(bleedMm);
  const double across = (sheetMm.width() - edge - (columns - 1) * gutter) / columns;
  const double down = (sheetMm.height() - edge - (rows - 1) * gutter) / rows;
  // The width is limited both across and by the height down converted to a width; a negative
  // result, when the sheet is too small, becomes 0.
  return std::max(0.0, std::min(across, down * kPosterWidth / kPosterHeight));
}

// The grid of each orientation that holds the widest posters.
Candidate Best(QSizeF uprightSheetMm, bool landscape, int perPage, double bleedMm) {
  const QSizeF sheet = landscape ? uprightSheetMm.transposed() : uprightSheetMm;
  Candidate best{landscape};
  for (int columns = 1; columns <= perPage; ++columns) {
    // Rows round up: 5 per page in 2 columns takes 3 rows, the last one half empty.
    const int rows = (perPage + columns - 1) / columns;
    const double width = LargestWidth(sheet, columns, rows, bleedMm);
    // Only a strictly wider width replaces the best, so on a tie the fewer columns stay; when
    // nothing fits, best stays 1 × 1 at width 0.
    if (width > best.largestWidthMm) best = {landscape, columns, rows, width};
  }
  return best;
}

SheetGrid Grid(QSizeF uprightSheetMm, const Candidate& chosen, int perPage, double bleedMm,
               double widthMm) {
  SheetGrid grid;
  grid.pageMm = chosen.landscape ? uprightSheetMm.transposed() : uprightSheetMm;
  grid.columns = chosen.columns;
  grid.rows = chosen.rows;
  const QSizeF poster(widthMm, HeightOf(widthMm));
  const double gutter = GutterMm(bleedMm);
  const QSizeF block(grid.columns * poster.width() + (grid.columns - 1) * gutter,
                     grid.rows * poster.height() + (grid.rows - 1) * gutter);
  // The block is built from the width actually printed, so a narrower poster leaves wider, equal
  // borders.
  const QPointF topLeft((grid.pageMm.width() - block.width()) / 2,
                        (grid.pageMm.height() - block.height()) / 2);
  for (int i = 0; i < perPage; ++i) {
    // Filled row by row: with 3 columns, poster 4 lies in column 1 of row 1.
    const QPointF step((i % grid.columns) * (poster.width() + gutter),
                       (i / grid.columns) * (poster.height() + gutter));
    grid.postersMm.append(QRectF(topLeft + step, poster));
  }
  return grid;
}

}  // namespace

// The small allowance keeps 94.5 from becoming 94.4 through the arithmetic.
double TenthOfMmBelow(double mm) { return std::floor(mm * 10 + 1e-6) / 10; }

SheetArrangement ArrangeSheet(QSizeF uprightSheetMm, int perPage, double bleedMm,
                              std::optional<double> widthMm) {
  const Candidate upright = Best(uprightSheetMm, false, perPage, bleedMm);
  const Candidate turned = Best(uprightSheetMm, true, perPage, bleedMm);
  // The turned sheet is kept only when it is strictly wider.
  const Candidate& widest = turned.largestWidthMm > upright.largestWidthMm ? turned : upright;
  SheetArrangement arrangement;
  arrangement.largestWidthMm = TenthOfMmBelow(widest.largestWidthMm);
  const Candidate* chosen = nullptr;
  if (!widthMm) {
    // The rounded width is used, so the posters placed are exactly the width reported.
    widthMm = arrangement.largestWidthMm;
    if (*widthMm > 0) chosen = &widest;
  } else if (*widthMm <= upright.largestWidthMm + 1e-9) {
    chosen = &upright;
  } else if (*widthMm <= turned.largestWidthMm + 1e-9) {
    chosen = &turned;
  }
  // When nothing fits, largestWidthMm is still reported.
  if (chosen == nullptr) return arrangement;
  arrangement.landscape = chosen->landscape;
  arrangement.grid = Grid(uprightSheetMm, *chosen, perPage, bleedMm, *widthMm);
  return arrangement;
}

}  // namespace plakora::batch
