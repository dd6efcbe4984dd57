// SPDX-License-Identifier: MIT
#include "picture_work.h"

#include "runtime/qr/find_qr_codes.h"

namespace plakora {

// Always prepares the picture stretched to fill the box, whatever placement its codes later call
// for. The cancel flag goes on by address, for Prepare to consult while it works.
PreparedPicture DecodingPictureWork::prepareForBox(const ByteBuffer& bytes, QSize boxSize,
                                                   const QColor& background,
                                                   const std::atomic<bool>& cancelled) {
  return PictureBox::Prepare(bytes, PictureMode::Stretched, boxSize, background, &cancelled);
}

QStringList DecodingPictureWork::readQrCodes(const ByteBuffer& bytes, QSize searchBox) {
  return FindQrCodesInPicture(bytes, searchBox);
}

}  // namespace plakora
