// SPDX-License-Identifier: MIT
// The decoders behind ReadPicture, one per format family. Internal to the runtime library.
#pragma once

#include <QImage>
#include <QImageIOHandler>
#include <QLoggingCategory>
#include <QSize>

#include "imaging/byte_buffer.h"
#include "runtime/picture/decode_picture.h"
#include "runtime/picture/picture_format.h"

namespace plakora {

Q_DECLARE_LOGGING_CATEGORY(lcPicture)

// What a decoder hands back: the picture as stored, and how to turn it upright.
struct StoredPicture {
  QImage image;
  PictureProblem problem = PictureProblem::None;
  QImageIOHandler::Transformations upright = QImageIOHandler::TransformationNone;
};

inline StoredPicture Refused(PictureProblem problem) { return {QImage(), problem, {}}; }

// Damaged for a picture of no pixels, TooLarge when width × height pixels of 32 bits would
// not stay within kMaxDecodedPixelBytes, else None.
PictureProblem PixelBudgetProblem(qint64 width, qint64 height);

// A request to stop, set from another thread; never set when the caller gave none.
class Cancellation {
 public:
  explicit Cancellation(const std::atomic<bool>* flag) : flag_(flag) {}
  bool requested() const { return flag_ != nullptr && flag_->load(std::memory_order_relaxed); }

 private:
  const std::atomic<bool>* flag_;
};

StoredPicture DecodePng(ByteView bytes);
// A `fitBox` given for the upright picture: the decoder turns it for rotated pictures.
StoredPicture DecodeJpeg(ByteView bytes, QSize fitBox, DecodedPixels pixels, Cancellation cancel);
StoredPicture DecodePcx(ByteView bytes, Cancellation cancel);
// BMP, GIF, ICO, CUR, WebP and TIFF through Qt's image readers.
StoredPicture DecodeWithQtReader(ByteView bytes, PictureFormat format);

// Whether a BMP's header is sane and its pixel data covers every pixel, so Qt's reader,
// which leaves missing pixels uninitialised, never hands back stale memory.
PictureProblem CheckBmpIsComplete(ByteView bytes);
// Whether a GIF's logical screen fits the budget and its first image's data is all there;
// Qt's reader would accept a cut-off frame and show the rest as background.
PictureProblem CheckGifIsComplete(ByteView bytes);

}  // namespace plakora
