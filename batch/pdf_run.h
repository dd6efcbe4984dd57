// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "poster/output/poster_outcome.h"
#include "poster_run.h"
#include "print_layout.h"

namespace plakora::batch {

struct PdfOutcome {
  QString path;
  int pages = 0;
  int posters = 0;
  QString failure;       // empty when the PDF was written; a short reason otherwise
  QStringList warnings;  // "第 2 页 1号设备20元：二维码太小", one per page that has one
};

// Every poster of `orders` that was written (as `outcomes` tell) in one PDF at `path`, laid
// out as `layout` says, drawn on `picture`, loaded at the layout's picture scale. Each
// poster's QR codes are read back from the poster drawn at that scale and judged by their
// printed size.
PdfOutcome MakePosterPdf(const LoadedBackdrop& picture, const QList<PosterOrder>& orders,
                         const QList<PosterOutcome>& outcomes, const PrintLayout& layout,
                         const QString& path);

}  // namespace plakora::batch
