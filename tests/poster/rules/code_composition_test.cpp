// SPDX-License-Identifier: MIT
#include "poster/rules/code_composition.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <functional>

#include "runtime/qr/read_qr_codes.h"
#include "tests/support/qr_pictures.h"
#include "tests/support/row_name.h"

namespace plakora {
namespace {

const QString kCode = QStringLiteral("wxp://f2f0k3Yx0lYgR1Cq9nJ2uXz7aQw");
// Below the 80-row header, above the caption at row 390, inside the poster's 384 columns.
const CodeClearance kClearance{{390, 520}, {0, 80, 384, 310}, 2.3};

using test::Lean;
using test::Side;

struct Composition {
  PictureQrCodes codes;
  std::optional<PicturePlacement> placement;
  QImage drawn;
};

Composition Compose(const QImage& picture, double scale = 1) {
  Composition made{LocateQrCodes(picture), std::nullopt, {}};
  if (made.codes.codes.size() != 1) return made;
  made.placement = ComposePlacement(made.codes.codes.front(), picture.size(), kClearance);
  if (!made.placement || !MeasureComposedCode(*made.placement->composed, picture)) return made;
  made.drawn = DrawComposedCode(picture, *made.placement->composed, kClearance.box, scale);
  return made;
}

struct Case {
  const char* name;
  std::function<QImage()> picture;
  QRgb card;  // the code's quiet zone
};

const Case kCases[] = {
    {"RotatedCard", [] { return test::RotatedCard(kCode, 15); }, 0xffffffff},
    {"TurnedUpsideDown", [] { return test::RotatedCard(kCode, 180); }, 0xffffffff},
    {"CodeInPerspective", [] { return test::CodeInPerspective(kCode); }, 0xffffffff},
    {"SmallCrispCrop", [] { return test::SmallCrispCrop(kCode, 2); }, 0xffffffff},
    {"InvertedCode", [] { return test::InvertedCode(kCode); }, 0xff000000},
};

class ComposeCode : public ::testing::TestWithParam<Case> {};

TEST_P(ComposeCode, DrawsTheCodeUprightSquareAndFlatOnItsCard) {
  const QImage picture = GetParam().picture();
  const Composition made = Compose(picture);
  ASSERT_FALSE(made.drawn.isNull());
  const ComposedCode& composed = *made.placement->composed;
  // The card as large as the room between header and caption, centred in it.
  EXPECT_EQ(composed.card, QRectF(37, 80, 310, 310));
  const std::vector<FoundQrCode> read = LocateQrCodes(made.drawn).codes;
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read.front().text, kCode);
  const auto& c = read.front().corners;
  double sides[4];
  for (int i = 0; i < 4; ++i) {
    sides[i] = Side(c[static_cast<std::size_t>(i)], c[static_cast<std::size_t>((i + 1) % 4)]);
    EXPECT_LT(Lean(c[static_cast<std::size_t>(i)], c[static_cast<std::size_t>((i + 1) % 4)]), 1.0);
  }
  EXPECT_NEAR(sides[0] / sides[1], 1, 0.02);
  EXPECT_NEAR(sides[2] / sides[3], 1, 0.02);
  // Upright: its first finder pattern at the top left.
  EXPECT_LT(c[0].x(), c[2].x());
  EXPECT_LT(c[0].y(), c[2].y());
  // Flat modules: no grey between them.
  EXPECT_LT(test::MidToneShare(made.drawn, read.front().corners), 0.01);
  // The card takes the code's light colour, whichever way round the code is.
  const QRgb card = made.drawn.pixel(40, 83);
  EXPECT_EQ(card, composed.light);
  EXPECT_LT(std::abs(qGray(card) - qGray(GetParam().card)), 40);
  EXPECT_EQ(made.drawn.pixel(10, 200), kComposedGround);
  EXPECT_EQ(made.drawn.pixel(200, 450), kComposedGround);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ComposeCode, ::testing::ValuesIn(kCases), test::RowName<Case>);

// Enlarged about five times, the smooth placement blurs a small crop's modules into grey.
TEST(ComposeCode, SharpensAnEnlargedCropThatTheSmoothPlacementBlurs) {
  const QImage crop = test::SmallCrispCrop(kCode, 2);
  const Composition made = Compose(crop);
  ASSERT_FALSE(made.drawn.isNull());
  PicturePlacement placed = PlacePicture(made.codes, kClearance);
  ASSERT_FALSE(placed.stretched);
  MeasureSurround(placed, crop, made.codes);
  const QImage before = DrawPlacedPicture(crop, placed, kClearance.box);
  const std::vector<FoundQrCode> readBefore = ReadQrCodes(before);
  const std::vector<FoundQrCode> readAfter = ReadQrCodes(made.drawn);
  ASSERT_EQ(readBefore.size(), 1u);
  ASSERT_EQ(readAfter.size(), 1u);
  const double enlarged = readAfter.front().modulePixels / made.codes.codes.front().modulePixels;
  EXPECT_GT(enlarged, 3.5);
  const double shareBefore = test::MidToneShare(before, readBefore.front().corners);
  const double shareAfter = test::MidToneShare(made.drawn, readAfter.front().corners);
  RecordProperty("midToneShareBefore", std::to_string(shareBefore));
  RecordProperty("midToneShareAfter", std::to_string(shareAfter));
  EXPECT_GT(shareBefore, 0.1);
  EXPECT_LT(shareAfter, 0.01);
}

// WeChat Pay codes carry the merchant's avatar in their middle; it is no module and keeps its
// look, while the modules around it are drawn flat.
TEST(ComposeCode, KeepsAnAvatarInTheCodeAsThePictureHasIt) {
  QImage picture(600, 600, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const int modules = test::DrawQrCode(picture, kCode, {100, 100, 396, 396});
  const double module = 396.0 / modules;
  const QRectF avatar(300 - 3.5 * module, 300 - 3.5 * module, 7 * module, 7 * module);
  {
    QPainter painter(&picture);
    painter.fillRect(avatar.adjusted(-module / 2, -module / 2, module / 2, module / 2), Qt::white);
    QLinearGradient portrait(avatar.topLeft(), avatar.bottomRight());
    portrait.setColorAt(0, QColor(230, 120, 40));
    portrait.setColorAt(1, QColor(40, 90, 200));
    painter.fillRect(avatar, portrait);
  }
  const Composition made = Compose(picture);
  ASSERT_FALSE(made.drawn.isNull());
  const ComposedCode& composed = *made.placement->composed;
  const int middle = modules / 2;
  EXPECT_EQ(composed.look(middle, middle), ModuleLook::Picture);
  EXPECT_NE(composed.look(2, 2), ModuleLook::Picture);  // inside a finder pattern
  // The avatar's own colours at its corners, turned with the code into the card.
  const QRectF code = composed.code();
  const double drawnModule = code.width() / modules;
  const QPointF centre = code.center();
  const QRgb warm = made.drawn.pixel((centre - QPointF(2.8, 2.8) * drawnModule).toPoint());
  const QRgb cool = made.drawn.pixel((centre + QPointF(2.8, 2.8) * drawnModule).toPoint());
  EXPECT_GT(qRed(warm), qBlue(warm) + 80);
  EXPECT_GT(qBlue(cool), qRed(cool) + 80);
  EXPECT_EQ(ReadQrCodes(made.drawn).size(), 1u);
}

TEST(ComposeCode, PrintScalesDrawTheSameComposition) {
  const QImage picture = test::RotatedCard(kCode, 15);
  const Composition screen = Compose(picture);
  const Composition print = Compose(picture, 3);
  ASSERT_FALSE(print.drawn.isNull());
  ASSERT_EQ(print.drawn.size(), kClearance.box * 3);
  const QImage reduced =
      print.drawn.scaled(kClearance.box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  long difference = 0;
  for (int y = 0; y < reduced.height(); ++y) {
    for (int x = 0; x < reduced.width(); ++x) {
      difference += std::abs(qGray(screen.drawn.pixel(x, y)) - qGray(reduced.pixel(x, y)));
    }
  }
  EXPECT_LT(double(difference) / (reduced.width() * reduced.height()), 4.0);
}

TEST(ComposeCode, RefusesACodeWhoseGridIsUnknown) {
  FoundQrCode code;
  code.corners = {QPointF(10, 10), QPointF(50, 10), QPointF(50, 50), QPointF(10, 50)};
  code.modules = 0;
  EXPECT_FALSE(ComposePlacement(code, {100, 100}, kClearance));
  code.modules = 25;
  code.corners = {QPointF(10, 10), QPointF(10, 10), QPointF(10, 10), QPointF(10, 10)};
  EXPECT_FALSE(ComposePlacement(code, {100, 100}, kClearance));
}

}  // namespace
}  // namespace plakora
