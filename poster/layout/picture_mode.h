// SPDX-License-Identifier: MIT
#pragma once

namespace plakora {

// How a picture box fills itself with its picture.
enum class PictureMode { None, NaturalTopLeft, Stretched };

}  // namespace plakora
