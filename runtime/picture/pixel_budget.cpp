// SPDX-License-Identifier: MIT
#include "runtime/picture/decode_picture.h"
#include "runtime/picture/picture_decoders.h"

namespace plakora {

PictureProblem PixelBudgetProblem(qint64 width, qint64 height) {
  constexpr qint64 kBytesPerPixel = 4;
  if (width <= 0 || height <= 0) return PictureProblem::Damaged;
  // Divide rather than multiply so that no product of header values can overflow.
  if (width > kMaxDecodedPixelBytes / kBytesPerPixel / height) return PictureProblem::TooLarge;
  return PictureProblem::None;
}

}  // namespace plakora
