// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "poster/model/picture_load_steps.h"
#include "poster/model/picture_loader.h"
#include "poster/model/poster_model.h"
#include "poster_order.h"
#include "runtime/qr/picture_codes.h"

namespace plakora {

// A poster whose picture and codes are in: what to draw and the codes it must keep.
struct PosterToMake {
  PosterOrder order;
  PosterModel model;
  PictureCodes codes;
};

// The poster being edited, without widgets: the backdrop of the picture shown, the device, the
// amount, the picture's codes and the posters ordered before they were in. A picture loads,
// its codes are read and it is placed so that they stay clear; posters ordered meanwhile are
// made once that is done. The window shows it, plakora-batch draws its posters from it.
class PosterSession : public QObject {
  Q_OBJECT
 public:
  // Loads pictures with `work`, also at `print`'s scale when given.
  explicit PosterSession(std::shared_ptr<PictureLoadSteps> work,
                         std::optional<PrintPictureScale> print = std::nullopt,
                         QObject* parent = nullptr);

  // Makes the backdrop of the built-in pictures, without the base picture when a loaded one is
  // about to take its place. Empty, or why a built-in picture would not decode.
  QString showBuiltinPictures(bool withBasePicture = true);

  const PosterBackdrop& backdrop() const { return backdrop_; }
  std::shared_ptr<const PosterBackdrop> sharedBackdrop() const {
    return std::make_shared<const PosterBackdrop>(backdrop_);
  }

  // Device 1 to kDeviceCount; any other number changes nothing and gives false.
  bool selectDevice(int device);
  int device() const { return device_; }
  QString deviceText() const { return DeviceText(device_); }
  // Takes what the user typed, cleaned as the header shows it.
  void setTypedAmount(const QString& typed);
  const QString& amount() const { return amount_; }

  // Starts loading a picture file, or a picture file's content held in memory, called `name`.
  void load(const QString& path);
  void loadBytes(const QString& name, ByteBuffer bytes);
  bool pictureLoading() const { return loader_->pictureLoading(); }
  // Why the latest load gave no picture; empty while it runs and once it gave one.
  const QString& loadFailure() const { return loadFailure_; }
  // True when the shown picture could not be had at the print scale.
  bool printPictureMissing() const { return printPictureMissing_; }
  // True when no load is under way and the shown picture's codes are read.
  bool readyForPoster() const { return !pictureLoading() && codes_.has_value(); }
  // The shown picture's codes; readyForPoster() first.
  const PictureCodes& codes() const { return *codes_; }
  bool posterPending() const { return !pending_.isEmpty(); }
  // Posters ordered and waiting for their picture's codes.
  int postersPending() const { return static_cast<int>(pending_.size()); }
  // Posters ordered on the latest load that its failure dropped; 0 once a load gave a picture.
  int ordersDropped() const { return ordersDropped_; }

  PosterOrder currentOrder() const { return {device_, amount_}; }
  PosterModel posterOf(const PosterOrder& order) const;
  PosterModel currentPoster() const { return posterOf(currentOrder()); }

  // Orders the poster of the device and amount now: posterReady at once when the picture and
  // its codes are in. Otherwise it is made with the picture shown now once its codes are read,
  // or, during a load, with that load's picture, and dropped if that load fails. Returns the
  // order's number, which its PosterToMake carries.
  quint64 orderPoster(PosterHandOff handOff = PosterHandOff::None);

  // An animated picture's frame, which posters show from now on.
  void showFrame(const QImage& frame);

 signals:
  // The latest load's picture, or why it gave none; the backdrop has taken the picture.
  void pictureLoaded(const plakora::PictureLoadResult& result);
  // The shown picture's codes, and where it goes; the backdrop has taken the placement.
  void picturePlaced(const plakora::QrCodesResult& result);
  // An ordered poster whose picture and codes are in, in the order the posters were ordered.
  void posterReady(const plakora::PosterToMake& poster);

 private:
  void onPictureLoaded(const PictureLoadResult& result);
  void onQrCodesRead(const QrCodesResult& result);
  void startedLoad();
  PictureLoadSettings loadSettings() const;

  // A poster ordered before its picture's codes were read.
  struct PendingOrder {
    PosterOrder order;
    std::optional<quint64> load;  // the shown picture's load, whose codes it waits for; none:
                                  // the picture of the load under way
  };

  std::optional<PrintPictureScale> print_;
  PictureLoader* loader_ = nullptr;
  PosterBackdrop backdrop_;
  int device_ = 1;
  QString amount_;
  quint64 shownLoad_ = 0;              // the load whose picture the backdrop holds
  std::optional<PictureCodes> codes_;  // its codes, once read; the built-in picture has none
  QList<PendingOrder> pending_;
  QString loadFailure_;
  int ordersDropped_ = 0;
  quint64 ordersMade_ = 0;
  bool printPictureMissing_ = false;
};

}  // namespace plakora

Q_DECLARE_METATYPE(plakora::PosterToMake)
