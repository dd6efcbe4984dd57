// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

#include "picture_load_steps.h"
#include "poster/layout/poster_layout.h"
#include "poster/picture/picture_preparation.h"
#include "poster/rules/picture_treatment.h"
#include "runtime/qr/picture_codes.h"

namespace plakora {

// Where a load stands, as the window sees it.
struct PictureLoadResult {
  quint64 load = 0;  // which load this is, counted from 1
  QString fileName;
  QString failure;  // why the file gave no picture, or why its picture is refused; empty if neither
  QString warning;  // what its codes make every poster of it told first; empty when they are fine
  PreparedPicture picture;
  QImage printPicture;  // when the load asked for print pictures: the picture at their scale
};

// A loaded picture's codes, and where the picture goes so that they stay clear.
struct QrCodesResult {
  quint64 load = 0;
  PictureCodes codes;           // what its codes make of its posters
  TreatmentDecision treatment;  // what was decided for the picture, and why
  PicturePlacement placement;   // as drawn: composed only where the composition read back
  QImage placedPicture;         // unless stretched: the picture as placed, in the box's size
  QImage placedPrintPicture;    // the same for print posters, when the load asked for them
  // A composed code's print picture without its modules, which a PDF draws as shapes.
  QImage printPictureUnderCode;
};

// What a load makes besides the picture for the screen.
struct PictureLoadSettings {
  std::optional<PrintPictureScale> print;  // also the picture for print posters of this scale
  // Posters wait for the placement of the picture this load replaces: it runs to its end first.
  bool keepReplacedPlacement = false;
};

// Loads picture files on a thread of its own, one at a time: the file is read, the picture made
// ready for the box and its QR codes read (a picture whose codes are refused fails to load),
// then the picture is placed so that the codes it must keep stay clear. A new load replaces the one
// under way, which stops at its next row, or between the steps of its placement unless posters
// wait for that; should the new load fail, the picture still shown is placed again. Results come
// back on the GUI thread as signals. Nothing
// here ever waits for the thread: a window closed during a load goes at once, and the thread lets
// go of its work when it is done.
class PictureLoader : public QObject {
  Q_OBJECT
 public:
  // Pictures are made ready for the base picture of `layout`.
  PictureLoader(std::shared_ptr<PictureLoadSteps> work, const PosterLayout& layout,
                QObject* parent = nullptr);
  ~PictureLoader() override;

  // Starts loading `path`; returns the load's number.
  quint64 load(const QString& path, const PictureLoadSettings& settings = {});
  // Starts loading a picture file's content held in memory, shown as `name`; as load().
  quint64 loadBytes(const QString& name, ByteBuffer bytes,
                    const PictureLoadSettings& settings = {});
  // True from load() until the picture of the latest load, or its failure, has been signalled.
  bool pictureLoading() const { return pictureLoading_; }

 signals:
  // Only for the latest load: a replaced one is never signalled.
  void pictureLoaded(const plakora::PictureLoadResult& result);
  // For every picture that was signalled as loaded, unless a newer load stopped its placement
  // and gave a picture: a newer load that fails leaves that picture on the poster. Always before
  // any newer load's picture is signalled, so posters ordered on a picture are drawn on it.
  void qrCodesRead(const plakora::QrCodesResult& result);

 private:
  struct Shared;
  void deliverPicture(const PictureLoadResult& result);
  void deliverCodes(const QrCodesResult& result);
  quint64 start(const QString& path, const QString& name, std::optional<ByteBuffer> bytes,
                const PictureLoadSettings& settings);

  std::shared_ptr<Shared> shared_;
  quint64 latest_ = 0;
  bool pictureLoading_ = false;
};

}  // namespace plakora

Q_DECLARE_METATYPE(plakora::PictureLoadResult)
Q_DECLARE_METATYPE(plakora::QrCodesResult)
