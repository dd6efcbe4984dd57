// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>

namespace plakora {

// The built-in poster's design that a composed code is drawn on: its green, its white panel and
// its foot with the 微信支付 mark, the panel's sample lettering covered; stretched over a box of
// `box` made `scale` times larger, as the built-in poster is. Null when the built-in picture
// cannot be had.
QImage ComposedGround(QSize box, double scale, const QColor& background);

// The panel the code goes in, in `box`'s pixels.
QRectF ComposedPanel(QSize box);

}  // namespace plakora
