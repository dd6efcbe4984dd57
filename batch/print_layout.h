// SPDX-License-Identifier: MIT
#pragma once

#include <QSizeF>

namespace plakora::batch {

enum class PdfPage { Poster, A4 };

inline constexpr double kA4WidthMm = 210;
inline constexpr double kA4HeightMm = 297;
// What print shops ask for; more only makes the file larger.
inline constexpr double kPrintDotsPerInch = 300;
inline constexpr double kMillimetresPerInch = 25.4;

// How posters are printed: their width on paper, the height following from the window's
// proportions, on a page of their own size or centred on an upright A4 sheet.
struct PrintLayout {
  double widthMm = 90;
  PdfPage page = PdfPage::Poster;

  double heightMm() const;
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
