// SPDX-License-Identifier: MIT
#include "picture_box.h"

#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "blend_over_colour.h"
#include "runtime/picture/picture_format.h"

namespace plakora {
namespace {

bool IsAnimatedGif(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  return reader.supportsAnimation() && reader.imageCount() != 1;
}

QImage Fitted(const QImage& frame, PictureMode mode, QSize boxSize, const QColor& background) {
  QImage blended = BlendOverColour(frame, background);
  if (mode == PictureMode::Stretched && blended.size() != boxSize) {
    blended = blended.scaled(boxSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return blended;
}

}  // namespace

PictureBox::PictureBox(PictureMode mode, const QColor& background, QWidget* parent)
    : QWidget(parent), mode_(mode), background_(background) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

PictureBox::~PictureBox() { stopAnimation(); }

PreparedPicture PictureBox::Prepare(ByteView bytes, PictureMode mode, QSize boxSize,
                                    const QColor& background, const std::atomic<bool>* cancelled) {
  const QSize decodeBox = mode == PictureMode::Stretched ? boxSize : QSize();
  const DecodedPicture decoded = ReadPicture(bytes, decodeBox, DecodedPixels::Colour, cancelled);
  PreparedPicture prepared;
  prepared.problem = decoded.problem;
  prepared.formatName = decoded.formatName;
  if (!decoded.ok()) return prepared;
  prepared.shown = Fitted(decoded.image, mode, boxSize, background);
  if (SniffPictureFormat(bytes) == PictureFormat::Gif) {
    QByteArray gif(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qsizetype>(bytes.size()));
    if (IsAnimatedGif(gif)) prepared.animation = std::move(gif);
  }
  return prepared;
}

QImage PictureBox::PreparePrint(ByteView bytes, QSize boxSize, PrintPictureScale print,
                                const QColor& background, const std::atomic<bool>* cancelled) {
  double scale = print.scale;
  const QSize wanted = (QSizeF(boxSize) * scale).toSize();
  const DecodedPicture decoded = ReadPicture(bytes, wanted, DecodedPixels::Colour, cancelled);
  if (!decoded.ok()) return {};
  if (print.upToOwnSize) {
    const QSize own = decoded.image.size();
    scale = std::max(1.0, std::min({scale, own.width() * 1.0 / boxSize.width(),
                                    own.height() * 1.0 / boxSize.height()}));
  }
  QImage larger =
      Fitted(decoded.image, PictureMode::Stretched, (QSizeF(boxSize) * scale).toSize(), background);
  // Rounded to whole pixels the picture may fall short of the box by a fraction of a pixel on
  // one side; the smaller ratio keeps the box covered.
  larger.setDevicePixelRatio(
      std::min(larger.width() * 1.0 / boxSize.width(), larger.height() * 1.0 / boxSize.height()));
  return larger;
}

QImage PictureBox::PreparePlaced(ByteView bytes, const PicturePlacement& placement, QSize boxSize,
                                 double scale, const QColor& background,
                                 const std::atomic<bool>* cancelled) {
  // Decoded no larger than it is drawn, which may be far larger than the box.
  const QSize drawn = (placement.picture.size() * scale).toSize().expandedTo(QSize(1, 1));
  const DecodedPicture decoded = ReadPicture(bytes, drawn, DecodedPixels::Colour, cancelled);
  if (!decoded.ok()) return {};
  QImage placed =
      DrawPlacedPicture(BlendOverColour(decoded.image, background), placement, boxSize, scale);
  placed.setDevicePixelRatio(scale);
  return placed;
}

PreparedPicture PictureBox::prepare(ByteView bytes) const {
  return Prepare(bytes, mode_, size(), background_);
}

bool PictureBox::showPrepared(PreparedPicture picture) {
  if (!picture.ok()) return false;
  stopAnimation();
  placement_ = {};
  shown_ = std::move(picture.shown);
  if (!picture.animation.isEmpty()) {
    movieBytes_ = std::move(picture.animation);
    movieBuffer_.setData(movieBytes_);
    movieBuffer_.open(QIODevice::ReadOnly);
    movie_ = std::make_unique<QMovie>(&movieBuffer_, "gif");
    connect(movie_.get(), &QMovie::frameChanged, this,
            [this] { showFrame(movie_->currentImage()); });
    movie_->start();
  }
  update();
  return true;
}

PreparedPicture PictureBox::setPictureBytes(const ByteBuffer& bytes) {
  PreparedPicture picture = prepare(bytes);
  PreparedPicture outcome{QImage(), picture.problem, picture.formatName, QByteArray()};
  showPrepared(std::move(picture));
  return outcome;
}

void PictureBox::showPlaced(const PicturePlacement& placement, QImage shown, QImage print) {
  placement_ = placement;
  shown_ = std::move(shown);
  print_ = std::move(print);
  update();
}

void PictureBox::setPrintPicture(const QImage& picture) {
  print_ = BlendOverColour(picture, background_);
  update();
}

void PictureBox::showFrame(const QImage& frame) {
  if (frame.isNull()) return;
  shown_ = placement_.stretched
               ? Fitted(frame, mode_, size(), background_)
               : DrawPlacedPicture(BlendOverColour(frame, background_), placement_, size());
  update();
}

void PictureBox::stopAnimation() {
  if (movie_) {
    movie_->stop();
    movie_.reset();
  }
  if (movieBuffer_.isOpen()) movieBuffer_.close();
  movieBytes_.clear();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  if (!shown_.isNull()) painter.drawImage(QPoint(0, 0), print_.isNull() ? shown_ : print_);
}

}  // namespace plakora
