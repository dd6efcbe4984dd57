// SPDX-License-Identifier: MIT
#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

#include "sheet_grid.h"

namespace plakora::batch {

enum class PdfPage { Poster, A4, A5, Letter };

inline constexpr double kA4WidthMm = 210;
inline constexpr double kA4HeightMm = 297;
// What print shops ask for; more only makes the file larger.
inline constexpr double kPrintDotsPerInch = 300;
inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kLargestBleedMm = 5;

// Millimetres as the messages say them: to a tenth, without a trailing ".0".
QString MillimetreText(double mm);

// A sheet of paper upright; empty for PdfPage::Poster, whose page is the poster's own.
QSizeF SheetMm(PdfPage page);
// "A4", "A5", "Letter"; empty for PdfPage::Poster.
QString SheetName(PdfPage page);

// How posters are printed: their width on paper, the height following from the window's
// proportions, on a page of their own size or on a sheet: alone and centred, or laid out for
// cutting, several to a sheet with bleed and crop marks.
struct PrintLayout {
  double widthMm = 90;
  PdfPage page = PdfPage::Poster;
  bool forCutting = false;  // crop marks, bleed, and sheets kept clear of their edges
  int perPage = 1;          // for cutting on a sheet
  double bleedMm = 0;       // for cutting

  double heightMm() const;
  // The page and where the posters lie on it; none when they do not fit.
  std::optional<SheetGrid> grid() const;
  QSizeF pageMm() const;
  // The pictures' scale, against the window's, that prints at kPrintDotsPerInch: at least the
  // window's, at most that of the built-in 4× pictures.
  double pictureScale() const;
  // The side of the smallest QR code module that still reads on paper, in pixels of a poster
  // `posterWidthPixels` wide printed at this width.
  double smallestModulePixels(double posterWidthPixels) const;
  // The whole dots per inch of a poster `posterWidthPixels` wide printed at this width.
  int dotsPerInch(double posterWidthPixels) const;
};

}  // namespace plakora::batch
