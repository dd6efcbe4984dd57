// SPDX-License-Identifier: MIT
#include "pdf_run.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <cmath>
#include <vector>

#include "poster/drawing/poster_renderer.h"
#include "poster/layout/poster_geometry.h"
#include "poster_pdf.h"
#include "runtime/files/write_file_atomically.h"
#include "runtime/qr/poster_qr_check.h"

namespace plakora::batch {
namespace {

// The poster as the page shows it, at the resolution of its pictures, for the QR check and
// the bleed. Whole pixels only: one the poster covered in part would keep what the memory held.
QImage PosterAt(const PosterModel& model, double scale) {
  QImage poster(static_cast<int>(std::floor(kPosterWidth * scale)),
                static_cast<int>(std::floor(kPosterHeight * scale)), QImage::Format_RGB32);
  QPainter painter(&poster);
  painter.scale(scale, scale);
  PaintPoster(painter, model);
  return poster;
}

}  // namespace

PdfOutcome MakePosterPdf(const LoadedBackdrop& picture, const QList<PosterOrder>& orders,
                         const QList<PosterOutcome>& outcomes, const PrintLayout& layout,
                         const QString& path) {
  PdfOutcome outcome;
  outcome.path = path;
  const QStringList& expected = picture.codes.expected;
  // The posters' own warnings already say what the picture's codes are.
  const PictureCodes scanAlone{expected, {}, {}};
  const double scale = layout.pictureScale();
  const double smallest = layout.smallestModulePixels(kPosterWidth * scale);
  const bool bleeds = layout.forCutting && layout.bleedMm > 0;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  PosterPdf pdf(layout, &buffer);
  QThreadPool pool;
  // As for the posters: a few drawn pages wait for a thread, not all of them.
  QSemaphore inFlight(2 * pool.maxThreadCount());
  std::vector<QString> warnings;
  warnings.reserve(static_cast<std::size_t>(orders.size()));
  for (qsizetype i = 0; i < orders.size(); ++i) {
    if (!outcomes[i].written()) continue;
    const PosterModel poster =
        MakePosterModel(picture.backdrop, orders[i].device, orders[i].amount);
    const bool checked = !expected.isEmpty();  // else the posters' own warnings say so
    const QImage drawn = checked || bleeds ? PosterAt(poster, scale) : QImage();
    pdf.addPoster([&poster](QPainter& painter) { PaintPoster(painter, poster); },
                  bleeds ? drawn : QImage());
    if (!checked) continue;
    warnings.emplace_back();
    inFlight.acquire();
    pool.start([&expected, &scanAlone, &inFlight, smallest, page = pdf.pageCount(),
                name = outcomes[i].name, drawn, warning = &warnings.back()] {
      const PosterQrVerdict verdict =
          JudgePosterQrCodes(expected, ReadDrawnPosterQrCodes(drawn, expected), smallest);
      if (verdict != PosterQrVerdict::Readable) {
        *warning = QStringLiteral("第 %1 页 %2：%3")
                       .arg(page)
                       .arg(name, QrCodeWarning(scanAlone, verdict));
      }
      inFlight.release();
    });
  }
  pool.waitForDone();
  for (const QString& warning : warnings) {
    if (!warning.isEmpty()) outcome.warnings.append(warning);
  }
  outcome.pages = pdf.pageCount();
  outcome.posters = pdf.posterCount();
  outcome.failure = pdf.finish();
  if (!outcome.failure.isEmpty()) return outcome;
  if (outcome.pages == 0) {
    outcome.failure = QStringLiteral("没有可以放进 PDF 的海报");
    return outcome;
  }
  outcome.failure =
      WriteFileAtomically(path, ByteView(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                         static_cast<std::size_t>(bytes.size())))
          .error;
  return outcome;
}

}  // namespace plakora::batch
