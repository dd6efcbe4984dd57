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

void TransparentLabel::growSidewaysInto(const QRect& room) {
  home_ = geometry();
  room_ = room;
  fitCaption();
  update();
}

void TransparentLabel::setHalo(bool halo) {
  if (halo == halo_) return;
  halo_ = halo;
  update();
}

void TransparentLabel::fitCaption() {
  if (minimumPixelSize_ <= 0) {
    captionFont_ = font();
    return;
  }
  if (room_.isNull()) {
    captionFont_ = FontFittingCaptions({caption_}, font(), size(), alignment_, minimumPixelSize_);
    return;
  }
  QRect geometry = home_;
  captionFont_ =
      FontFittingCaptions({caption_}, font(), home_.size(), alignment_, font().pixelSize());
  if (!captionFont_) {
    geometry = QRect(room_.left(), home_.top(), room_.width(), home_.height());
    captionFont_ =
        FontFittingCaptions({caption_}, font(), geometry.size(), alignment_, minimumPixelSize_);
  }
  // Moving a transparent label repaints what it leaves, so no ink of a wider caption stays.
  if (this->geometry() != geometry) setGeometry(geometry);
}

void TransparentLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) fitCaption();
  QWidget::changeEvent(event);
}

void TransparentLabel::resizeEvent(QResizeEvent* event) {
  // A label that grows sets its own size while fitting.
  if (room_.isNull()) fitCaption();
  QWidget::resizeEvent(event);
}

void TransparentLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A caption too long to fit at any readable size is still shown, cut, as typed.
  const QFont& font = captionFont_.value_or(this->font());
  if (halo_) DrawCaptionHalo(painter, rect(), caption_, font, alignment_);
  DrawCaption(painter, rect(), caption_, font, textColour_, alignment_);
}

}  // namespace plakora
