// SPDX-License-Identifier: MIT
#include "print_size.h"

#include <QRegularExpression>
#include <array>

#include "poster/layout/poster_geometry.h"

namespace plakora::batch {
namespace {

struct NamedBox {
  const char* name;
  QSizeF boxMm;
};

// Paper sizes by name; a photo print's 10 × 15 cm is a measure like any other.
constexpr std::array kNamedBoxes = {
    NamedBox{"a6", {105, 148}},
    NamedBox{"a5", {148, 210}},
    NamedBox{"a4", {210, 297}},
};

}  // namespace

std::optional<QSizeF> PrintSizeBox(const QString& value) {
  // Trimming and lowering let " A4 " match the names and "10X15CM" match the pattern's lowercase
  // units.
  const QString size = value.trimmed().toLower();
  for (const NamedBox& named : kNamedBoxes) {
    if (size == QLatin1String(named.name)) return named.boxMm;
  }
  // Two decimal numbers joined by x, × or *, then mm or cm, spaces allowed around each; "10x15cm"
  // gives 100 × 150 mm.
  static const QRegularExpression measure(
      QStringLiteral(R"(^(\d+(?:\.\d+)?)\s*[x×*]\s*(\d+(?:\.\d+)?)\s*(mm|cm)$)"));
  const QRegularExpressionMatch match = measure.match(size);
  if (!match.hasMatch()) return std::nullopt;
  const double unit = match.captured(3) == QLatin1String("cm") ? 10 : 1;
  const QSizeF box(match.captured(1).toDouble() * unit, match.captured(2).toDouble() * unit);
  // A zero side, as in "0x15cm", leaves no box.
  if (box.isEmpty()) return std::nullopt;
  return box;
}

PosterFit FitPosterInto(QSizeF boxMm) {
  // The width of a poster as tall as the box; when that is narrower than the box the height binds,
  // otherwise the poster takes the box's width.
  const double widthForHeight = boxMm.height() * kPosterWidth / kPosterHeight;
  if (widthForHeight < boxMm.width()) return {widthForHeight, true};
  return {boxMm.width(), false};
}

}  // namespace plakora::batch
