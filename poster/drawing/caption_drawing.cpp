// SPDX-License-Identifier: MIT
#include "caption_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace plakora {

namespace {

constexpr int kFlags = Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip;

}  // namespace

void DrawCaption(QPainter& painter, const QRect& rect, const QString& caption, const QFont& font,
                 const QColor& colour, Qt::Alignment alignment) {
  if (caption.isEmpty()) return;
  painter.setFont(font);
  painter.setPen(colour);
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.drawText(rect, static_cast<int>(alignment) | kFlags, caption);
}

void DrawCaptionHalo(QPainter& painter, const QRect& rect, const QString& caption,
                     const QFont& font, Qt::Alignment alignment) {
  if (caption.isEmpty()) return;
  painter.save();
  painter.setFont(font);
  // Where drawText puts the line; the halo follows its outline from the same baseline.
  const QString shown = QString(caption).remove(QLatin1Char('&'));
  const QRectF line =
      painter.boundingRect(QRectF(rect), static_cast<int>(alignment) | kFlags, shown);
  QPainterPath outline;
  outline.addText(QPointF(line.left(), line.top() + QFontMetricsF(font).ascent()), font, shown);
  QPainterPathStroker stroker;
  stroker.setWidth(4);  // two pixels outside the letters
  stroker.setJoinStyle(Qt::RoundJoin);
  stroker.setCapStyle(Qt::RoundCap);
  painter.setRenderHint(QPainter::Antialiasing);
  // One path, so that the halo is equally dark everywhere: 70 % black.
  painter.fillPath(stroker.createStroke(outline).united(outline), QColor(0, 0, 0, 179));
  painter.restore();
}

}  // namespace plakora
