// SPDX-License-Identifier: MIT
#include "caption_fitting.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "caption_drawing.h"

namespace plakora {
namespace {

// Scans the half-open rows [top, bottom) and columns [left, right) and stops at the first pixel
// whose alpha is not zero; the canvas starts transparent, so only drawn ink counts.
bool AnyInkInRows(const QImage& image, int top, int bottom, int left, int right) {
  for (int y = top; y < bottom; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = left; x < right; ++x) {
      if (qAlpha(row[x]) != 0) return true;
    }
  }
  return false;
}

// Ink is kept one pixel clear of the edges: glyphs rasterise a little differently from one
// platform's font engine to another's, and a clear edge shows that nothing was cut.
constexpr int kClearEdge = 1;

}  // namespace

bool CaptionInkFits(const QString& caption, const QFont& font, QSize size,
                    Qt::Alignment alignment) {
  // An empty caption draws nothing, so it fits any box, even an empty one.
  if (caption.isEmpty()) return true;
  // The box with room around it for the ink that runs past it.
  const QFontMetrics metrics(font);
  // The margin exceeds the caption's advance and line height, so ink running past the box on any
  // side still lands on the canvas and is seen. For example, advance 60 and height 20 give a
  // margin of 62.
  const int margin = std::max(metrics.horizontalAdvance(caption), metrics.height()) + 2;
  QImage canvas(size.width() + 2 * margin, size.height() + 2 * margin,
                QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    // The painter must end before the pixels are read.
    QPainter painter(&canvas);
    DrawCaption(painter, QRect(QPoint(margin, margin), size), caption, font, Qt::black, alignment);
  }
  // With margin 62 and a width of 100, the box spans columns 62 to 161, and ink may lie only in
  // columns 63 to 160 (right is 161, exclusive).
  const int left = margin + kClearEdge;
  const int top = margin + kClearEdge;
  const int right = margin + size.width() - kClearEdge;
  const int bottom = margin + size.height() - kClearEdge;
  // The strips above, below, left and right of the allowed area cover the rest of the canvas.
  return !AnyInkInRows(canvas, 0, top, 0, canvas.width()) &&
         !AnyInkInRows(canvas, bottom, canvas.height(), 0, canvas.width()) &&
         !AnyInkInRows(canvas, top, bottom, 0, left) &&
         !AnyInkInRows(canvas, top, bottom, right, canvas.width());
}

std::optional<QFont> FontFittingCaptions(const QStringList& captions, const QFont& font, QSize size,
                                         Qt::Alignment alignment, int minimumPixelSize) {
  QFont candidate = font;
  for (int pixels = font.pixelSize(); pixels >= minimumPixelSize; --pixels) {
    candidate.setPixelSize(pixels);
    // An empty list makes all_of true, so the font comes back at its own size.
    const bool allFit = std::all_of(captions.begin(), captions.end(), [&](const QString& caption) {
      return CaptionInkFits(caption, candidate, size, alignment);
    });
    if (allFit) return candidate;
  }
  return std::nullopt;
}

CaptionFit FitCaption(const QString& caption, const QFont& font, Qt::Alignment alignment,
                      const QRect& home, const QRect& room, int minimumPixelSize) {
  // A null room means the caption only shrinks within home.
  if (room.isNull()) {
    return {home, FontFittingCaptions({caption}, font, home.size(), alignment, minimumPixelSize)};
  }
  // With the font's own size as the minimum, only that one size is tried.
  if (auto fitting = FontFittingCaptions({caption}, font, home.size(), alignment, font.pixelSize()))
    return {home, fitting};
  // The box keeps home's top and height but takes room's horizontal span.
  const QRect wider(room.left(), home.top(), room.width(), home.height());
  return {wider, FontFittingCaptions({caption}, font, wider.size(), alignment, minimumPixelSize)};
}

}  // namespace plakora
