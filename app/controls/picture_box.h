// SPDX-License-Identifier: MIT
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <atomic>
#include <memory>

#include "imaging/byte_buffer.h"
#include "picture_mode.h"
#include "runtime/picture/decode_picture.h"
#include "runtime/poster/picture_placement.h"

class QMovie;

namespace plakora {

// A picture made ready for a box on any thread: decoded, blended over the box colour and, for
// the stretched mode, scaled to the box. An animated GIF keeps its bytes to play them.
struct PreparedPicture {
  QImage shown;
  PictureProblem problem = PictureProblem::None;
  const char* formatName = nullptr;  // for UnsupportedFormat
  QByteArray animation;              // the GIF's bytes when it has several frames
  bool ok() const { return problem == PictureProblem::None; }
};

// How much larger than on screen the pictures of print posters are. With `upToOwnSize` a
// loaded picture smaller than that keeps its own resolution (never below the box's).
struct PrintPictureScale {
  double scale = 1;
  bool upToOwnSize = false;
};

// A box that shows a picture at its natural size at the top-left corner or stretched to the
// whole box, over its background colour. The picture is blended and scaled once when it is
// set; a paint only copies the result. Animated GIFs play.
class PictureBox : public QWidget {
  Q_OBJECT
 public:
  PictureBox(PictureMode mode, const QColor& background, QWidget* parent = nullptr);
  ~PictureBox() override;

  // Decodes `bytes` by their content for a box like this one. Touches no widget, so it may
  // run on any thread; `cancelled` stops it early.
  static PreparedPicture Prepare(ByteView bytes, PictureMode mode, QSize boxSize,
                                 const QColor& background,
                                 const std::atomic<bool>* cancelled = nullptr);
  PreparedPicture prepare(ByteView bytes) const;

  // The stretched picture larger than for the box, for print posters: resampled from `bytes`
  // itself, its device pixel ratio set to the scale it ended at. Null when it cannot be had.
  static QImage PreparePrint(ByteView bytes, QSize boxSize, PrintPictureScale print,
                             const QColor& background,
                             const std::atomic<bool>* cancelled = nullptr);

  // The picture drawn as `placement` puts it, in a stretched box of `boxSize` made `scale`
  // times larger (its device pixel ratio says by how much). Null when it cannot be had.
  static QImage PreparePlaced(ByteView bytes, const PicturePlacement& placement, QSize boxSize,
                              double scale, const QColor& background,
                              const std::atomic<bool>* cancelled = nullptr);

  // Shows a prepared picture. One that failed changes nothing and returns false.
  bool showPrepared(PreparedPicture picture);

  // Shows the picture as `placement` puts it: `shown` for the screen and `print` (or null) for
  // print posters, both made by PreparePlaced; the frames of an animated picture follow it.
  void showPlaced(const PicturePlacement& placement, QImage shown, QImage print);

  // prepare() and showPrepared() in one, for pictures known to be small.
  PreparedPicture setPictureBytes(const ByteBuffer& bytes);

  // From now on `picture`, whose device pixel ratio says how much larger it is, stands in for
  // the picture wherever the box paints, so that posters drawn at a larger scale get its
  // detail. Only for windows that make print posters: on screen it would only cost time.
  void setPrintPicture(const QImage& picture);

  bool hasPicture() const { return !shown_.isNull(); }
  // What a paint on screen copies.
  const QImage& shownPicture() const { return shown_; }
  PictureMode mode() const { return mode_; }
  QColor background() const { return background_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showFrame(const QImage& frame);
  void stopAnimation();

  PictureMode mode_;
  QColor background_;
  PicturePlacement placement_;
  QImage shown_;  // ready to copy: blended, and scaled or placed for the stretched mode
  QImage print_;  // the same, larger, when print posters are made
  QByteArray movieBytes_;
  QBuffer movieBuffer_;
  std::unique_ptr<QMovie> movie_;
};

}  // namespace plakora
