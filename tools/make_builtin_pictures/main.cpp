// SPDX-License-Identifier: MIT
// Writes the window's built-in pictures into the folder given as argument, or with
// --window-icon-pngs the window icon as PNG files of the given sizes, for desktop themes.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "base_poster.h"
#include "byte_file.h"
#include "device_label.h"
#include "exif_thumbnail.h"
#include "header_strip.h"
#include "ico_file.h"
#include "jpeg_encoder.h"
#include "png_file.h"
#include "poster/layout/poster_geometry.h"
#include "window_icon.h"

namespace {

using namespace plakora::pictures;

void WritePictures(const QDir& out) {
  WriteRgbaPng(MakeHeaderStrip(), out.filePath(QStringLiteral("header_strip.png")));
  WriteRgbaPng(MakeDeviceLabel(), out.filePath(QStringLiteral("device_label.png")));
  // Print posters draw the header from these, resampled to their scale.
  WriteRgbaPng(MakeHeaderStrip(plakora::kLargestPosterScale),
               out.filePath(QStringLiteral("header_strip_4x.png")));
  WriteRgbaPng(MakeDeviceLabel(plakora::kLargestPosterScale),
               out.filePath(QStringLiteral("device_label_4x.png")));

  const QImage poster = MakeBasePoster();
  // Exif thumbnails carry no JFIF header of their own.
  const Bytes thumbnail =
      EncodeJpeg(poster.scaled(88, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                 JpegOptions{85, false, {}});
  WriteByteFile(out.filePath(QStringLiteral("base_poster.jpg")),
                EncodeJpeg(poster, JpegOptions{90, true, ExifBlockWithThumbnail(thumbnail)}));

  WriteByteFile(out.filePath(QStringLiteral("window_icon.ico")),
                IcoWith32BitImage(MakeWindowIcon(kWindowIconSide)));
}

// Each size drawn from the artwork itself, so large icons are as sharp as small ones.
void WriteWindowIconPngs(const QDir& out, const QStringList& sizes) {
  for (const QString& size : sizes) {
    bool isNumber = false;
    const int side = size.toInt(&isNumber);
    if (!isNumber || side < 1 || side > 1024) {
      throw std::runtime_error("icon size must be 1 to 1024 pixels, not " + size.toStdString());
    }
    WriteRgbaPng(MakeWindowIcon(side),
                 out.filePath(QStringLiteral("window_icon_%1.png").arg(side)));
  }
}

void MakeFolder(const QDir& out) {
  if (!out.mkpath(QStringLiteral("."))) {
    throw std::runtime_error("cannot create " + out.path().toStdString());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts need a platform plugin, but no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  const bool iconPngs = args.size() >= 4 && args.at(1) == QStringLiteral("--window-icon-pngs");
  if (args.size() != 2 && !iconPngs) {
    std::fprintf(stderr,
                 "usage: make_builtin_pictures OUTPUT_FOLDER\n"
                 "       make_builtin_pictures --window-icon-pngs OUTPUT_FOLDER SIZE...\n");
    return 2;
  }
  try {
    if (iconPngs) {
      const QDir out(args.at(2));
      MakeFolder(out);
      WriteWindowIconPngs(out, args.mid(3));
    } else {
      const QDir out(args.at(1));
      MakeFolder(out);
      WritePictures(out);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_builtin_pictures: %s\n", error.what());
    return 1;
  }
  return 0;
}
