// SPDX-License-Identifier: MIT
#include "poster/rules/picture_placement.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

#include "tests/support/qr_pictures.h"
#include "tests/support/row_name.h"

namespace plakora {
namespace {

using test::DrawQrCode;
using test::GreenPicture;

const QString kCode = QStringLiteral("wxp://f2f0k3Yx0lYgR1Cq9nJ2uXz7aQw");
// Below the 80-row header, above the caption at row 390, inside the poster's 384 columns.
const CodeClearance kClearance{{390, 520}, {0, 80, 384, 310}, 2.3};

QImage Filled(QSize size, QColor colour) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(colour);
  return picture;
}

// The code's modules fill `symbol`; its quiet zone lies around it.
QImage WithCode(QImage picture, const QRectF& symbol) {
  DrawQrCode(picture, kCode, symbol);
  return picture;
}

struct Case {
  const char* name;
  std::function<QImage()> picture;
  bool stretched;
};

const Case kCases[] = {
    {"MadeForTheLayout",
     [] {
       return WithCode(GreenPicture({1242, 1678}), {471, 590, 300, 300});
     },
     true},
    {"WidePhoneScreenshot",
     [] {
       return WithCode(Filled({1080, 1920}, Qt::white), {240, 700, 600, 600});
     },
     true},
    // Stretched, its code would be squashed 1.63 : 1, more than WeChat's engine reads.
    {"TallPhoneScreenshot",
     [] {
       return WithCode(Filled({1080, 2340}, Qt::white), {240, 900, 600, 600});
     },
     false},
    {"NoCode",
     [] {
       return GreenPicture({800, 800});
     },
     true},
    {"SquareCodeAlone",
     [] {
       return WithCode(Filled({400, 400}, Qt::white), {40, 40, 320, 320});
     },
     false},
    {"SmallSquareCodeAlone",
     [] {
       return WithCode(Filled({120, 120}, Qt::white), {12, 12, 96, 96});
     },
     false},
    {"WidePhotoCodeNearItsTop",
     [] {
       return WithCode(GreenPicture({1920, 1080}), {1500, 40, 250, 250});
     },
     false},
    {"CodeTooSmallOnceStretched",
     [] {
       return WithCode(GreenPicture({1242, 1678}), {596, 715, 50, 50});
     },
     false},
};

class PlacePicture : public ::testing::TestWithParam<Case> {};

TEST_P(PlacePicture, KeepsTheStretchOrFitsTheCodesBetweenHeaderAndCaption) {
  const PictureQrCodes codes = LocateQrCodes(GetParam().picture());
  const PicturePlacement placement = plakora::PlacePicture(codes, kClearance);
  ASSERT_EQ(placement.stretched, GetParam().stretched);
  if (placement.stretched) return;

  const QRectF clear(kClearance.clearArea);
  const QRectF zone = placement.quietZone;
  // As large as fits: it meets the clear area's edges on one axis, and lies inside it.
  EXPECT_TRUE(std::abs(zone.width() - clear.width()) < 0.01 ||
              std::abs(zone.height() - clear.height()) < 0.01);
  EXPECT_TRUE(clear.adjusted(-0.01, -0.01, 0.01, 0.01).contains(zone));
  EXPECT_NEAR(zone.center().x(), clear.center().x(), 0.01);
  EXPECT_NEAR(zone.center().y(), clear.center().y(), 0.01);
  // The aspect is kept, and the code lies inside its zone as it lies in the picture.
  const QSizeF size = codes.pictureSize;
  EXPECT_NEAR(placement.picture.width() / size.width(), placement.picture.height() / size.height(),
              1e-9);
  const double scale = placement.picture.width() / size.width();
  const QRectF code = codes.codes.front().bounds;
  const QRectF placed(placement.picture.topLeft() + code.topLeft() * scale, code.size() * scale);
  EXPECT_TRUE(zone.contains(placed));
  EXPECT_GE(codes.codes.front().modulePixels * scale, kClearance.smallestModulePixels);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PlacePicture, ::testing::ValuesIn(kCases), test::RowName<Case>);

// A wide picture whose code sits at its very top: the code's quiet zone runs past the picture's
// top edge, and the box is larger than the placed picture on every side but its width.
TEST(DrawPlacedPicture, FillsBeyondThePictureWithTheCodesLightAndTheEdgesColours) {
  const QColor field(40, 120, 60);    // the picture's own colour, on every edge
  const QColor light(250, 245, 210);  // the code's light modules and margin
  QImage picture = Filled({900, 120}, field);
  DrawQrCode(picture, kCode, {400, 0, 100, 100}, test::QrText::Utf8WithEci, Qt::black, light);
  const PictureQrCodes codes = LocateQrCodes(picture);
  ASSERT_EQ(codes.codes.size(), 1u);
  PicturePlacement placement = plakora::PlacePicture(codes, kClearance);
  ASSERT_FALSE(placement.stretched);
  MeasureSurround(placement, picture, codes);

  const QImage box = DrawPlacedPicture(picture, placement, kClearance.box);
  ASSERT_EQ(box.size(), kClearance.box);
  const auto near = [](QRgb pixel, QColor colour) {
    return std::abs(qRed(pixel) - colour.red()) <= 3 &&
           std::abs(qGreen(pixel) - colour.green()) <= 3 &&
           std::abs(qBlue(pixel) - colour.blue()) <= 3;
  };
  const QRectF drawn = placement.picture;
  const QRectF zone = placement.quietZone;
  ASSERT_GT(drawn.top() - zone.top(), 4);  // the zone reaches above the picture
  // Above the picture: the code's light colour inside the zone, the edge's colour beside it.
  const int above = int(zone.top() + (drawn.top() - zone.top()) / 2);
  EXPECT_TRUE(near(box.pixel(int(zone.center().x()), above), light));
  EXPECT_TRUE(near(box.pixel(int(zone.left()) - 6, above), field));
  // Below the picture, far from the code: the bottom edge's colour.
  EXPECT_TRUE(near(box.pixel(200, int(drawn.bottom()) + 10), field));
  // The code itself is drawn: its top-left finder pattern is dark.
  const double scale = drawn.width() / picture.width();
  const QPointF finder = drawn.topLeft() + QPointF(401, 1) * scale;
  EXPECT_LT(qGray(box.pixel(finder.toPoint())), 60);
}

TEST(DrawPlacedPicture, ScalesForPrintFromTheSamePlacement) {
  const QImage picture = WithCode(Filled({200, 200}, Qt::white), {20, 20, 160, 160});
  const PictureQrCodes codes = LocateQrCodes(picture);
  const PicturePlacement placement = plakora::PlacePicture(codes, kClearance);
  ASSERT_FALSE(placement.stretched);
  const QImage screen = DrawPlacedPicture(picture, placement, kClearance.box);
  const QImage print = DrawPlacedPicture(picture, placement, kClearance.box, 3);
  ASSERT_EQ(print.size(), kClearance.box * 3);
  // The print poster is the screen poster, three times larger.
  const QImage reduced =
      print.scaled(kClearance.box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  long difference = 0;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      difference += std::abs(qGray(screen.pixel(x, y)) - qGray(reduced.pixel(x, y)));
    }
  }
  EXPECT_LT(double(difference) / (screen.width() * screen.height()), 4.0);
}

}  // namespace
}  // namespace plakora
