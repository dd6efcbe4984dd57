// SPDX-License-Identifier: MIT
#include "poster_pdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "imaging/poster_geometry.h"

namespace plakora::batch {
namespace {

// Fine enough that the poster's place on the page is exact to well under a printer's dot.
constexpr int kPdfDotsPerInch = 1200;

}  // namespace

struct PosterPdf::Writer {
  QByteArray bytes;
  QBuffer buffer{&bytes};
  std::unique_ptr<QPdfWriter> pdf;
  QPainter painter;
};

PosterPdf::PosterPdf(const PrintLayout& layout) : layout_(layout), writer_(new Writer) {
  writer_->buffer.open(QIODevice::WriteOnly);
  writer_->pdf = std::make_unique<QPdfWriter>(&writer_->buffer);
  QPdfWriter& pdf = *writer_->pdf;
  pdf.setCreator(QStringLiteral("Plakora"));
  pdf.setTitle(QStringLiteral("收款码海报"));
  pdf.setResolution(kPdfDotsPerInch);
  pdf.setPageLayout(QPageLayout(
      QPageSize(layout.pageMm(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
      QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
}

PosterPdf::~PosterPdf() = default;

void PosterPdf::addPage(const std::function<void(QPainter&)>& paint) {
  QPainter& painter = writer_->painter;
  if (pages_ == 0) {
    painter.begin(writer_->pdf.get());
  } else {
    writer_->pdf->newPage();
  }
  ++pages_;
  // The page as the writer made it, whose size is rounded to whole points.
  const int dpi = writer_->pdf->resolution();
  const QRectF sheet = writer_->pdf->pageLayout().fullRectPixels(dpi);
  const double dotsPerMm = dpi / kMillimetresPerInch;
  const QSizeF size = layout_.page == PdfPage::Poster
                          ? sheet.size()
                          : QSizeF(layout_.widthMm, layout_.heightMm()) * dotsPerMm;
  const QRectF poster(sheet.center() - QPointF(size.width(), size.height()) / 2, size);
  painter.save();
  painter.translate(poster.topLeft());
  painter.scale(poster.width() / kPosterWidth, poster.height() / kPosterHeight);
  paint(painter);
  painter.restore();
}

QByteArray PosterPdf::finish() {
  if (writer_->painter.isActive()) writer_->painter.end();
  writer_->pdf.reset();
  writer_->buffer.close();
  return writer_->bytes;
}

}  // namespace plakora::batch
