// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace plakora::pictures {

// 61 x 70 plain gradient under the device digit; its row r matches header row r + 9.
// `scale` makes it that many times larger, to match the header strip of that scale.
QImage MakeDeviceLabel(int scale = 1);

}  // namespace plakora::pictures
