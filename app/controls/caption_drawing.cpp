// SPDX-License-Identifier: MIT
#include "caption_drawing.h"

#include <QPainter>

namespace plakora {

void DrawCaption(QPainter& painter, const QRect& rect, const QString& caption, const QFont& font,
                 const QColor& colour, Qt::Alignment alignment) {
  // An empty caption returns at once and leaves the painter's font, pen and background mode as
  // they were.
  if (caption.isEmpty()) return;
  painter.setFont(font);
  painter.setPen(colour);
  // In transparent mode drawText does not fill the painter's background brush behind the glyphs.
  painter.setBackgroundMode(Qt::TransparentMode);
  // CaptionInkFits measures text drawn as this draws it, so changing these flags changes what
  // fits. TextDontClip lets ink spill past `rect`, TextShowMnemonic turns "&x" into an underlined
  // x, and TextSingleLine draws the caption as one line.
  painter.drawText(
      rect,
      static_cast<int>(alignment) | Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip,
      caption);
}

}  // namespace plakora
