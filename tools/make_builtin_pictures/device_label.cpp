// SPDX-License-Identifier: MIT
#include "device_label.h"

#include "sky_gradient.h"

namespace plakora::pictures {

// Row 9 offset keeps label row r equal to header row r + 9.
QImage MakeDeviceLabel(int scale) { return SkyImage(61 * scale, 70 * scale, 9, scale); }

}  // namespace plakora::pictures
