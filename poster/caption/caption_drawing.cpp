// SPDX-License-Identifier: MIT
#include "caption_drawing.h"

#include <QMutex>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <deque>

#include "halo_around_ink.h"
#include "poster/layout/poster_geometry.h"

namespace plakora {

namespace {

constexpr int kFlags = Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip;

// Two pixels outside the letters, 70 % black.
constexpr double kHaloWidth = 2;
constexpr int kHaloOpacity = 179;
// Ink this far outside the label still throws its halo inside.
constexpr int kHaloReach = 3;

// What a halo is made from: the caption, where it lands, and the pixels it is made in.
struct HaloKey {
  QString caption;
  QString font;  // the font's key: no font is kept beyond its use
  Qt::Alignment alignment;
  QRect rect;
  QTransform toInk;
  QRectF inked;
  bool operator==(const HaloKey&) const = default;
};

// Every poster of a picture has the same caption: the process keeps the halos made last, for
// posters drawn on any thread and for their PDF pages, which also lets a PDF hold one picture of
// it for all its pages. Process-wide rather than per thread, so no cache dies with a thread.
QImage Halo(const HaloKey& key, const QFont& font, double scale) {
  struct Made {
    HaloKey key;
    QImage halo;
  };
  static QMutex guard;
  static std::deque<Made> made;
  const auto find = [&key]() -> const Made* {
    for (const Made& each : made) {
      if (each.key == key) return &each;
    }
    return nullptr;
  };
  {
    const QMutexLocker locked(&guard);
    if (const Made* each = find()) return each->halo;
  }
  QImage ink(static_cast<int>(std::ceil(key.inked.right())),
             static_cast<int>(std::ceil(key.inked.bottom())), QImage::Format_ARGB32_Premultiplied);
  ink.fill(Qt::transparent);
  {
    QPainter inkPainter(&ink);
    inkPainter.setTransform(key.toInk);
    DrawCaption(inkPainter, key.rect, key.caption, font, Qt::black, key.alignment);
  }
  const QImage halo = HaloAroundInk(ink, kHaloWidth * scale, kHaloOpacity);
  const QMutexLocker locked(&guard);
  // Another thread may have made the same halo meanwhile: its copy is kept, so every page of a
  // PDF refers to one picture.
  if (const Made* each = find()) return each->halo;
  if (made.size() == 4) made.pop_front();
  made.push_back({key, halo});
  return halo;
}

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
  const QImage halo =
      Halo({caption, font.key(), alignment, rect, toInk, toInk.mapRect(area)}, font, scale);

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
    painter.drawImage(QRectF(QPointF(origin) / scale, QSizeF(halo.size()) / scale), halo);
  }
  painter.restore();
}

}  // namespace plakora
