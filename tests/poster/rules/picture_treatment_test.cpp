// SPDX-License-Identifier: MIT
#include "poster/rules/picture_treatment.h"

#include <gtest/gtest.h>

#include <QTransform>

#include "tests/support/row_name.h"

namespace plakora {
namespace {

// Below the 80-row header, above the caption at row 390, inside the poster's 384 columns.
const CodeClearance kClearance{{390, 520}, {0, 80, 384, 310}, 2.3};
// The shape the layout's own design has. The "WithinAFewPercentOfItsShape" case, 1242 × 1700
// against 1242 × 1678 (about 1.3% taller), is still judged made for the layout.
const QSizeF kDesign{1242, 1678};
// Two different payment texts. "TwoTills" uses both, while "OneCodeTwice" repeats this one at two
// places and is treated as a single code, so codes are told apart by their text, not by where they
// lie.
const QString kPay = QStringLiteral("wxp://f2f0k3Yx0lYgR1Cq9nJ2uXz7aQw");
const QString kOtherPay = QStringLiteral("wxp://f2f1AnotherTill0000000000");

// A code of 29 modules, `side` pixels wide, centred at `centre`, turned by `degrees` and
// squeezed across by `across`.
FoundQrCode Code(const QString& text, QPointF centre, double side, double degrees = 0,
                 double across = 1) {
  FoundQrCode code;
  code.text = text;
  code.modules = 29;
  // The module size follows from the side, e.g. 420 / 29 ≈ 14.5 pixels per module.
  code.modulePixels = side / 29;
  code.centre = centre;
  QTransform turn;
  // Qt applies the last-named step of this chain first, so each corner is squeezed across, then
  // turned, then moved to `centre`. The squeeze therefore follows the code's own axis rather than
  // the picture's.
  turn.translate(centre.x(), centre.y()).rotate(degrees).scale(across, 1);
  // A square of side `side` around the origin, listed from top-left going clockwise in image
  // coordinates, where y grows downwards.
  const QPointF corners[4] = {
      {-side / 2, -side / 2}, {side / 2, -side / 2}, {side / 2, side / 2}, {-side / 2, side / 2}};
  QRectF bounds;
  for (std::size_t i = 0; i < 4; ++i) {
    code.corners[i] = turn.map(corners[i]);
    // Each corner is given a tiny size because QRectF treats a zero-size rectangle as null, and
    // uniting with a null rectangle would drop that corner.
    bounds |= QRectF(code.corners[i], QSizeF(0.001, 0.001));
  }
  // The upright box around the turned corners, so a turned code's bounds exceed side × side: 400
  // turned by 15° spans 400 × (cos 15° + sin 15°) ≈ 490.
  code.bounds = bounds;
  return code;
}

// The defaults describe a still picture with a payment code and no lettering. The braces fill
// PictureFacts in the order of its fields.
PictureFacts Facts(QSize size, std::vector<FoundQrCode> codes, double lettering = 0,
                   bool pay = true, bool animated = false) {
  return {PictureQrCodes{size, std::move(codes)}, pay, animated, lettering};
}

struct Case {
  const char* name;
  PictureFacts picture;
  TreatmentDecision expected;
};

// A poster picture's code where the base picture has its panel.
const QPointF kMiddle(621, 760);

// Several rows show which check wins. "GroupCardPhoto" is turned 15° yet gets NotWeChatPay, and
// "Animated" is square yet gets Animated rather than OtherShape. The 1.5° and 2.5° rows bracket
// the turn limit, and "CodeUnderTheCaption" spans rows 1150–1450 of 1678.
const Case kCases[] = {
    {"MadeForTheLayout",
     Facts({1242, 1678}, {Code(kPay, kMiddle, 420)}),
     {PictureTreatment::KeepDesign, TreatmentReason::MadeForTheLayout}},
    {"WithinAFewPercentOfItsShape",
     Facts({1242, 1700}, {Code(kPay, kMiddle, 420)}),
     {PictureTreatment::KeepDesign, TreatmentReason::MadeForTheLayout}},
    {"NoCode",
     Facts({800, 800}, {}),
     {PictureTreatment::KeepDesign, TreatmentReason::NoCodeToKeep}},
    {"Square",
     Facts({1000, 1000}, {Code(kPay, {500, 400}, 500)}),
     {PictureTreatment::Compose, TreatmentReason::OtherShape}},
    {"Tall",
     Facts({800, 1400}, {Code(kPay, {400, 500}, 400)}),
     {PictureTreatment::Compose, TreatmentReason::OtherShape}},
    {"PortraitPhotoTurned",
     Facts({1200, 1600}, {Code(kPay, {600, 700}, 400, 15)}),
     {PictureTreatment::Compose, TreatmentReason::CodeTurned}},
    {"TurnedJustOverTwoDegrees",
     Facts({1242, 1678}, {Code(kPay, kMiddle, 420, 2.5)}),
     {PictureTreatment::Compose, TreatmentReason::CodeTurned}},
    {"TurnedUnderTwoDegrees",
     Facts({1242, 1678}, {Code(kPay, kMiddle, 420, 1.5)}),
     {PictureTreatment::KeepDesign, TreatmentReason::MadeForTheLayout}},
    {"UpsideDown",
     Facts({1242, 1678}, {Code(kPay, kMiddle, 420, 180)}),
     {PictureTreatment::Compose, TreatmentReason::CodeTurned}},
    {"SquashedAcross",
     Facts({1242, 1678}, {Code(kPay, kMiddle, 420, 0, 0.9)}),
     {PictureTreatment::Compose, TreatmentReason::CodeSquashed}},
    {"LetteringWhereTheCaptionGoes",
     Facts({1200, 1600}, {Code(kPay, {600, 700}, 400)}, 0.05),
     {PictureTreatment::Compose, TreatmentReason::CaptionBoxLettered}},
    {"CodeUnderTheCaption",
     Facts({1242, 1678}, {Code(kPay, {621, 1300}, 300)}),
     {PictureTreatment::Compose, TreatmentReason::CodeNotClear}},
    {"GroupCardPhoto",
     Facts({1200, 1600}, {Code(kPay, {600, 700}, 400, 15)}, 0, false),
     {PictureTreatment::Place, TreatmentReason::NotWeChatPay}},
    {"Animated",
     Facts({1000, 1000}, {Code(kPay, {500, 400}, 500)}, 0, true, true),
     {PictureTreatment::Place, TreatmentReason::Animated}},
    {"TwoTills",
     Facts({1600, 900}, {Code(kPay, {400, 450}, 500), Code(kOtherPay, {1200, 450}, 500)}),
     {PictureTreatment::Place, TreatmentReason::SeveralCodesToKeep}},
    // The same code twice (a stand printed with it on both sides) is still one code.
    {"OneCodeTwice",
     Facts({1600, 900}, {Code(kPay, {400, 450}, 500), Code(kPay, {1200, 450}, 500)}),
     {PictureTreatment::Compose, TreatmentReason::OtherShape}},
};

class DecidePictureTreatmentTest : public ::testing::TestWithParam<Case> {};

TEST_P(DecidePictureTreatmentTest, SaysWhatAndWhy) {
  // Both the treatment and the reason are compared, so a row that reaches the right treatment
  // through a different check still fails.
  const TreatmentDecision decided = DecidePictureTreatment(GetParam().picture, kClearance, kDesign);
  EXPECT_EQ(decided.treatment, GetParam().expected.treatment);
  EXPECT_EQ(decided.reason, GetParam().expected.reason);
}

INSTANTIATE_TEST_SUITE_P(Pictures, DecidePictureTreatmentTest, ::testing::ValuesIn(kCases),
                         test::RowName<Case>);

}  // namespace
}  // namespace plakora
