// SPDX-License-Identifier: MIT
#include "poster/rules/code_composition.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <functional>

#include "poster/picture/composed_ground.h"
#include "runtime/qr/find_qr_codes.h"
#include "tests/support/qr_pictures.h"
#include "tests/support/row_name.h"

namespace plakora {
namespace {

const QString kCode = QStringLiteral("wxp://f2f0k3Yx0lYgR1Cq9nJ2uXz7aQw");
const QSize kBox{390, 520};
// The test pictures draw their codes at level H.
const QrMatrix kMatrix = EncodeQrCode(kCode, QrErrorCorrection::H);

using test::Lean;
using test::Side;

struct Composition {
  std::optional<ComposedCode> composed;
  QImage drawn;
};

Composition Compose(const QImage& picture, double scale = 1) {
  const PictureQrCodes codes = LocateQrCodes(picture);
  if (codes.codes.empty()) return {};
  const CodeComposition made =
      ComposeCode(codes.codes.front(), picture.size(), picture, ComposedPanel(kBox));
  if (!made.composed) return {};
  QImage drawn = ComposedGround(kBox, scale, Qt::white);
  if (!DrawComposedCode(drawn, *made.composed, picture, scale)) return {};
  return {made.composed, drawn};
}

// The drawn pixel at the middle of each module, against the encoder's own matrix for the text.
int ModulesOffTheMatrix(const Composition& made, double scale) {
  const ComposedCode& composed = *made.composed;
  const double module = composed.modulePixels() * scale;
  const QRect avatar = composed.avatar.value_or(QRect());
  int off = 0;
  for (int row = 0; row < kMatrix.modules; ++row) {
    for (int column = 0; column < kMatrix.modules; ++column) {
      if (avatar.contains(column, row)) continue;
      const QPointF middle =
          composed.code.topLeft() * scale + QPointF(column + 0.5, row + 0.5) * module;
      const bool dark = qGray(made.drawn.pixel(middle.toPoint())) < 128;
      if (dark != kMatrix.isDark(column, row)) ++off;
    }
  }
  return off;
}

struct Case {
  const char* name;
  std::function<QImage()> picture;
  bool keepsItsInk;  // the code's own dark stands 7 : 1 against white
};

const Case kCases[] = {
    {"RotatedCard", [] { return test::RotatedCard(kCode, 15); }, true},
    {"TurnedUpsideDown", [] { return test::RotatedCard(kCode, 180); }, true},
    {"CodeInPerspective", [] { return test::CodeInPerspective(kCode); }, true},
    {"SmallCrispCrop", [] { return test::SmallCrispCrop(kCode, 2); }, true},
    {"InvertedCode", [] { return test::InvertedCode(kCode); }, false},
    {"TiltedStandPhoto", [] { return test::StandPhoto(kCode, 15); }, true},
    {"GlareOnTheCode", [] { return test::GlaredCode(kCode); }, true},
    {"CodeOnACup", [] { return test::CodeOnCylinder(kCode); }, true},
    {"GreyOnGrey", [] { return test::GreyOnGrey(kCode); }, false},
    {"MirroredCode", [] { return test::MirroredCode(kCode); }, true},
};

class ComposeCodeTest : public ::testing::TestWithParam<Case> {};

TEST_P(ComposeCodeTest, DrawsTheCodeAnewUprightSquareAndDarkOnWhite) {
  const Composition made = Compose(GetParam().picture());
  ASSERT_TRUE(made.composed);
  const ComposedCode& composed = *made.composed;
  // Nothing of the picture but an avatar, and this picture has none.
  EXPECT_FALSE(composed.avatar);
  // Every module as the encoder makes it: glare, a bend or a mirror leave no trace.
  EXPECT_EQ(composed.matrix.modules, kMatrix.modules);
  EXPECT_EQ(ModulesOffTheMatrix(made, 1), 0);

  const std::vector<FoundQrCode> read = LocateQrCodes(made.drawn).codes;
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read.front().text, kCode);
  EXPECT_FALSE(read.front().mirrored);
  const auto& c = read.front().corners;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_LT(Lean(c[i], c[(i + 1) % 4]), 1.0);
    EXPECT_NEAR(Side(c[i], c[(i + 1) % 4]) / Side(c[0], c[1]), 1, 0.02);
  }
  EXPECT_LT(c[0].x(), c[2].x());
  EXPECT_LT(c[0].y(), c[2].y());
  EXPECT_LT(test::MidToneShare(made.drawn, c), 0.01);

  // Dark modules stand at least 7 : 1 against the white around them.
  const double contrast = test::ContrastWithWhite(composed.dark);
  EXPECT_GE(contrast, 7);
  if (!GetParam().keepsItsInk) {
    EXPECT_EQ(composed.dark, kNearBlack);
  }
  // Centred in the panel, as large as its height takes.
  const QRectF panel = ComposedPanel(kBox);
  EXPECT_NEAR(composed.code.center().x(), panel.center().x(), 1e-6);
  EXPECT_NEAR(composed.code.center().y(), panel.center().y(), 1e-6);
  EXPECT_NEAR(composed.code.height() * (kMatrix.modules + 8) / kMatrix.modules, panel.height(),
              1e-6);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ComposeCodeTest, ::testing::ValuesIn(kCases),
                         test::RowName<Case>);

// WeChat Pay codes carry the merchant's avatar in their middle: it keeps its look, in a white
// frame; a patch of the same size elsewhere is dirt and is never kept.
TEST(ComposeCode, KeepsAnAvatarOnlyInTheMiddle) {
  const Composition centred = Compose(test::CodeWithAvatar(kCode, true));
  ASSERT_TRUE(centred.composed && centred.composed->avatar);
  const QRect avatar = *centred.composed->avatar;
  const int middle = kMatrix.modules / 2;
  EXPECT_TRUE(avatar.contains(middle, middle));
  EXPECT_LE(avatar.width(), 9);
  const QRectF code = centred.composed->code;
  const double module = centred.composed->modulePixels();
  const QRgb warm = centred.drawn.pixel((code.center() - QPointF(2.5, 2.5) * module).toPoint());
  const QRgb cool = centred.drawn.pixel((code.center() + QPointF(2.5, 2.5) * module).toPoint());
  EXPECT_GT(qRed(warm), qBlue(warm) + 80);
  EXPECT_GT(qBlue(cool), qRed(cool) + 80);
  // The frame: white just inside the avatar's edge.
  const QPointF edge = code.topLeft() + QPointF(avatar.left() + 0.2, avatar.center().y()) * module;
  EXPECT_EQ(centred.drawn.pixel(edge.toPoint()), 0xffffffff);
  EXPECT_EQ(ModulesOffTheMatrix(centred, 1), 0);
  EXPECT_EQ(LocateQrCodes(centred.drawn).texts(), QStringList{kCode});

  const Composition offCentre = Compose(test::CodeWithAvatar(kCode, false));
  ASSERT_TRUE(offCentre.composed);
  EXPECT_FALSE(offCentre.composed->avatar);
  EXPECT_EQ(ModulesOffTheMatrix(offCentre, 1), 0);
}

TEST(ComposeCode, PrintScalesDrawTheSameModules) {
  const QImage picture = test::RotatedCard(kCode, 15);
  const Composition print = Compose(picture, 3);
  ASSERT_TRUE(print.composed);
  ASSERT_EQ(print.drawn.size(), kBox * 3);
  EXPECT_EQ(ModulesOffTheMatrix(print, 3), 0);
}

// A PDF draws the modules as one path: it covers each dark module's middle and no light one's.
TEST(ComposeCode, ModulesAsShapesMatchTheMatrix) {
  const Composition made = Compose(test::CodeWithAvatar(kCode, true));
  ASSERT_TRUE(made.composed);
  const ComposedCode& composed = *made.composed;
  const QPainterPath path = ComposedCodeModules(composed);
  const double module = composed.modulePixels();
  const QRect avatar = *composed.avatar;
  for (int row = 0; row < kMatrix.modules; ++row) {
    for (int column = 0; column < kMatrix.modules; ++column) {
      const QPointF middle = composed.code.topLeft() + QPointF(column + 0.5, row + 0.5) * module;
      const bool drawn = !avatar.contains(column, row) && kMatrix.isDark(column, row);
      EXPECT_EQ(path.contains(middle), drawn) << column << "," << row;
    }
  }
}

TEST(ComposeCode, RefusesWhatCannotBeDrawn) {
  FoundQrCode code;
  code.corners = {QPointF(10, 10), QPointF(50, 10), QPointF(50, 50), QPointF(10, 50)};
  code.text = QString(4000, u'x');
  EXPECT_EQ(ComposeCode(code, {100, 100}, {}, ComposedPanel(kBox)).refusal,
            CompositionRefusal::NotEncodable);
  code.text = kCode;
  EXPECT_EQ(ComposeCode(code, {100, 100}, {}, QRectF()).refusal, CompositionRefusal::NoPanel);
  // Without the picture's pixels the code is still drawn, near-black.
  const CodeComposition blind = ComposeCode(code, {100, 100}, {}, ComposedPanel(kBox));
  ASSERT_TRUE(blind.composed);
  EXPECT_EQ(blind.composed->dark, kNearBlack);
}

}  // namespace
}  // namespace plakora
