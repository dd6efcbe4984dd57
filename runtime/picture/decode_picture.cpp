// SPDX-License-Identifier: MIT
#include "runtime/picture/decode_picture.h"

#include "runtime/picture/exif_orientation.h"
#include "runtime/picture/picture_decoders.h"
#include "runtime/picture/picture_format.h"

namespace plakora {

// The threshold is QtWarningMsg, so the libraries' debug and info messages are off unless logging
// rules turn them on.
Q_LOGGING_CATEGORY(lcPicture, "plakora.picture", QtWarningMsg)

namespace {

// Only JPEG uses fitBox and pixels, and only JPEG and PCX are handed the cancellation; every
// Qt-read format gets the bytes alone.
StoredPicture Decode(ByteView bytes, PictureFormat format, QSize fitBox, DecodedPixels pixels,
                     Cancellation cancel) {
  switch (format) {
    case PictureFormat::Jpeg:
      return DecodeJpeg(bytes, fitBox, pixels, cancel);
    case PictureFormat::Png:
      return DecodePng(bytes);
    case PictureFormat::Pcx:
      return DecodePcx(bytes, cancel);
    case PictureFormat::Bmp:
    case PictureFormat::Gif:
    case PictureFormat::Ico:
    case PictureFormat::Cur:
    case PictureFormat::WebP:
    case PictureFormat::Tiff:
      return DecodeWithQtReader(bytes, format);
    default:
      // ReadPicture screens the format with IsReadable first, so reaching this line means a format
      // with no decoder case.
      break;
  }
  return Refused(PictureProblem::NotAPicture);
}

}  // namespace

DecodedPicture ReadPicture(ByteView bytes, QSize fitBox, DecodedPixels pixels,
                           const std::atomic<bool>* cancelled) {
  const Cancellation cancel(cancelled);
  const PictureFormat format = SniffPictureFormat(bytes);
  // Unknown bytes carry no format name; only UnsupportedFormat names one.
  if (format == PictureFormat::Unknown) return {QImage(), PictureProblem::NotAPicture, nullptr};
  if (!IsReadable(format)) {
    return {QImage(), PictureProblem::UnsupportedFormat, PictureFormatName(format)};
  }
  StoredPicture stored = Decode(bytes, format, fitBox, pixels, cancel);
  // Cancellation is checked after the decode and takes precedence over the decoder's result, even
  // over a whole image.
  if (cancel.requested()) return {QImage(), PictureProblem::Cancelled, nullptr};
  // A decoder that reports no problem but returns a null image is counted as Damaged.
  if (stored.problem != PictureProblem::None || stored.image.isNull()) {
    return {QImage(),
            stored.problem == PictureProblem::None ? PictureProblem::Damaged : stored.problem,
            nullptr};
  }
  // stored.upright is the Exif orientation the decoder found, applied after decoding.
  return {TurnUpright(std::move(stored.image), stored.upright), PictureProblem::None, nullptr};
}

QImage DecodePicture(ByteView bytes, QSize fitBox, DecodedPixels pixels) {
  // The problem is dropped; the caller learns only whether the image is null.
  return ReadPicture(bytes, fitBox, pixels).image;
}

}  // namespace plakora
