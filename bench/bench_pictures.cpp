// SPDX-License-Identifier: MIT
#include "bench_pictures.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "runtime/files/read_file_bytes.h"
#include "runtime/picture/decode_picture.h"

namespace plakora::bench {

const ByteBuffer& PictureBytes() {
  // Read once on the first call and shared by every benchmark.
  static const ByteBuffer bytes = [] {
    QString path = qEnvironmentVariable("PLAKORA_BENCH_PICTURE");
    if (path.isEmpty())
      path = QStringLiteral(PLAKORA_SOURCE_DIR "/poster/resources/base_poster.jpg");
    FileReadResult read = ReadFileBytes(path);
    if (!read.ok() || read.bytes.empty()) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
      // The process ends with code 2.
      std::exit(2);
    }
    return std::move(read.bytes);
  }();
  return bytes;
}

QImage PosterPixels() {
  const QImage full = DecodePicture(PictureBytes());
  // The box is filled regardless of the picture's proportions; the poster is then cut from its
  // top-left corner.
  return full.scaled(kBox, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .copy(QRect(QPoint(0, 0), kPoster));
}

}  // namespace plakora::bench
