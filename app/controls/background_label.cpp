// SPDX-License-Identifier: MIT
#include "background_label.h"

#include <QPainter>

#include "poster/drawing/control_painting.h"

namespace plakora {

BackgroundLabel::BackgroundLabel(const QColor& textColour, const QColor& background,
                                 Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), textColour_(textColour), background_(background), alignment_(alignment) {
  // Qt is told that each paint covers every pixel, so it does not clear the area first;
  // PaintTiledLabel fills the whole size with the tiled picture or the background colour.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BackgroundLabel::setCaption(const QString& caption) {
  // An unchanged caption schedules no repaint.
  if (caption == caption_) return;
  caption_ = caption;
  update();
}

// There is no equality check here, so every call repaints, even with the same picture.
void BackgroundLabel::setBackgroundPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

// Each paint redraws the whole label from the current fields, using the widget's own font for the
// caption.
void BackgroundLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintTiledLabel(painter, size(),
                  {picture_, background_, caption_, font(), textColour_, alignment_});
}

}  // namespace plakora
