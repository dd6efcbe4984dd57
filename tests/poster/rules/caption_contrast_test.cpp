// SPDX-License-Identifier: MIT
#include "poster/rules/caption_contrast.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

#include "tests/support/row_name.h"

namespace plakora {
namespace {

const QRect kCaption(61, 390, 264, 32);

QImage Box(QColor colour) {
  QImage picture(390, 520, QImage::Format_RGB32);
  picture.fill(colour);
  return picture;
}

struct Case {
  const char* name;
  std::function<QImage()> picture;
  double contrast;
};

const Case kCases[] = {
    {"WhiteCard", [] { return Box(Qt::white); }, 1.0},
    {"Black", [] { return Box(Qt::black); }, 21.0},
    // WeChat's green as payment apps export it: white text on it is just readable.
    {"PaymentGreen", [] { return Box(QColor(26, 173, 25)); }, 2.98},
    {"BrandGreen", [] { return Box(QColor(7, 193, 96)); }, 2.39},
    {"MidGrey", [] { return Box(QColor(128, 128, 128)); }, 3.95},
    // The lightest tenth decides: a tenth of white pixels is enough to hide white letters.
    {"DarkWithAWhiteTenth",
     [] {
       QImage picture = Box(Qt::black);
       QPainter(&picture).fillRect(QRect(61, 390, 264, 4), Qt::white);
       return picture;
     },
     1.0},
    {"LightOnlyOutsideTheCaption",
     [] {
       QImage picture = Box(Qt::white);
       QPainter(&picture).fillRect(kCaption, Qt::black);
       return picture;
     },
     21.0},
};

class WhiteCaptionContrast : public ::testing::TestWithParam<Case> {};

TEST_P(WhiteCaptionContrast, MeasuresWhiteAgainstTheLightestTenth) {
  EXPECT_NEAR(plakora::WhiteCaptionContrast(GetParam().picture(), kCaption), GetParam().contrast,
              0.01);
}

INSTANTIATE_TEST_SUITE_P(Pictures, WhiteCaptionContrast, ::testing::ValuesIn(kCases),
                         test::RowName<Case>);

}  // namespace
}  // namespace plakora
