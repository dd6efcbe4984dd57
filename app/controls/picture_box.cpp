// SPDX-License-Identifier: MIT
#include "picture_box.h"

#include <QMovie>
#include <QPainter>
#include <utility>

#include "poster/drawing/control_painting.h"
#include "poster/picture/blend_over_colour.h"

namespace plakora {

PictureBox::PictureBox(PictureMode mode, const QColor& background, QWidget* parent)
    : QWidget(parent), mode_(mode), background_(background) {
  // PaintPicturePane fills the whole box with the background and the shown picture, so Qt need not
  // erase beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// The movie is stopped and deleted, and its buffer closed, before the members are destroyed.
PictureBox::~PictureBox() { stopAnimation(); }

bool PictureBox::showPrepared(PreparedPicture picture) {
  // A failed picture returns before stopAnimation, so the current picture and any animation it has
  // keep going.
  if (!picture.ok()) return false;
  stopAnimation();
  // This drops any placement that showPlaced set, so the frames of the new picture use the default
  // placement.
  placement_ = {};
  shown_ = std::move(picture.shown);
  if (!picture.animation.isEmpty()) {
    // The bytes, the buffer and the movie are members so that the movie can read them for as long
    // as it plays. stopAnimation releases all three.
    movieBytes_ = std::move(picture.animation);
    movieBuffer_.setData(movieBytes_);
    movieBuffer_.open(QIODevice::ReadOnly);
    movie_ = std::make_unique<QMovie>(&movieBuffer_, "gif");
    // Each frame change rebuilds shown_ for the box's current size and placement.
    connect(movie_.get(), &QMovie::frameChanged, this,
            [this] { showFrame(movie_->currentImage()); });
    movie_->start();
  }
  update();
  return true;
}

void PictureBox::showPicture(const QImage& picture) {
  stopAnimation();
  placement_ = {};
  shown_ = picture;
  update();
}

void PictureBox::showPlaced(const PicturePlacement& placement, QImage shown) {
  placement_ = placement;
  shown_ = std::move(shown);
  update();
}

void PictureBox::showFrame(const QImage& frame) {
  // A null frame keeps the last frame shown.
  if (frame.isNull()) return;
  // A stretched placement fits the frame to the box by mode_. Otherwise the frame is blended over
  // the background and placed as placement_ says.
  shown_ = placement_.stretched
               ? FitFrame(frame, mode_, size(), background_)
               : DrawPlacedPicture(BlendOverColour(frame, background_), placement_, size());
  update();
  emit frameShown();
}

void PictureBox::stopAnimation() {
  if (movie_) {
    movie_->stop();
    movie_.reset();
  }
  // The movie is deleted before the buffer it reads is closed.
  if (movieBuffer_.isOpen()) movieBuffer_.close();
  movieBytes_.clear();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The paint only copies shown_; all scaling and blending happened beforehand.
  PaintPicturePane(painter, size(), background_, shown_);
}

}  // namespace plakora
