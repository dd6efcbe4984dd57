// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

#include "print_layout.h"

class QPainter;

namespace plakora::batch {

// One PDF of print posters, a page each, drawn by Qt's PDF writer in memory: texts stay text
// with their fonts embedded, pictures keep the resolution they are drawn from.
class PosterPdf {
 public:
  explicit PosterPdf(const PrintLayout& layout);
  ~PosterPdf();

  // A new page on which `paint` draws the poster: 384 × 520 in its painter's coordinates
  // covers the printed poster, centred on the page.
  void addPage(const std::function<void(QPainter&)>& paint);
  int pageCount() const { return pages_; }

  // The finished document; no page is added after this.
  QByteArray finish();

 private:
  struct Writer;
  PrintLayout layout_;
  std::unique_ptr<Writer> writer_;
  int pages_ = 0;
};

}  // namespace plakora::batch
