// SPDX-License-Identifier: MIT
#include "poster_copy.h"

#include <QClipboard>
#include <QGuiApplication>

#include "poster_mime_data.h"

namespace plakora {

void CopyPosterToClipboard(const PosterOutcome& outcome) {
  // A poster that was not written returns before the clipboard is touched.
  if (!outcome.written()) return;
  // release() hands the mime data over to the clipboard, which takes ownership of it.
  QGuiApplication::clipboard()->setMimeData(PosterMimeData(outcome).release());
}

}  // namespace plakora
