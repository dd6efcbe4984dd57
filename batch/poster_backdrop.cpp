// SPDX-License-Identifier: MIT
#include "poster_backdrop.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "poster/session/poster_session.h"

namespace plakora::batch {
namespace {

const QString kNoPrintPicture = QStringLiteral("无法生成打印尺寸的图片（图片太大或内存不足）");

}  // namespace

LoadedBackdrop LoadBackdrop(const QString& picture, std::optional<PrintPictureScale> print) {
  LoadedBackdrop loaded;
  PosterSession session(std::make_shared<DecodingLoadSteps>(), print);
  // The picture loads on the loader's thread while the built-in pictures are made here.
  if (!picture.isEmpty()) session.load(picture);
  loaded.failure = session.showBuiltinPictures(picture.isEmpty());
  if (!loaded.failure.isEmpty()) return loaded;
  // The picture and its codes come as queued events, which only the loop delivers.
  while (!session.readyForPoster()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  loaded.failure = session.loadFailure();
  if (!loaded.failure.isEmpty()) return loaded;
  loaded.backdrop = session.sharedBackdrop();
  loaded.codes = session.codes();
  if (session.printPictureMissing()) loaded.printFailure = kNoPrintPicture;
  return loaded;
}

}  // namespace plakora::batch
