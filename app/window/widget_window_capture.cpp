// SPDX-License-Identifier: MIT
#include "widget_window_capture.h"

#include <QImage>
#include <QPainter>

#include "poster/drawing/poster_renderer.h"

namespace plakora {
namespace {

// Draws in outer-window coordinates: a light fill, a one-pixel grey border, then the 16 px icon
// and the 12 px title, centred upright in the caption bar.
void PaintFrame(QPainter& painter, const QWidget& window, const QSize& outer) {
  const QColor frame(0xE8, 0xE8, 0xE8);
  const QColor border(0x9A, 0x9A, 0x9A);
  painter.fillRect(QRect(QPoint(0, 0), outer), frame);
  // Filled one-pixel edges rather than an outline, which the raster engine may leave short of
  // the target's last pixel when only a corner of the window is painted.
  const int right = outer.width() - 1;
  const int bottom = outer.height() - 1;
  painter.fillRect(QRect(0, 0, outer.width(), 1), border);
  painter.fillRect(QRect(0, bottom, outer.width(), 1), border);
  painter.fillRect(QRect(0, 0, 1, outer.height()), border);
  painter.fillRect(QRect(right, 0, 1, outer.height()), border);

  // The caption bar sits inside the top border, kFrameWidth in from each side and two pixels
  // shorter than kFrameTop.
  const QRect captionBar(kFrameWidth, 1, outer.width() - 2 * kFrameWidth, kFrameTop - 2);
  const int iconSize = 16;
  // The ratio of 1.0 keeps the icon 16 pixels in the target at any screen scaling. A window with
  // no icon gives a null image, and none is drawn.
  const QImage icon = window.windowIcon().pixmap(QSize(iconSize, iconSize), 1.0).toImage();
  const QPoint iconAt(captionBar.left() + 2,
                      captionBar.top() + (captionBar.height() - iconSize) / 2);
  if (!icon.isNull()) painter.drawImage(iconAt, icon);

  QFont font = window.font();
  font.setPixelSize(12);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QRect titleRect = captionBar.adjusted(iconSize + 8, 0, 0, 0);
  painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   window.windowTitle());
}

}  // namespace

// A window already gone reports an empty size. Otherwise it is the client size plus the frame's
// extra width and height.
PixelSize WidgetWindowCapture::OuterSize() const {
  if (window_.isNull()) return {};
  const QSize client = window_->size();
  return {client.width() + kFrameExtraWidth, client.height() + kFrameExtraHeight};
}

bool WidgetWindowCapture::PrintInto(std::uint8_t* pixels, const PixelRect& area,
                                    std::ptrdiff_t strideBytes) {
  if (window_.isNull()) return false;
  // The caller's buffer is wrapped, so painting writes straight into pixels. area is a rectangle
  // in outer-window coordinates, and its top-left lands at the buffer's origin.
  QImage target(pixels, area.width, area.height, static_cast<qsizetype>(strideBytes),
                QImage::Format_RGB32);
  target.setDevicePixelRatio(1.0);
  QPainter painter(&target);
  if (!painter.isActive()) return false;

  const QRect wanted(area.left, area.top, area.width, area.height);
  const QRect client(QPoint(kFrameWidth, kFrameTop), window_->size());
  // The frame is painted only when the area reaches outside the client rectangle. It is shifted so
  // that the outer point (area.left, area.top) falls at the buffer's 0,0.
  if (!client.contains(wanted)) {
    painter.save();
    painter.translate(-wanted.topLeft());
    const QSize outer = window_->size() + QSize(kFrameExtraWidth, kFrameExtraHeight);
    PaintFrame(painter, *window_, outer);
    painter.restore();
  }
  // In the client's coordinates from here on.
  painter.translate(client.topLeft() - wanted.topLeft());
  // The area in client coordinates, cut to the window, so that nothing outside the client is
  // rendered twice.
  const QRect shown = wanted.translated(-client.topLeft()) & window_->rect();
  const QRect poster(0, 0, kPosterWidth, kPosterHeight);
  // Only the widgets under the area paint; render() puts the region's top-left at the offset.
  const QRegion controls = QRegion(shown) - QRegion(poster);
  // Live widgets paint only outside the poster rectangle. The poster itself comes from the stored
  // model below.
  if (!controls.isEmpty()) window_->render(&painter, controls.boundingRect().topLeft(), controls);
  if (shown.intersects(poster)) {
    // The clip keeps the poster, painted at the client origin, inside the wanted area and off the
    // frame.
    painter.setClipRect(shown);
    PaintPoster(painter, poster_);
  }
  // Whether the painter ended cleanly becomes the result.
  return painter.end();
}

}  // namespace plakora
