// SPDX-License-Identifier: MIT
#pragma once

#include "control_description.h"
#include "imaging/byte_buffer.h"

namespace plakora {

// The file bytes of a built-in picture, as made for screen posters or for print ones (the
// header's at kLargestPosterScale; the base picture's own is larger than its box); empty when
// the program was built without it.
ByteBuffer BuiltinPictureBytes(BuiltinPicture picture, bool forPrint);

}  // namespace plakora
