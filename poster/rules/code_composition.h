// SPDX-License-Identifier: MIT
// How a picture not made for the layout becomes a poster that looks made for print: its one
// payment code encoded again from its text and drawn flat, as large as the panel it goes in
// takes, with an avatar in its middle drawn back from the picture.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QSize>

#include "composed_code.h"
#include "runtime/qr/read_qr_codes.h"

namespace plakora {

// Dark modules at least this contrast against white (WCAG 2) keep their colour; paler ones are
// drawn near-black, so that the code reads on paper, folded or splashed.
inline constexpr double kLeastModuleContrast = 7;
inline constexpr QRgb kNearBlack = 0xff1a1a1a;

enum class CompositionRefusal {
  None,
  NotEncodable,  // the text fits no QR code (too long, or empty)
  NoPanel,       // no room to draw it in
};

struct CodeComposition {
  std::optional<ComposedCode> composed;
  CompositionRefusal refusal = CompositionRefusal::None;
};

// The composition of `code`, found in a picture of `pictureSize` pixels, centred in `panel`
// (box pixels) with its quiet zone as large as fits. `picture` (the picture at any size,
// without alpha) gives the code's dark colour and its avatar; a null one gives near-black
// modules and no avatar.
CodeComposition ComposeCode(const FoundQrCode& code, QSize pictureSize, const QImage& picture,
                            const QRectF& panel);

// The same composition without its avatar: every module drawn.
ComposedCode WithoutAvatar(ComposedCode composed);

// Draws the composition into `ground`, whose pixels are the box's `scale` times over: every
// module flat (each pixel takes the module its centre lies in), the avatar from `picture` (any
// size, without alpha) in a white frame. Without `modules`, the avatar alone: what lies under
// the modules where they are drawn as shapes. False when memory is short.
bool DrawComposedCode(QImage& ground, const ComposedCode& composed, const QImage& picture,
                      double scale, bool modules = true);

// The dark modules outside the avatar as one path, in box pixels, for a painter that keeps
// shapes (a PDF).
QPainterPath ComposedCodeModules(const ComposedCode& composed);

}  // namespace plakora
