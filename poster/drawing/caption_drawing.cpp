// SPDX-License-Identifier: MIT
#include "caption_drawing.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "halo_around_ink.h"
#include "imaging/poster_geometry.h"

namespace plakora {

namespace {

constexpr int kFlags = Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip;

// Two pixels outside the letters, 70 % black.
constexpr double kHaloWidth = 2;
constexpr int kHaloOpacity = 179;
// Ink this far outside the label still throws its halo inside.
constexpr int kHaloReach = 3;

}  // namespace

void DrawCaption(QPainter& painter, const QRect& rect, const QString& caption, const QFont& font,
                 const QColor& colour, Qt::Alignment alignment) {
  if (caption.isEmpty()) return;
  painter.setFont(font);
  painter.setPen(colour);
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.drawText(rect, static_cast<int>(alignment) | kFlags, caption);
}

void DrawCaptionHalo(QPainter& painter, const QRect& rect, const QString& caption,
                     const QFont& font, Qt::Alignment alignment) {
  if (caption.isEmpty()) return;
  const QRectF area = QRectF(rect).adjusted(-kHaloReach, -kHaloReach, kHaloReach, kHaloReach);
  const QTransform toDevice = painter.deviceTransform();
  // On pixels the halo is made in the target's own pixels, from the letters as they land
  // there, so it is the same from a thread's first poster on; on a PDF it is a picture at the
  // largest poster scale, laid over the letters.
  const bool onPixels = painter.paintEngine()->type() == QPaintEngine::Raster;
  const double scale = onPixels
                           ? toDevice.m11()
                           : std::min(toDevice.m11(), static_cast<double>(kLargestPosterScale));
  const QPointF corner = onPixels ? toDevice.map(area.topLeft()) : area.topLeft() * scale;
  const QPoint origin(static_cast<int>(std::floor(corner.x())),
                      static_cast<int>(std::floor(corner.y())));
  const QTransform toInk = (onPixels ? toDevice : QTransform::fromScale(scale, scale)) *
                           QTransform::fromTranslate(-origin.x(), -origin.y());
  const QRectF inked = toInk.mapRect(area);
  QImage ink(static_cast<int>(std::ceil(inked.right())),
             static_cast<int>(std::ceil(inked.bottom())), QImage::Format_ARGB32_Premultiplied);
  ink.fill(Qt::transparent);
  {
    QPainter inkPainter(&ink);
    inkPainter.setTransform(toInk);
    DrawCaption(inkPainter, rect, caption, font, Qt::black, alignment);
  }
  QImage halo = HaloAroundInk(ink, kHaloWidth * scale, kHaloOpacity);

  painter.save();
  if (onPixels) {
    // Pixel for pixel: whatever maps the painter's world onto the device (a widget's offset
    // in its window, the screen's pixel ratio) is undone, and the halo placed at its origin.
    const QTransform beyondWorld = painter.worldTransform().inverted() * toDevice;
    painter.setWorldTransform(QTransform::fromTranslate(origin.x(), origin.y()) *
                              beyondWorld.inverted());
    painter.drawImage(QPoint(0, 0), halo);
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    halo.setDevicePixelRatio(scale);
    painter.drawImage(QPointF(origin) / scale, halo);
  }
  painter.restore();
}

}  // namespace plakora
