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
// Thin enough to cut along, thick enough for a home printer to print whole.
constexpr double kCropMarkWidthMm = 0.15;
constexpr double kBleedUnderPosterMm = 0.5;

}  // namespace

struct PosterPdf::Writer {
  std::unique_ptr<QPdfWriter> pdf;
  QPainter painter;
  double dotsPerMm = 0;
};

PosterPdf::PosterPdf(const PrintLayout& layout, QIODevice* device)
    : layout_(layout), writer_(new Writer) {
  // Qt's writer draws into a device it cannot write to without a word.
  if (!device->isOpen() && !device->open(QIODevice::WriteOnly)) {
    failure_ = QStringLiteral("PDF 无法写入：%1").arg(device->errorString());
  } else if (!device->isWritable()) {
    failure_ = QStringLiteral("PDF 无法写入");
  }
  const std::optional<SheetGrid> grid = layout.grid();
  if (grid) {
    grid_ = *grid;
  } else if (failure_.isEmpty()) {
    failure_ = QStringLiteral("海报在纸上放不下");
  }
  writer_->pdf = std::make_unique<QPdfWriter>(device);
  QPdfWriter& pdf = *writer_->pdf;
  pdf.setCreator(QStringLiteral("Plakora"));
  pdf.setTitle(QStringLiteral("收款码海报"));
  pdf.setResolution(kPdfDotsPerInch);
  writer_->dotsPerMm = kPdfDotsPerInch / kMillimetresPerInch;
  pdf.setPageLayout(
      QPageLayout(QPageSize(grid_.pageMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                  QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
}

PosterPdf::~PosterPdf() = default;

// Where the poster in `slot` lies on the page as the writer made it, whose size is rounded to
// whole points: the layout is kept around the page's centre.
QRectF PosterPdf::placeOnPage(int slot) const {
  const QRectF sheet = writer_->pdf->pageLayout().fullRectPixels(writer_->pdf->resolution());
  const double dotsPerMm = writer_->dotsPerMm;
  if (!layout_.forCutting) {
    const QSizeF size = layout_.page == PdfPage::Poster
                            ? sheet.size()
                            : QSizeF(layout_.widthMm, layout_.heightMm()) * dotsPerMm;
    return QRectF(sheet.center() - QPointF(size.width(), size.height()) / 2, size);
  }
  const QRectF& poster = grid_.postersMm[slot];
  const QPointF pageCentre(grid_.pageMm.width() / 2, grid_.pageMm.height() / 2);
  return QRectF(sheet.center() + (poster.topLeft() - pageCentre) * dotsPerMm,
                poster.size() * dotsPerMm);
}

void PosterPdf::addPoster(const std::function<void(QPainter&)>& paint, const QImage& drawn) {
  if (!failure_.isEmpty()) return;
  QPainter& painter = writer_->painter;
  const int slot = posters_ % static_cast<int>(grid_.postersMm.size());
  if (slot == 0) {
    if (pages_ == 0 ? !painter.begin(writer_->pdf.get()) : !writer_->pdf->newPage()) {
      failure_ = QStringLiteral("PDF 无法添加第 %1 页").arg(pages_ + 1);
      return;
    }
    ++pages_;
  }
  ++posters_;
  const QRectF poster = placeOnPage(slot);
  if (layout_.forCutting) {
    if (layout_.bleedMm > 0 && !drawn.isNull()) drawBleed(poster, drawn);
    drawCropMarks(poster);
  }
  painter.save();
  painter.translate(poster.topLeft());
  painter.scale(poster.width() / kPosterWidth, poster.height() / kPosterHeight);
  paint(painter);
  painter.restore();
}

// The poster's outermost rows and columns stretched outwards, its corner pixels in the
// corners. They reach under the poster, which is drawn over them, far enough that where a
// reader or printer smooths the poster's edge the bleed shows through, not the paper.
void PosterPdf::drawBleed(const QRectF& poster, const QImage& drawn) {
  QPainter& painter = writer_->painter;
  const double bleed = layout_.bleedMm * writer_->dotsPerMm;
  const double under = kBleedUnderPosterMm * writer_->dotsPerMm;
  const int right = drawn.width() - 1;
  const int bottom = drawn.height() - 1;
  painter.drawImage(QRectF(poster.left(), poster.top() - bleed, poster.width(), bleed + under),
                    drawn.copy(0, 0, drawn.width(), 1));
  painter.drawImage(QRectF(poster.left(), poster.bottom() - under, poster.width(), bleed + under),
                    drawn.copy(0, bottom, drawn.width(), 1));
  painter.drawImage(QRectF(poster.left() - bleed, poster.top(), bleed + under, poster.height()),
                    drawn.copy(0, 0, 1, drawn.height()));
  painter.drawImage(QRectF(poster.right() - under, poster.top(), bleed + under, poster.height()),
                    drawn.copy(right, 0, 1, drawn.height()));
  const QSizeF corner(bleed + under, bleed + under);
  painter.fillRect(QRectF(poster.topLeft() - QPointF(bleed, bleed), corner),
                   QColor(drawn.pixel(0, 0)));
  painter.fillRect(QRectF(poster.topRight() - QPointF(under, bleed), corner),
                   QColor(drawn.pixel(right, 0)));
  painter.fillRect(QRectF(poster.bottomLeft() - QPointF(bleed, under), corner),
                   QColor(drawn.pixel(0, bottom)));
  painter.fillRect(QRectF(poster.bottomRight() - QPointF(under, under), corner),
                   QColor(drawn.pixel(right, bottom)));
}

// On the trim lines, outside the bleed, so that a cut along them leaves none on the poster.
void PosterPdf::drawCropMarks(const QRectF& poster) {
  QPainter& painter = writer_->painter;
  const double dotsPerMm = writer_->dotsPerMm;
  const double from = layout_.bleedMm * dotsPerMm;
  const double to = from + kCropMarkMm * dotsPerMm;
  painter.save();
  painter.setPen(QPen(Qt::black, kCropMarkWidthMm * dotsPerMm, Qt::SolidLine, Qt::FlatCap));
  for (const double y : {poster.top(), poster.bottom()}) {
    painter.drawLine(QLineF(poster.left() - to, y, poster.left() - from, y));
    painter.drawLine(QLineF(poster.right() + from, y, poster.right() + to, y));
  }
  for (const double x : {poster.left(), poster.right()}) {
    painter.drawLine(QLineF(x, poster.top() - to, x, poster.top() - from));
    painter.drawLine(QLineF(x, poster.bottom() + from, x, poster.bottom() + to));
  }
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
