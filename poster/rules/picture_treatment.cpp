// SPDX-License-Identifier: MIT
#include "picture_treatment.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace plakora {
namespace {

QPointF Stretched(QPointF point, double sx, double sy) { return {point.x() * sx, point.y() * sy}; }

// Degrees by which the code's top edge, stretched, turns from the picture's rows.
double TurnDegrees(const FoundQrCode& code, double sx, double sy) {
  // Corners 0 and 1 are taken as the top edge. Because the angle is taken as an absolute value, a
  // turn either way counts, and a code upside down gives nearly 180 degrees, which is far past
  // kUprightDegrees.
  const QLineF top(Stretched(code.corners[0], sx, sy), Stretched(code.corners[1], sx, sy));
  const double degrees = std::atan2(top.dy(), top.dx()) * 180 / std::numbers::pi;
  return std::abs(degrees);
}

// How far from square the code is once stretched: its sides across against its sides down.
double OutOfSquare(const FoundQrCode& code, double sx, double sy) {
  std::array<QPointF, 4> c;
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = Stretched(code.corners[i], sx, sy);
  // Opposite sides are summed so that a skew of one side alone is averaged out. For example,
  // across 200 and down 206 give |200/206 - 1|, about 0.029, which is just within
  // kSquareTolerance.
  const double across = QLineF(c[0], c[1]).length() + QLineF(c[3], c[2]).length();
  const double down = QLineF(c[0], c[3]).length() + QLineF(c[1], c[2]).length();
  // Sides of zero length make the ratio meaningless, so the code counts as squashed.
  if (across <= 0 || down <= 0) return INFINITY;
  return std::abs(across / down - 1);
}

// Why the picture does not look made for the layout; nothing when it does.
std::optional<TreatmentReason> NotMadeForTheLayout(const PictureFacts& picture,
                                                   const CodeClearance& clearance,
                                                   QSizeF designShape) {
  // The checks run in this order and the first one to fail names the reason. For example, a 0.6
  // shape against a 0.5625 design is 6.7% off, over the 5% tolerance, so it is reported as
  // OtherShape.
  const QSizeF size = picture.kept.pictureSize;
  const double shape = size.width() / size.height();
  const double design = designShape.width() / designShape.height();
  if (std::abs(shape / design - 1) > kDesignShapeTolerance) return TreatmentReason::OtherShape;
  // The codes are judged as they would lie once stretched over the box, not as they lie in the
  // picture.
  const double sx = clearance.box.width() / size.width();
  const double sy = clearance.box.height() / size.height();
  for (const FoundQrCode& code : picture.kept.codes) {
    if (TurnDegrees(code, sx, sy) > kUprightDegrees) return TreatmentReason::CodeTurned;
    if (OutOfSquare(code, sx, sy) > kSquareTolerance) return TreatmentReason::CodeSquashed;
  }
  if (picture.captionLettering > kMostCaptionLettering) return TreatmentReason::CaptionBoxLettered;
  if (!PlacePicture(picture.kept, clearance).stretched) return TreatmentReason::CodeNotClear;
  return std::nullopt;
}

}  // namespace

TreatmentDecision DecidePictureTreatment(const PictureFacts& picture,
                                         const CodeClearance& clearance, QSizeF designShape) {
  // This returns before NotMadeForTheLayout, which divides by the picture's height.
  if (picture.kept.codes.empty() || picture.kept.pictureSize.isEmpty()) {
    return {PictureTreatment::KeepDesign, TreatmentReason::NoCodeToKeep};
  }
  const std::optional<TreatmentReason> notMade =
      NotMadeForTheLayout(picture, clearance, designShape);
  if (!notMade) return {PictureTreatment::KeepDesign, TreatmentReason::MadeForTheLayout};
  // Composing needs a still picture whose kept codes are WeChat Pay and carry exactly one text;
  // anything else is placed instead.
  if (picture.animated) return {PictureTreatment::Place, TreatmentReason::Animated};
  if (!picture.keptAreWeChatPay) return {PictureTreatment::Place, TreatmentReason::NotWeChatPay};
  if (picture.kept.texts().size() != 1) {
    return {PictureTreatment::Place, TreatmentReason::SeveralCodesToKeep};
  }
  // Compose keeps the reason the picture failed the layout.
  return {PictureTreatment::Compose, *notMade};
}

}  // namespace plakora
