// SPDX-License-Identifier: MIT
#include "generate_poster.h"

#include <QDir>

#include "imaging/bmp_file_image.h"
#include "imaging/capture_poster_image.h"
#include "imaging/little_endian.h"
#include "poster_names.h"
#include "runtime/files/write_file_atomically.h"
#include "runtime/picture/jpeg_encoder.h"

namespace plakora {
namespace {

// The rows of a 32-bit bottom-up BMP file image, read in place from the top.
BgrxRows RowsOf(const ByteBuffer& bmpImage) {
  // Width and height come from fixed offsets in the BMP header; the caller has already checked
  // that the image is 32 bits per pixel.
  const auto width = ReadLittleEndian<std::int32_t>(bmpImage, bmp::kOffsetWidth);
  const auto height = ReadLittleEndian<std::int32_t>(bmpImage, bmp::kOffsetHeight);
  // In a 32-bit BMP each row is four bytes per pixel, so a width of 100 gives a stride of 400.
  const std::int64_t stride = bmp::RowStride(width, 32);
  BgrxRows rows;
  rows.width = width;
  rows.height = height;
  // BMP rows are stored bottom-up, so the top row is the last in the file and a negative stride
  // walks upwards. With height 3 and stride 400, `top` is the pixel offset plus 800, the next row
  // starts at plus 400 and the bottom row at plus 0.
  rows.stride = -static_cast<std::ptrdiff_t>(stride);
  rows.top = bmpImage.data() + bmp::kPixelOffset + stride * (height - 1);
  return rows;
}

}  // namespace

PosterResult GeneratePoster(CapturableWindow& window, const PosterRequest& request) {
  PosterResult result;
  // The path is filled in before any check, so a failed result still names the file it would have
  // written.
  result.filePath = PosterFilePath(request.desktopFolder, request.deviceText, request.amount);
  // A bad device or amount fails before anything on disk is touched.
  if (const auto problem = PosterNameProblem(request.deviceText, request.amount)) {
    result.error = *problem;
    return result;
  }
  if (!QDir().mkpath(PosterFolderPath(request.desktopFolder))) {
    result.error = QStringLiteral("无法创建文件夹");
    return result;
  }
  const ByteBuffer poster = CapturePosterImage(&window);
  // An empty capture, or any bit count other than 32, is refused, because RowsOf reads four-byte
  // pixels.
  if (poster.empty() ||
      ReadLittleEndian<std::uint16_t>(poster, bmp::kOffsetBitCount) != 32) {
    result.error = QStringLiteral("无法截取窗口图像");
    return result;
  }
  // The rows point into `poster`, which stays alive until the encoding is done.
  const ByteBuffer jpeg = EncodeJpeg(RowsOf(poster), kPosterJpegQuality);
  if (jpeg.empty()) {
    result.error = QStringLiteral("无法编码图片");
    return result;
  }
  // The write's error becomes the result's error, and an empty error means ok().
  result.error = WriteFileAtomically(result.filePath, jpeg).error;
  // Codes are checked only after a successful write, and only when some are expected; otherwise
  // qrVerdict stays Readable.
  if (result.ok() && !request.expectedQrCodes.isEmpty()) {
    // What a customer's phone sees: the encoded poster, not the window.
    result.qrVerdict = CheckPosterQrCodes(jpeg, request.expectedQrCodes);
  }
  return result;
}

}  // namespace plakora
