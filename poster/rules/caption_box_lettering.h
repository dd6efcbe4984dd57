// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>

namespace plakora {

// The share of `box`'s pixels in `picture` that are lettering of the picture's own where the
// caption goes: outside `cover` (the caption's letters and halo, box-sized, where its alpha is
// not zero), pixels that differ from the box's median colour by more than a few dozen levels
// in a channel. Zero for a box outside the picture.
double CaptionBoxLettering(const QImage& picture, const QRect& box, const QImage& cover);

}  // namespace plakora
