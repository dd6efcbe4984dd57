// SPDX-License-Identifier: MIT
#include "header_free_span.h"

#include <algorithm>
#include <cstdlib>

namespace plakora {
namespace {

// Darker than the strip's background at the same row by more than this is ink, down to the
// faint edge of an antialiased letter; the background's gradient runs down, not across.
constexpr int kInkDarkening = 8;

bool ColumnHasInk(const QImage& strip, int x, QRect label, int centre) {
  for (int y = std::max(0, label.top()); y <= std::min(strip.height() - 1, label.bottom()); ++y) {
    const int background = qGray(strip.pixel(centre, y));
    if (background - qGray(strip.pixel(x, y)) > kInkDarkening) return true;
  }
  return false;
}

}  // namespace

QRect FreeSpanAround(const QImage& strip, QRect label) {
  // Columns left of `centre` and from `centre` on are equally many in a span centred there.
  const int centre = label.left() + label.width() / 2;
  if (strip.isNull() || centre < 0 || centre >= strip.width()) return label;
  int half = 0;
  while (centre - half - 1 >= 0 && centre + half < strip.width() &&
         !ColumnHasInk(strip, centre - half - 1, label, centre) &&
         !ColumnHasInk(strip, centre + half, label, centre)) {
    ++half;
  }
  const QRect span(centre - half, label.top(), 2 * half, label.height());
  return span.width() < label.width() ? label : span;
}

}  // namespace plakora
