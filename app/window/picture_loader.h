// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/controls/picture_box.h"
#include "picture_work.h"

namespace plakora {

// Where a load stands, as the window sees it.
struct PictureLoadResult {
  quint64 load = 0;  // which load this is, counted from 1
  QString fileName;
  QString failure;  // why the file gave no picture; empty when it did
  PreparedPicture picture;
  QImage printPicture;  // once print pictures are asked for, see PictureBox::setPrintPicture
};

// A loaded picture's codes, and where the picture goes so that they stay clear.
struct QrCodesResult {
  quint64 load = 0;
  QStringList codes;  // each text once, in reading order
  PicturePlacement placement;
  QImage placedPicture;       // unless stretched: the picture as placed, see PictureBox::showPlaced
  QImage placedPrintPicture;  // the same for print posters, once they are asked for
};

// Loads picture files on a thread of its own, one at a time: the file is read, the picture made
// ready for the box, then its QR codes are read. A new load replaces the one under way, which
// stops at its next row. Results come back on the GUI thread as signals. Nothing here ever
// waits for the thread: a window closed during a load goes at once, and the thread lets go of
// its work when it is done.
class PictureLoader : public QObject {
  Q_OBJECT
 public:
  PictureLoader(std::shared_ptr<PictureWork> work, const CodeClearance& clearance,
                const QColor& background, QSize qrSearchBox, QObject* parent = nullptr);
  ~PictureLoader() override;

  // From the first load on, each picture also comes as a print picture of this scale.
  void preparePrintPictures(PrintPictureScale print);

  // Starts loading `path`; returns the load's number.
  quint64 load(const QString& path);
  // Starts loading a picture file's content held in memory, shown as `name`; as load().
  quint64 loadBytes(const QString& name, ByteBuffer bytes);
  // True from load() until the picture of the latest load, or its failure, has been signalled.
  bool pictureLoading() const { return pictureLoading_; }

 signals:
  // Only for the latest load: a replaced one is never signalled.
  void pictureLoaded(const plakora::PictureLoadResult& result);
  // For every picture that was signalled as loaded, even when a newer load replaced it since:
  // a newer load that fails leaves that picture on the poster.
  void qrCodesRead(const plakora::QrCodesResult& result);

 private:
  struct Shared;
  void deliverPicture(const PictureLoadResult& result);
  void deliverCodes(const QrCodesResult& result);
  quint64 start(const QString& path, const QString& name, std::optional<ByteBuffer> bytes);

  std::shared_ptr<Shared> shared_;
  quint64 latest_ = 0;
  bool pictureLoading_ = false;
};

}  // namespace plakora

Q_DECLARE_METATYPE(plakora::PictureLoadResult)
Q_DECLARE_METATYPE(plakora::QrCodesResult)
