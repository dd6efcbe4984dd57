// SPDX-License-Identifier: MIT
#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

namespace plakora::batch {

// The printed size asked for with --size: a paper or insert size the poster is fitted into.
struct PrintSize {
  QString name;  // as typed
  QSizeF boxMm;
};

// "a6", "a5", "a4", "10x15cm" or any "<w>x<h>mm" / "<w>x<h>cm" (× or * for x, any case).
std::optional<QSizeF> PrintSizeBox(const QString& value);

// How the poster, keeping its shape, fits `boxMm`: as wide as the box, or as tall where the
// height binds.
struct PosterFit {
  double widthMm = 0;
  bool heightBinds = false;
};
PosterFit FitPosterInto(QSizeF boxMm);

}  // namespace plakora::batch
