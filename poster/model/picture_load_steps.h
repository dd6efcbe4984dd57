// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>
#include <QString>
#include <atomic>

#include "imaging/byte_buffer.h"
#include "poster/picture/picture_preparation.h"
#include "runtime/qr/find_qr_codes.h"
#include "runtime/qr/poster_qr_check.h"

namespace plakora {

// What loading a picture does off the GUI thread, behind an interface so that tests can make
// it slow or never end.
class PictureLoadSteps {
 public:
  virtual ~PictureLoadSteps() = default;
  // The picture made ready for the base box; `cancelled` is set when a newer load replaces it.
  virtual PreparedPicture prepareForBox(const ByteBuffer& bytes, QSize boxSize,
                                        const QColor& background,
                                        const std::atomic<bool>& cancelled) = 0;
  // The picture's QR codes and where they lie, searched at `searchBox`.
  virtual PictureQrCodes readQrCodes(const ByteBuffer& bytes, QSize searchBox) = 0;
  // Whether a picture drawn for the box, such as a composed code, keeps `expected` readable.
  virtual PosterQrVerdict checkDrawnCodes(const QImage& drawn, const QStringList& expected);
  // The picture in colour at `size`, to be placed; `stopped` is set when a newer load stops its
  // placement, which then takes no further step.
  virtual QImage decodeForPlacement(const ByteBuffer& bytes, QSize size,
                                    const std::atomic<bool>& stopped);
};

class DecodingLoadSteps : public PictureLoadSteps {
 public:
  PreparedPicture prepareForBox(const ByteBuffer& bytes, QSize boxSize, const QColor& background,
                                const std::atomic<bool>& cancelled) override;
  PictureQrCodes readQrCodes(const ByteBuffer& bytes, QSize searchBox) override;
};

}  // namespace plakora
