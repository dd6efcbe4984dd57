// SPDX-License-Identifier: MIT
#include "control_painting.h"

#include <QPainter>

#include "poster/caption/caption_drawing.h"

namespace plakora {

void PaintPicturePane(QPainter& painter, QSize size, const QColor& background,
                      const QImage& picture) {
  painter.fillRect(QRect(QPoint(0, 0), size), background);
  if (!picture.isNull()) painter.drawImage(QPoint(0, 0), picture);
}

void PaintTiledLabel(QPainter& painter, QSize size, const TiledLabel& label) {
  const QRect rect(QPoint(0, 0), size);
  if (label.tile.isNull()) {
    painter.fillRect(rect, label.background);
  } else {
    // Tile by tile, which covers the whole label, and unlike a tiled pixmap keeps the
    // picture's device pixel ratio on a PDF too.
    const QSizeF tile = label.tile.deviceIndependentSize();
    for (qreal y = 0; y < size.height(); y += tile.height()) {
      for (qreal x = 0; x < size.width(); x += tile.width()) {
        painter.drawImage(QRectF(QPointF(x, y), tile), label.tile);
      }
    }
  }
  DrawCaption(painter, rect, label.caption, label.font, label.textColour, label.alignment);
}

void PaintTextLabel(QPainter& painter, QSize size, const TextLabel& label) {
  const QRect rect(QPoint(0, 0), size);
  if (label.halo) DrawCaptionHalo(painter, rect, label.caption, label.font, label.alignment);
  DrawCaption(painter, rect, label.caption, label.font, label.textColour, label.alignment);
}

}  // namespace plakora
