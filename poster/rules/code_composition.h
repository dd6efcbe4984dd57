// SPDX-License-Identifier: MIT
// How a picture not made for the layout becomes a poster that looks made for print: its one
// payment code, rectified from the corners the reader found, as large as the room between the
// header and the caption takes.
#pragma once

#include <QImage>
#include <QSize>
#include <optional>

#include "composed_code.h"
#include "picture_placement.h"

namespace plakora {

// The plain ground around the card: the green of the built-in poster, which the header strip
// is drawn for and on which the white caption reads without a halo.
inline constexpr QRgb kComposedGround = 0xff22ab39;

// The composition's geometry for `code`, found in a picture of `pictureSize`: the card as large
// as the clear area takes, centred in it. Its grid and colours are left to MeasureComposedCode.
// None when the code's module count is unknown or its corners make no quadrilateral.
std::optional<PicturePlacement> ComposePlacement(const FoundQrCode& code, QSize pictureSize,
                                                 const CodeClearance& clearance);

// Reads the module grid and the code's two colours from `picture` (any size, without alpha).
// False when its finder patterns show too little contrast to tell dark from light.
bool MeasureComposedCode(ComposedCode& composed, const QImage& picture);

// The composition drawn from `picture` (any size, without alpha) into a box `scale` times the
// size of `box`: flat modules, and the picture's own pixels where it is no module. Null when
// memory is short.
QImage DrawComposedCode(const QImage& picture, const ComposedCode& composed, QSize box,
                        double scale = 1);

}  // namespace plakora
