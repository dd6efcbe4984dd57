// SPDX-License-Identifier: MIT
#include "poster_copy.h"

#include <QClipboard>
#include <QGuiApplication>

#include "poster_mime_data.h"

namespace plakora {

StatusValue CopiedStatusOf(const PosterOutcome& outcome) {
  StatusValue status = StatusOf(outcome);
  if (!outcome.written()) return status;
  status.text = QStringLiteral("已复制 -> ") + outcome.name;
  if (!outcome.warning.isEmpty()) status.text += QStringLiteral("，") + outcome.warning;
  return status;
}

void CopyPosterToClipboard(const PosterOutcome& outcome) {
  if (!outcome.written()) return;
  QGuiApplication::clipboard()->setMimeData(PosterMimeData(outcome).release());
}

}  // namespace plakora
