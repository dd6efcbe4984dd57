// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace plakora::pictures {

// Side of the icon built into the window.
constexpr int kWindowIconSide = 64;

// Pink lotus with green leaves on a pale rounded square, transparent corners, drawn at
// side x side pixels from the same artwork at every size.
QImage MakeWindowIcon(int side);

}  // namespace plakora::pictures
