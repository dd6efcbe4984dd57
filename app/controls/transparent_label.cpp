// SPDX-License-Identifier: MIT
#include "transparent_label.h"

#include <QEvent>
#include <QPainter>

#include "caption_drawing.h"
#include "caption_fitting.h"

namespace plakora {

TransparentLabel::TransparentLabel(const QColor& textColour, Qt::Alignment alignment,
                                   QWidget* parent)
    : QWidget(parent), textColour_(textColour), alignment_(alignment) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  fitCaption();
}

void TransparentLabel::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  fitCaption();
  update();
}

void TransparentLabel::shrinkCaptionsToFit(int minimumPixelSize) {
  minimumPixelSize_ = minimumPixelSize;
  fitCaption();
  update();
}

void TransparentLabel::fitCaption() {
  if (minimumPixelSize_ <= 0) {
    captionFont_ = font();
    return;
  }
  captionFont_ = FontFittingCaptions({caption_}, font(), size(), alignment_, minimumPixelSize_);
}

void TransparentLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) fitCaption();
  QWidget::changeEvent(event);
}

void TransparentLabel::resizeEvent(QResizeEvent* event) {
  fitCaption();
  QWidget::resizeEvent(event);
}

void TransparentLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A caption too long to fit at any readable size is still shown, cut, as typed.
  DrawCaption(painter, rect(), caption_, captionFont_.value_or(font()), textColour_, alignment_);
}

}  // namespace plakora
