// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace plakora {

// A dark halo made from ink's own pixels: `ink`'s alpha is how much of each pixel the ink
// covers; the halo covers the ink and every point within `radius` pixels of it, its rim
// antialiased as a filled outline's would be. Black at `opacity` (0 to 255) where it covers a
// pixel whole; Format_ARGB32_Premultiplied, the size of `ink`.
QImage HaloAroundInk(const QImage& ink, double radius, int opacity);

}  // namespace plakora
