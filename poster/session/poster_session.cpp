// SPDX-License-Identifier: MIT
#include "poster_session.h"

#include <algorithm>
#include <utility>

#include "poster/model/amount_text.h"

namespace plakora {

// codes_ starts with a value, from JudgePictureCodes of an empty argument, so readyForPoster()
// holds before any load starts and a poster ordered then is made at once on the built-in backdrop.
PosterSession::PosterSession(std::shared_ptr<PictureLoadSteps> work,
                             std::optional<PrintPictureScale> print, QObject* parent)
    : QObject(parent), print_(print), codes_(JudgePictureCodes({})) {
  backdrop_.layout = MakePosterLayout();
  // The loader is given backdrop_.layout, so the layout has to be made on the line before.
  loader_ = new PictureLoader(std::move(work), backdrop_.layout, this);
  connect(loader_, &PictureLoader::pictureLoaded, this, &PosterSession::onPictureLoaded);
  connect(loader_, &PictureLoader::qrCodesRead, this, &PosterSession::onQrCodesRead);
}

QString PosterSession::showBuiltinPictures(bool withBasePicture) {
  BuiltinBackdrop builtin = MakeBuiltinBackdrop(print_, withBasePicture);
  // On a failure the backdrop shown so far is kept whole, and only the reason goes back.
  if (builtin.failure.isEmpty()) backdrop_ = std::move(builtin.backdrop);
  return builtin.failure;
}

bool PosterSession::selectDevice(int device) {
  // Out of range, for example 0, device_ keeps its value.
  if (device < 1 || device > kDeviceCount) return false;
  device_ = device;
  return true;
}

void PosterSession::setTypedAmount(const QString& typed) { amount_ = CleanAmount(typed); }

void PosterSession::load(const QString& path) {
  // The settings are taken before the load starts, from the orders pending right then.
  const PictureLoadSettings settings = loadSettings();
  // This clears the previous load's failure and its drop count, so both describe only this load.
  startedLoad();
  loader_->load(path, settings);
}

void PosterSession::loadBytes(const QString& name, ByteBuffer bytes) {
  const PictureLoadSettings settings = loadSettings();
  startedLoad();
  loader_->loadBytes(name, std::move(bytes), settings);
}

PictureLoadSettings PosterSession::loadSettings() const {
  // Posters ordered on the picture shown wait for its placement; without them a newer load
  // stops it, so that the newer picture shows sooner.
  const bool ordersWait =
      std::any_of(pending_.cbegin(), pending_.cend(),
                  [this](const PendingOrder& order) { return order.load == shownLoad_; });
  return {print_, ordersWait};
}

void PosterSession::startedLoad() {
  loadFailure_.clear();
  ordersDropped_ = 0;
}

PosterModel PosterSession::posterOf(const PosterOrder& order) const {
  return MakePosterModel(sharedBackdrop(), order.device, order.amount);
}

quint64 PosterSession::orderPoster(PosterHandOff handOff) {
  PosterOrder order = currentOrder();
  order.handOff = handOff;
  // The pre-increment makes the first order of a session number 1.
  order.number = ++ordersMade_;
  if (readyForPoster()) {
    emit posterReady({order, posterOf(order), *codes_});
  } else {
    // During a load the order gets no load number, so it takes whatever this load gives. Otherwise
    // it waits for the codes of shownLoad_, which are unread between onPictureLoaded and
    // onQrCodesRead.
    pending_.append({order, pictureLoading() ? std::nullopt : std::optional(shownLoad_)});
  }
  return order.number;
}

// Only the base picture changes; the print picture and the codes stay as they were.
void PosterSession::showFrame(const QImage& frame) { backdrop_.base = frame; }

void PosterSession::onPictureLoaded(const PictureLoadResult& result) {
  // On success this is empty, so loadFailure() is cleared by a picture that loaded.
  loadFailure_ = result.failure;
  if (!result.failure.isEmpty()) {
    // A poster ordered for the new picture is not made with the old one.
    ordersDropped_ =
        static_cast<int>(pending_.removeIf([](const PendingOrder& order) { return !order.load; }));
  } else {
    SetBasePicture(backdrop_, result.picture.shown, result.printPicture);
    // This is never set when no print scale was asked for, even if printPicture is null.
    printPictureMissing_ = print_ && result.printPicture.isNull();
    shownLoad_ = result.load;
    // The codes are cleared, so readyForPoster() stays false until onQrCodesRead brings this
    // load's codes.
    codes_.reset();
    for (PendingOrder& order : pending_) {
      // Orders made during the load now wait for this load's codes.
      if (!order.load) order.load = result.load;
    }
  }
  emit pictureLoaded(result);
}

void PosterSession::onQrCodesRead(const QrCodesResult& result) {
  // Codes from an older load are ignored. For example, load 3's codes that arrive after load 4's
  // picture is shown are dropped.
  if (result.load != shownLoad_) return;
  // A stretched placement keeps the picture that onPictureLoaded set.
  if (!result.placement.stretched) {
    SetBasePicture(backdrop_, result.placedPicture, result.placedPrintPicture);
    // This can only set the flag, never clear it, so a miss found in onPictureLoaded stands.
    if (print_ && result.placedPrintPicture.isNull()) printPictureMissing_ = true;
    if (result.placement.composed && !result.printPictureUnderCode.isNull()) {
      backdrop_.vectorCode = std::make_shared<const ComposedCode>(*result.placement.composed);
      backdrop_.baseUnderCode = result.printPictureUnderCode;
    }
  }
  codes_ = result.codes;
  emit picturePlaced(result);
  // Each poster as it was ordered, on the picture and codes it was ordered for.
  while (!pending_.isEmpty() && pending_.front().load == result.load) {
    const PosterOrder order = pending_.takeFirst().order;
    emit posterReady({order, posterOf(order), *codes_});
  }
}

}  // namespace plakora
