// SPDX-License-Identifier: MIT
#include "transparent_label.h"

#include <QPainter>

#include "poster/drawing/control_painting.h"

namespace plakora {

// Without WA_OpaquePaintEvent, Qt paints the parent's pixels beneath the label before each paint.
TransparentLabel::TransparentLabel(const QColor& textColour, Qt::Alignment alignment,
                                   QWidget* parent)
    : QWidget(parent), textColour_(textColour), alignment_(alignment) {
  // Mouse events pass through the label to whatever lies beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TransparentLabel::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  update();
}

void TransparentLabel::setCaptionFont(const QFont& font) {
  // The optional holds no font at first, so the first call always stores the font and repaints.
  if (captionFont_ == font) return;
  captionFont_ = font;
  update();
}

void TransparentLabel::setHalo(bool halo) {
  if (halo == halo_) return;
  halo_ = halo;
  update();
}

void TransparentLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Until setCaptionFont is called, the caption uses the widget's own font.
  PaintTextLabel(painter, size(),
                 {caption_, captionFont_.value_or(font()), textColour_, alignment_, halo_});
}

}  // namespace plakora
