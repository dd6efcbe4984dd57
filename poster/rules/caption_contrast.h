// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>

namespace plakora {

// Below this contrast between white and the light parts beneath it, a white caption is hard
// to read and gets a dark halo. The built-in picture and WeChat's green measure about 3:1.
inline constexpr double kLeastCaptionContrast = 2.5;

// The WCAG 2 contrast ratio between white and the lightest tenth of `picture`'s pixels inside
// `area`; 21 (the most there is) for an area outside the picture.
double WhiteCaptionContrast(const QImage& picture, QRect area);

}  // namespace plakora
