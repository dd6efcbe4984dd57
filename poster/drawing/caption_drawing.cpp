// SPDX-License-Identifier: MIT
#include "caption_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace plakora {

namespace {

constexpr int kFlags = Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip;

// Joining the letters' outline with its stroke takes milliseconds, and the caption is the same
// on every poster: each thread keeps the last halo it made, for the outline it made it from.
const QPainterPath& Halo(const QPainterPath& outline) {
  thread_local QPainterPath madeFrom;
  thread_local QPainterPath halo;
  if (outline != madeFrom) {
    QPainterPathStroker stroker;
    stroker.setWidth(4);  // two pixels outside the letters
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    // One path, so that the halo is equally dark everywhere.
    halo = stroker.createStroke(outline).united(outline);
    madeFrom = outline;
  }
  return halo;
}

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
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(Halo(outline), QColor(0, 0, 0, 179));  // 70 % black
  painter.restore();
}

}  // namespace plakora
