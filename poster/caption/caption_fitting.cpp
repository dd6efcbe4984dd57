// SPDX-License-Identifier: MIT
#include "caption_fitting.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "caption_drawing.h"

namespace plakora {
namespace {

bool AnyInkInRows(const QImage& image, int top, int bottom, int left, int right) {
  for (int y = top; y < bottom; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = left; x < right; ++x) {
      if (qAlpha(row[x]) != 0) return true;
    }
  }
  return false;
}

// Narrower settings of a caption at one size, widest first, down to three quarters of its width,
// where figures still read. Condensed, not set closer: Qt's PDF writer piles up letters given a
// negative spacing.
constexpr int kCondensedStretches[] = {95, 90, 85, 80, 75};

// `font` at the largest pixel size, from its own down to `minimumPixelSize`, at which the ink of
// `caption` fits the box: at each size as designed, else condensed.
std::optional<QFont> FontFittingCaptionClosely(const QString& caption, const QFont& font,
                                               QSize size, Qt::Alignment alignment,
                                               int minimumPixelSize) {
  for (int pixels = font.pixelSize(); pixels >= minimumPixelSize; --pixels) {
    QFont candidate = font;
    candidate.setPixelSize(pixels);
    if (CaptionInkFits(caption, candidate, size, alignment)) return candidate;
    for (const int stretch : kCondensedStretches) {
      QFont condensed = candidate;
      condensed.setStretch(stretch);
      // Ink is never much narrower than the advance: spare drawing what cannot fit.
      if (QFontMetrics(condensed).horizontalAdvance(caption) - pixels / 2 > size.width()) continue;
      if (CaptionInkFits(caption, condensed, size, alignment)) return condensed;
    }
  }
  return std::nullopt;
}

// Ink is kept one pixel clear of the edges: glyphs rasterise a little differently from one
// platform's font engine to another's, and a clear edge shows that nothing was cut.
constexpr int kClearEdge = 1;

}  // namespace

bool CaptionInkFits(const QString& caption, const QFont& font, QSize size,
                    Qt::Alignment alignment) {
  if (caption.isEmpty()) return true;
  // The box with room around it for the ink that runs past it.
  const QFontMetrics metrics(font);
  const int margin = std::max(metrics.horizontalAdvance(caption), metrics.height()) + 2;
  QImage canvas(size.width() + 2 * margin, size.height() + 2 * margin,
                QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    QPainter painter(&canvas);
    DrawCaption(painter, QRect(QPoint(margin, margin), size), caption, font, Qt::black, alignment);
  }
  const int left = margin + kClearEdge;
  const int top = margin + kClearEdge;
  const int right = margin + size.width() - kClearEdge;
  const int bottom = margin + size.height() - kClearEdge;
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
    const bool allFit = std::all_of(captions.begin(), captions.end(), [&](const QString& caption) {
      return CaptionInkFits(caption, candidate, size, alignment);
    });
    if (allFit) return candidate;
  }
  return std::nullopt;
}

CaptionFit FitCaption(const QString& caption, const QFont& font, Qt::Alignment alignment,
                      const QRect& home, const QRect& room, int minimumPixelSize) {
  if (room.isNull()) {
    return {home, FontFittingCaptions({caption}, font, home.size(), alignment, minimumPixelSize)};
  }
  if (auto fitting = FontFittingCaptions({caption}, font, home.size(), alignment, font.pixelSize()))
    return {home, fitting};
  const QRect wider(room.left(), home.top(), room.width(), home.height());
  // Condensing draws a caption larger; it lets through none that would not fit as designed at
  // the smallest size, which is as small as text still reads.
  QFont smallest = font;
  smallest.setPixelSize(minimumPixelSize);
  if (!CaptionInkFits(caption, smallest, wider.size(), alignment)) return {wider, std::nullopt};
  return {wider,
          FontFittingCaptionClosely(caption, font, wider.size(), alignment, minimumPixelSize)};
}

}  // namespace plakora
