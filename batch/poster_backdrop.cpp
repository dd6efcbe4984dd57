// SPDX-License-Identifier: MIT
#include "poster_backdrop.h"

#include <QEventLoop>

#include "poster/model/picture_loader.h"

namespace plakora::batch {
namespace {

const QString kNoPrintPicture = QStringLiteral("无法生成打印尺寸的图片（图片太大或内存不足）");

}  // namespace

LoadedBackdrop LoadBackdrop(const QString& picture, std::optional<PrintPictureScale> print) {
  LoadedBackdrop loaded;
  // The picture loads on the loader's thread while the built-in pictures are made here.
  PictureLoader loader(std::make_shared<DecodingPictureWork>(), MakePosterLayout());
  QEventLoop loop;
  std::optional<PictureLoadResult> shown;
  std::optional<QrCodesResult> placed;
  QObject::connect(&loader, &PictureLoader::pictureLoaded, &loop,
                   [&](const PictureLoadResult& result) {
                     shown = result;
                     if (!result.failure.isEmpty()) loop.quit();
                   });
  QObject::connect(&loader, &PictureLoader::qrCodesRead, &loop, [&](const QrCodesResult& result) {
    placed = result;
    loop.quit();
  });
  if (!picture.isEmpty()) loader.load(picture, {print});

  BuiltinBackdrop builtin = MakeBuiltinBackdrop(print, picture.isEmpty());
  if (!builtin.failure.isEmpty()) {
    loaded.failure = builtin.failure;
    return loaded;
  }
  PosterBackdrop backdrop = std::move(builtin.backdrop);
  if (!picture.isEmpty()) {
    // Both results come as queued events, which only the loop delivers.
    loop.exec();
    if (!shown->failure.isEmpty()) {
      loaded.failure = shown->failure;
      return loaded;
    }
    ShowBasePicture(backdrop, shown->picture.shown, shown->printPicture);
    if (print && shown->printPicture.isNull()) loaded.printFailure = kNoPrintPicture;
    loaded.codes = placed->codes;
    if (!placed->placement.stretched) {
      ShowBasePicture(backdrop, placed->placedPicture, placed->placedPrintPicture);
      if (print && placed->placedPrintPicture.isNull()) loaded.printFailure = kNoPrintPicture;
    }
  }
  loaded.backdrop = std::make_shared<const PosterBackdrop>(std::move(backdrop));
  return loaded;
}

}  // namespace plakora::batch
