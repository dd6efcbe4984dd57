// SPDX-License-Identifier: MIT
#include "poster/rules/header_free_span.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace plakora {
namespace {

const QRect kLabel(178, 20, 40, 40);

// A light sky, darker towards the bottom as the header's is, with black text blocks.
QImage Strip(QRect left, QRect right) {
  QImage strip(387, 79, QImage::Format_RGB32);
  for (int y = 0; y < strip.height(); ++y) {
    const int shade = 235 - y / 2;
    for (int x = 0; x < strip.width(); ++x) strip.setPixel(x, y, qRgb(shade - 30, shade, 255));
  }
  QPainter painter(&strip);
  painter.fillRect(left, Qt::black);
  painter.fillRect(right, Qt::black);
  // Antialiased letters fade out: their last column is only a little darker than the sky.
  painter.fillRect(QRect(left.right() + 1, left.top(), 1, left.height()), QColor(170, 200, 225));
  return strip;
}

TEST(FreeSpanAround, ReachesTheNearerTextSymmetrically) {
  // Ink ends at column 170 on the left (its faint edge) and starts at 229 on the right: the
  // centre (198) is 27 columns from the left ink's edge, 31 from the right's.
  const QImage strip = Strip({75, 23, 95, 31}, {229, 23, 128, 31});
  EXPECT_EQ(FreeSpanAround(strip, kLabel), QRect(171, 20, 54, 40));
}

TEST(FreeSpanAround, IgnoresInkOutsideTheLabelsRows) {
  const QImage strip = Strip({75, 0, 109, 15}, {229, 23, 128, 31});
  EXPECT_EQ(FreeSpanAround(strip, kLabel), QRect(167, 20, 62, 40));
}

TEST(FreeSpanAround, NeverNarrowerThanTheLabel) {
  const QImage strip = Strip({75, 23, 109, 31}, {210, 23, 128, 31});
  EXPECT_EQ(FreeSpanAround(strip, kLabel), kLabel);
  EXPECT_EQ(FreeSpanAround(QImage(), kLabel), kLabel);
}

}  // namespace
}  // namespace plakora
