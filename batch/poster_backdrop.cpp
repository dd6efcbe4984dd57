// SPDX-License-Identifier: MIT
#include "poster_backdrop.h"

#include <QEventLoop>

#include "poster/model/picture_loader.h"

namespace plakora::batch {

LoadedBackdrop LoadBackdrop(const QString& picture, std::optional<PrintPictureScale> print) {
  LoadedBackdrop loaded;
  BuiltinBackdrop builtin = MakeBuiltinBackdrop(print);
  if (!builtin.broken.isEmpty()) {
    loaded.failure = QStringLiteral("内置图片无法解码: %1").arg(builtin.broken);
    return loaded;
  }
  PosterBackdrop backdrop = std::move(builtin.backdrop);
  if (!picture.isEmpty()) {
    PictureLoader loader(std::make_shared<DecodingPictureWork>(), backdrop.layout);
    QEventLoop loop;
    QObject::connect(&loader, &PictureLoader::pictureLoaded, &loop,
                     [&](const PictureLoadResult& result) {
                       loaded.failure = result.failure;
                       if (!result.failure.isEmpty()) {
                         loop.quit();
                         return;
                       }
                       ShowBasePicture(backdrop, result.picture.shown, result.printPicture);
                     });
    QObject::connect(&loader, &PictureLoader::qrCodesRead, &loop, [&](const QrCodesResult& result) {
      loaded.codes = result.codes;
      if (!result.placement.stretched) {
        ShowBasePicture(backdrop, result.placedPicture, result.placedPrintPicture);
      }
      loop.quit();
    });
    loader.load(picture, {print});
    loop.exec();
    if (!loaded.failure.isEmpty()) return loaded;
  }
  loaded.backdrop = std::make_shared<const PosterBackdrop>(std::move(backdrop));
  return loaded;
}

}  // namespace plakora::batch
