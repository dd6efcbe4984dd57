// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

#include "imaging/byte_buffer.h"
#include "imaging/capturable_window.h"
#include "poster/layout/poster_geometry.h"
#include "poster/model/poster_model.h"
#include "runtime/files/write_file_atomically.h"
#include "runtime/qr/poster_qr_check.h"

namespace plakora {

class QrReadBackMemory;

inline constexpr int kPosterJpegQuality = 95;

// How large a poster is drawn and how large its QR codes must come out: the window's posters
// are for screens; print posters are drawn larger and judged by their printed size.
struct PosterSize {
  int scale = 1;  // times the window's 384 × 520
  double smallestModulePixels = kSmallestSafeModulePixels;
  int dotsPerInch = 0;  // the printed resolution the JPEG tells of; 0: none, for screens
};

struct PosterRequest {
  QString folder;  // where the poster goes: the window's is the poster folder on the desktop
  QString deviceText;
  QString amount;
  PosterSize size;
};

struct PosterResult {
  QString filePath;
  QString error;  // empty when the poster was written; a short reason otherwise
  // How the written poster scans for the expected codes.
  PosterQrVerdict qrVerdict = PosterQrVerdict::Readable;
  QString amountWarning;  // what the poster's amount warns of, as AmountWarning says
  bool ok() const { return error.isEmpty(); }
};

// The poster area as captured, ready to be encoded and written on any thread.
struct CapturedPoster {
  QString name;  // "<device><amount>元"
  QString filePath;
  ByteBuffer bitmap;  // a 32-bit BMP file image, as a window capture gives it
  QImage drawn;       // or, drawn without a window, the poster itself
  double smallestModulePixels = kSmallestSafeModulePixels;
  int dotsPerInch = 0;
  QString amountWarning;
  QString error;  // why there is nothing to write
  bool ok() const { return error.isEmpty(); }
};

// How a poster's bytes reach their file: WriteFileAtomically, or staged for one flush.
using PosterFileWrite = std::function<FileWriteResult(const QString& path, ByteView bytes)>;

// The first half of a poster: its name checked, and the amount's fit, the request's folder
// created with its parents, `area` of `window` (the poster at the request's scale) captured.
// Any thread that `window` may paint on.
CapturedPoster CapturePoster(CapturableWindow& window, const CaptureRegion& area,
                             const PosterModel& poster, const PosterRequest& request);

// The same, with the poster drawn without a window onto a copy of `background`, which is
// RenderPosterBackground of the poster's backdrop at the request's scale. Any thread.
CapturedPoster DrawPoster(const PosterModel& poster, const QImage& background,
                          const PosterRequest& request);

// The second half, on any thread: encoded as JPEG, written by `write`, and its QR codes read
// back from the bytes written when some are expected; `memory` may spare that read.
PosterResult FinishPoster(const CapturedPoster& poster, const QStringList& expectedQrCodes,
                          const PosterFileWrite& write, QrReadBackMemory* memory = nullptr);

}  // namespace plakora
