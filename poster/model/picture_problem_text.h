// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "runtime/picture/decode_picture.h"

namespace plakora {

// Why a file could not be loaded as a picture, in the words of the status line.
QString PictureProblemText(PictureProblem problem, const char* formatName);

}  // namespace plakora
