// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "poster/model/poster_model.h"
#include "runtime/qr/picture_codes.h"

namespace plakora::batch {

// The picture every poster of a run is drawn on, with its QR codes.
struct LoadedBackdrop {
  std::shared_ptr<const PosterBackdrop> backdrop;
  PictureCodes codes = JudgePictureCodes({});  // the built-in picture has none
  QString failure;  // why the picture gave no backdrop; empty when it did
  // Why the picture loaded for the screen but not at the print scale: the posters cannot be
  // drawn as asked, and the screen's picture enlarged is no print poster.
  QString printFailure;
};

// Loads `picture` as the window does, through its session, or keeps the built-in picture when
// it is empty; at `print`'s scale, or for screens. Waits for the picture and its codes.
LoadedBackdrop LoadBackdrop(const QString& picture, std::optional<PrintPictureScale> print);

}  // namespace plakora::batch
