// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QStringList>
#include <mutex>
#include <optional>

#include "imaging/byte_buffer.h"
#include "runtime/picture/jpeg_encoder.h"
#include "runtime/qr/poster_qr_check.h"

namespace plakora {

// The QR check of posters of one picture, which differ only in their header. A poster whose
// rows differ from a poster already checked, where every expected code read, only above the
// reach of the reader around those codes is encoded the same there and reads the same, so its
// verdict is that poster's, without decoding it again. Any thread.
class QrReadBackMemory {
 public:
  // CheckPosterQrCodes(jpeg, expected, smallestModulePixels) for the encoded poster `jpeg`
  // made of `pixels`.
  PosterQrVerdict verdict(const BgrxRows& pixels, ByteView jpeg, const QStringList& expected,
                          double smallestModulePixels = kSmallestSafeModulePixels);

 private:
  struct Checked {
    QImage pixels;
    QStringList expected;
    double smallestModulePixels = kSmallestSafeModulePixels;
    int firstRowNear = 0;  // rows above this may change without changing the verdict
    PosterQrVerdict verdict = PosterQrVerdict::Readable;
  };
  std::optional<PosterQrVerdict> remembered(const BgrxRows& pixels, const QStringList& expected,
                                            double smallestModulePixels);

  std::mutex mutex_;
  std::optional<Checked> checked_;
};

}  // namespace plakora
