// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

#include "print_layout.h"
#include "sheet_grid.h"

class QIODevice;
class QPainter;

namespace plakora::batch {

// One PDF of print posters, laid out on its pages as the print layout says, drawn by Qt's PDF
// writer: texts stay text with their fonts embedded, pictures keep the resolution they are
// drawn from.
class PosterPdf {
 public:
  // Writes to `device`, which it opens for writing unless it is open already.
  PosterPdf(const PrintLayout& layout, QIODevice* device);
  ~PosterPdf();

  // Puts the next poster in its place, on a new page when the last one is full: `paint` draws
  // it, 384 × 520 in its painter's coordinates covering the printed poster. With bleed,
  // `drawn` is the poster as painted, whose edge colours the bleed continues. Nothing once the
  // writer has failed.
  void addPoster(const std::function<void(QPainter&)>& paint, const QImage& drawn = {});
  int pageCount() const { return pages_; }
  int posterCount() const { return posters_; }

  // Ends the document; nothing is added after this. Empty when every poster went into it,
  // otherwise why the document is not whole.
  QString finish();

 private:
  struct Writer;
  QRectF placeOnPage(int slot) const;
  void drawBleed(const QRectF& poster, const QImage& drawn);
  void drawCropMarks(const QRectF& poster);

  PrintLayout layout_;
  SheetGrid grid_;
  std::unique_ptr<Writer> writer_;
  int pages_ = 0;
  int posters_ = 0;
  QString failure_;
};

}  // namespace plakora::batch
