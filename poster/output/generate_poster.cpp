// SPDX-License-Identifier: MIT
#include "generate_poster.h"

#include <QDir>

#include "imaging/bmp_file_image.h"
#include "imaging/little_endian.h"
#include "poster/drawing/poster_renderer.h"
#include "poster/model/amount_text.h"
#include "poster/output/capture_poster_image.h"
#include "poster_names.h"
#include "qr_read_back_memory.h"
#include "runtime/picture/jpeg_encoder.h"

namespace plakora {
namespace {

// The rows of a 32-bit bottom-up BMP file image, read in place from the top.
BgrxRows RowsOf(const ByteBuffer& bmpImage) {
  const auto width = ReadLittleEndian<std::int32_t>(bmpImage, bmp::kOffsetWidth);
  const auto height = ReadLittleEndian<std::int32_t>(bmpImage, bmp::kOffsetHeight);
  const std::int64_t stride = bmp::RowStride(width, 32);
  BgrxRows rows;
  rows.width = width;
  rows.height = height;
  rows.stride = -static_cast<std::ptrdiff_t>(stride);
  rows.top = bmpImage.data() + bmp::kPixelOffset + stride * (height - 1);
  return rows;
}

// The rows of a drawn RGB32 image, which are B, G, R, X in memory.
BgrxRows RowsOf(const QImage& image) {
  return {image.constBits(), image.width(), image.height(),
          static_cast<std::ptrdiff_t>(image.bytesPerLine())};
}

// The poster named and checked, its folder made; what is left is to draw it.
CapturedPoster ReadyPoster(const PosterModel& model, const PosterRequest& request) {
  CapturedPoster poster;
  poster.name = PosterBaseName(request.deviceText, request.amount);
  poster.filePath =
      QDir(request.folder).filePath(PosterFileName(request.deviceText, request.amount));
  // The name's own faults first: they tell the merchant which characters to take out.
  if (const auto problem = PosterNameProblem(request.deviceText, request.amount)) {
    poster.error = *problem;
    return poster;
  }
  if (!model.amountFits()) {
    poster.error = QStringLiteral("金额太长");
    return poster;
  }
  if (!QDir().mkpath(request.folder)) {
    poster.error = QStringLiteral("无法创建文件夹");
    return poster;
  }
  poster.smallestModulePixels = request.size.smallestModulePixels;
  poster.dotsPerInch = request.size.dotsPerInch;
  poster.amountWarning = AmountWarning(request.amount);
  return poster;
}

}  // namespace

CapturedPoster CapturePoster(CapturableWindow& window, const CaptureRegion& area,
                             const PosterModel& model, const PosterRequest& request) {
  CapturedPoster poster = ReadyPoster(model, request);
  if (!poster.ok()) return poster;
  poster.bitmap = CapturePosterImage(&window, area);
  if (poster.bitmap.empty() ||
      ReadLittleEndian<std::uint16_t>(poster.bitmap, bmp::kOffsetBitCount) != 32) {
    poster.error = QStringLiteral("无法截取窗口图像");
  }
  return poster;
}

PosterResult FinishPoster(const CapturedPoster& poster, const QStringList& expectedQrCodes,
                          const PosterFileWrite& write, QrReadBackMemory* memory) {
  PosterResult result;
  result.filePath = poster.filePath;
  result.amountWarning = poster.amountWarning;
  if (!poster.ok()) {
    result.error = poster.error;
    return result;
  }
  const BgrxRows rows = poster.drawn.isNull() ? RowsOf(poster.bitmap) : RowsOf(poster.drawn);
  const ByteBuffer jpeg = EncodeJpeg(rows, kPosterJpegQuality, poster.dotsPerInch);
  if (jpeg.empty()) {
    result.error = QStringLiteral("无法编码图片");
    return result;
  }
  result.error = write(result.filePath, jpeg).error;
  if (result.ok() && !expectedQrCodes.isEmpty()) {
    // What a customer's phone sees: the encoded poster, not the window.
    const double smallest = poster.smallestModulePixels;
    result.qrVerdict = memory != nullptr ? memory->verdict(rows, jpeg, expectedQrCodes, smallest)
                                         : CheckPosterQrCodes(jpeg, expectedQrCodes, smallest);
  }
  return result;
}

CapturedPoster DrawPoster(const PosterModel& model, const QImage& background,
                          const PosterRequest& request) {
  CapturedPoster poster = ReadyPoster(model, request);
  if (!poster.ok()) return poster;
  // Encoded straight from the drawing: no window, so no bitmap to cut it from.
  poster.drawn = RenderPoster(model, background);
  if (poster.drawn.isNull()) poster.error = QStringLiteral("内存不足");
  return poster;
}

}  // namespace plakora
