// SPDX-License-Identifier: MIT
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <memory>

#include "poster/picture/picture_preparation.h"
#include "poster/rules/picture_placement.h"

class QMovie;

namespace plakora {

// A box that shows a picture at its natural size at the top-left corner or stretched to the
// whole box, over its background colour. The picture comes ready to copy; a paint only copies
// it. Animated GIFs play.
class PictureBox : public QWidget {
  Q_OBJECT
 public:
  PictureBox(PictureMode mode, const QColor& background, QWidget* parent = nullptr);
  ~PictureBox() override;

  // Shows a prepared picture. One that failed changes nothing and returns false.
  bool showPrepared(PreparedPicture picture);

  // Shows a picture made ready for this box; it does not play.
  void showPicture(const QImage& picture);

  // Shows the picture as `placement` puts it, `shown` made by PreparePlacedPicture; the frames
  // of an animated picture follow it.
  void showPlaced(const PicturePlacement& placement, QImage shown);

  bool hasPicture() const { return !shown_.isNull(); }
  // What a paint copies.
  const QImage& shownPicture() const { return shown_; }
  PictureMode mode() const { return mode_; }
  QColor background() const { return background_; }

 signals:
  // An animated picture showed its next frame.
  void frameShown();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showFrame(const QImage& frame);
  void stopAnimation();

  PictureMode mode_;
  QColor background_;
  PicturePlacement placement_;
  QImage shown_;  // ready to copy: blended, and scaled or placed for the stretched mode
  QByteArray movieBytes_;
  QBuffer movieBuffer_;
  std::unique_ptr<QMovie> movie_;
};

}  // namespace plakora
