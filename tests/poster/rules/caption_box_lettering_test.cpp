// SPDX-License-Identifier: MIT
#include "poster/rules/caption_box_lettering.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace plakora {
namespace {

// A 264x32 box inside the 390x520 picture, spanning x 61..324 and y 390..421.
const QRect kBox(61, 390, 264, 32);

QImage Ground(QColor colour) {
  QImage picture(390, 520, QImage::Format_RGB32);
  picture.fill(colour);
  return picture;
}

// A fully transparent cover the size of the box. The LeavesOut test shows opaque pixels here
// exclude picture pixels from the count.
QImage NoCover() {
  QImage cover(kBox.size(), QImage::Format_ARGB32_Premultiplied);
  cover.fill(Qt::transparent);
  return cover;
}

TEST(CaptionBoxLettering, PlainOrNoisyGroundHasNone) {
  EXPECT_EQ(CaptionBoxLettering(Ground(QColor(34, 171, 57)), kBox, NoCover()), 0);
  QImage noisy = Ground(QColor(180, 140, 100));
  for (int y = 0; y < noisy.height(); ++y) {
    for (int x = 0; x < noisy.width(); ++x) {
      // (x*7 + y*13) % 41 lies in 0..40, so the wobble is -20..20 on each channel.
      const int wobble = (x * 7 + y * 13) % 41 - 20;  // ±20 levels: wood, paper, JPEG
      noisy.setPixel(x, y, qRgb(180 + wobble, 140 + wobble, 100 + wobble));
    }
  }
  EXPECT_EQ(CaptionBoxLettering(noisy, kBox, NoCover()), 0);
}

TEST(CaptionBoxLettering, CountsLettersOfThePicturesOwn) {
  QImage picture = Ground(Qt::white);
  QPainter(&picture).fillRect(QRect(100, 398, 80, 16), QColor(40, 40, 40));
  const double share = CaptionBoxLettering(picture, kBox, NoCover());
  // The 80x16 dark patch lies wholly inside the box. The share is 1280 / 8448 ≈ 0.1515.
  EXPECT_NEAR(share, 80.0 * 16 / (264 * 32), 1e-9);
  EXPECT_GT(share, 0.01);
}

TEST(CaptionBoxLettering, LeavesOutWhatTheCaptionCovers) {
  QImage picture = Ground(Qt::white);
  QPainter(&picture).fillRect(QRect(100, 398, 80, 16), QColor(40, 40, 40));
  QImage cover = NoCover();
  // Cover coordinates are relative to the box, so the patch lands at (39, 8) and covers exactly
  // the dark letters.
  QPainter(&cover).fillRect(QRect(100 - kBox.left(), 398 - kBox.top(), 80, 16), Qt::black);
  EXPECT_EQ(CaptionBoxLettering(picture, kBox, cover), 0);
}

}  // namespace
}  // namespace plakora
