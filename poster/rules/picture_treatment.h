// SPDX-License-Identifier: MIT
// Which way a loaded picture becomes a poster: kept as its designer made it for the layout,
// its payment code composed into the built-in design, or placed around its codes.
#pragma once

#include <QSize>

#include "picture_placement.h"
#include "runtime/qr/find_qr_codes.h"

namespace plakora {

enum class PictureTreatment {
  KeepDesign,  // stretched over the box, as every poster picture made for the layout is
  Compose,     // its one WeChat Pay code drawn anew in the built-in poster's design
  Place,       // as PlacePicture puts it: stretched where its codes stay clear, else around them
};

enum class TreatmentReason {
  MadeForTheLayout,
  NoCodeToKeep,        // nothing to keep clear: stretched as it is
  Animated,            // an animation plays its frames where it is placed
  NotWeChatPay,        // never dressed in the WeChat Pay design
  SeveralCodesToKeep,  // two different WeChat Pay codes: which one would be a guess
  OtherShape,          // not the base picture's shape: stretching would distort it
  CodeTurned,          // its code is not upright
  CodeSquashed,        // its code would not be square once stretched
  CaptionBoxLettered,  // lettering of its own where the caption goes
  CodeNotClear,        // stretched, the header or caption would cover its code, or shrink it
};

struct TreatmentDecision {
  PictureTreatment treatment = PictureTreatment::KeepDesign;
  TreatmentReason reason = TreatmentReason::NoCodeToKeep;
};

// What the decision looks at of one picture.
struct PictureFacts {
  PictureQrCodes kept;  // the codes its posters must keep
  bool keptAreWeChatPay = false;
  bool animated = false;
  double captionLettering = 0;  // CaptionBoxLettering of the picture stretched over the box
};

// Pictures within this of the base picture's shape, whose codes are upright and square once
// stretched and that leave the caption's box free, look made for the layout.
inline constexpr double kDesignShapeTolerance = 0.05;
inline constexpr double kUprightDegrees = 2;
inline constexpr double kSquareTolerance = 0.03;
inline constexpr double kMostCaptionLettering = 0.01;

// `designShape`: the size the base picture was made at, whose shape made-for pictures share.
TreatmentDecision DecidePictureTreatment(const PictureFacts& picture,
                                         const CodeClearance& clearance, QSizeF designShape);

}  // namespace plakora
