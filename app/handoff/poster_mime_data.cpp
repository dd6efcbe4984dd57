// SPDX-License-Identifier: MIT
#include "poster_mime_data.h"

#include <QUrl>

namespace plakora {

std::unique_ptr<QMimeData> PosterMimeData(const PosterOutcome& outcome) {
  auto mime = std::make_unique<QMimeData>();
  // The file's URL is always set; the pixels are added only when the outcome has an image.
  mime->setUrls({QUrl::fromLocalFile(outcome.filePath)});
  if (!outcome.image.isNull()) mime->setImageData(outcome.image);
  return mime;
}

}  // namespace plakora
