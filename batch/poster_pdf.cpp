// SPDX-License-Identifier: MIT
#include "poster_pdf.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "poster/layout/poster_geometry.h"

namespace plakora::batch {
namespace {

// Fine enough that the poster's place on the page is exact to well under a printer's dot.
constexpr int kPdfDotsPerInch = 1200;

}  // namespace

struct PosterPdf::Writer {
  std::unique_ptr<QPdfWriter> pdf;
  QPainter painter;
};

PosterPdf::PosterPdf(const PrintLayout& layout, QIODevice* device)
    : layout_(layout), writer_(new Writer) {
  // Qt's writer draws into a device it cannot write to without a word.
  if (!device->isOpen() && !device->open(QIODevice::WriteOnly)) {
    failure_ = QStringLiteral("PDF 无法写入：%1").arg(device->errorString());
  } else if (!device->isWritable()) {
    failure_ = QStringLiteral("PDF 无法写入");
  }
  writer_->pdf = std::make_unique<QPdfWriter>(device);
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
  if (!failure_.isEmpty()) return;
  QPainter& painter = writer_->painter;
  if (pages_ == 0 ? !painter.begin(writer_->pdf.get()) : !writer_->pdf->newPage()) {
    failure_ = QStringLiteral("PDF 无法添加第 %1 页").arg(pages_ + 1);
    return;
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

QString PosterPdf::finish() {
  if (writer_->painter.isActive() && !writer_->painter.end() && failure_.isEmpty()) {
    failure_ = QStringLiteral("PDF 无法完成");
  }
  writer_->pdf.reset();
  return failure_;
}

}  // namespace plakora::batch
