// SPDX-License-Identifier: MIT
#include "poster_canvas.h"

#include <QImage>
#include <QPainter>

#include "imaging/poster_geometry.h"
#include "poster/drawing/poster_renderer.h"

namespace plakora {

// A canvas of scale 2 reports twice the poster's width and height, so capture regions are given in
// scaled pixels.
PixelSize PosterCanvas::OuterSize() const {
  return {kPosterWidth * scale_, kPosterHeight * scale_};
}

bool PosterCanvas::PrintInto(std::uint8_t* pixels, const PixelRect& area,
                             std::ptrdiff_t strideBytes) {
  // The QImage wraps the caller's buffer without copying. Painting lands straight in `pixels`,
  // which must hold area.height rows of strideBytes.
  QImage target(pixels, area.width, area.height, static_cast<qsizetype>(strideBytes),
                QImage::Format_RGB32);
  QPainter painter(&target);
  if (!painter.isActive()) return false;
  // The painter translates before it scales, so `area`'s offset is in scaled pixels. At scale 2,
  // an area.left of 384 starts the drawing at the poster's logical x 192.
  painter.translate(-area.left, -area.top);
  if (scale_ != 1) painter.scale(scale_, scale_);
  PaintPoster(painter, poster_);
  return painter.end();
}

}  // namespace plakora
