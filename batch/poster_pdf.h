// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "print_layout.h"

class QIODevice;
class QPainter;

namespace plakora::batch {

// One PDF of print posters, a page each, drawn by Qt's PDF writer: texts stay text with their
// fonts embedded, pictures keep the resolution they are drawn from.
class PosterPdf {
 public:
  // Writes to `device`, which it opens for writing unless it is open already.
  PosterPdf(const PrintLayout& layout, QIODevice* device);
  ~PosterPdf();

  // A new page on which `paint` draws the poster: 384 × 520 in its painter's coordinates
  // covers the printed poster, centred on the page. Nothing once the writer has failed.
  void addPage(const std::function<void(QPainter&)>& paint);
  int pageCount() const { return pages_; }

  // Ends the document; no page is added after this. Empty when every page went into it,
  // otherwise why the document is not whole.
  QString finish();

 private:
  struct Writer;
  PrintLayout layout_;
  std::unique_ptr<Writer> writer_;
  int pages_ = 0;
  QString failure_;
};

}  // namespace plakora::batch
