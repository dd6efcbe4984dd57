// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

class QPainter;

namespace plakora {

// How each kind of poster control paints itself, from the painter's origin over `size`. The
// window's controls paint through these, and so does the poster renderer, control by control:
// the same calls give the same pixels.

// A picture box: its background, then its picture (whose device pixel ratio says how much
// larger it is) from the top-left corner.
void PaintPicturePane(QPainter& painter, QSize size, const QColor& background,
                      const QImage& picture);

// A label over a picture tiled from the top-left corner, or its background colour where it
// has none.
struct TiledLabel {
  QImage tile;  // blended over `background`; its device pixel ratio says its scale
  QColor background;
  QString caption;
  QFont font;
  QColor textColour;
  Qt::Alignment alignment;
};
void PaintTiledLabel(QPainter& painter, QSize size, const TiledLabel& label);

// A label that paints only its caption, with a dark halo beneath it when asked.
struct TextLabel {
  QString caption;
  QFont font;
  QColor textColour;
  Qt::Alignment alignment;
  bool halo = false;
};
void PaintTextLabel(QPainter& painter, QSize size, const TextLabel& label);

}  // namespace plakora
