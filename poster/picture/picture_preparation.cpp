// SPDX-License-Identifier: MIT
#include "picture_preparation.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

#include "blend_over_colour.h"
#include "composed_ground.h"
#include "poster/rules/code_composition.h"
#include "runtime/picture/picture_format.h"

namespace plakora {
namespace {

bool IsAnimatedGif(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  // Any count other than exactly one is taken as animated.
  return reader.supportsAnimation() && reader.imageCount() != 1;
}

}  // namespace

QImage FitFrame(const QImage& frame, PictureMode mode, QSize boxSize, const QColor& background) {
  // Blended before scaling, so the smoothing works on opaque pixels. Modes other than stretched
  // keep the frame's own size.
  QImage blended = BlendOverColour(frame, background);
  if (mode == PictureMode::Stretched && blended.size() != boxSize) {
    blended = blended.scaled(boxSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return blended;
}

PreparedPicture PreparePicture(ByteView bytes, PictureMode mode, QSize boxSize,
                               const QColor& background, const std::atomic<bool>* cancelled) {
  // Only the stretched mode asks the decoder for the box's size. Every other mode passes an empty
  // size.
  const QSize decodeBox = mode == PictureMode::Stretched ? boxSize : QSize();
  const DecodedPicture decoded = ReadPicture(bytes, decodeBox, DecodedPixels::Colour, cancelled);
  PreparedPicture prepared;
  prepared.problem = decoded.problem;
  prepared.formatName = decoded.formatName;
  // On a problem, `shown` stays null, and the problem and format name tell why.
  if (!decoded.ok()) return prepared;
  prepared.shown = FitFrame(decoded.image, mode, boxSize, background);
  // The format is judged by the bytes' content. The bytes are copied only to be kept when the GIF
  // has more than one frame.
  if (SniffPictureFormat(bytes) == PictureFormat::Gif) {
    QByteArray gif(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qsizetype>(bytes.size()));
    if (IsAnimatedGif(gif)) prepared.animation = std::move(gif);
  }
  return prepared;
}

QImage PreparePrintPicture(ByteView bytes, QSize boxSize, PrintPictureScale print,
                           const QColor& background, const std::atomic<bool>* cancelled) {
  double scale = print.scale;
  const QSize wanted = (QSizeF(boxSize) * scale).toSize();
  const DecodedPicture decoded = ReadPicture(bytes, wanted, DecodedPixels::Colour, cancelled);
  if (!decoded.ok()) return {};
  // Example with scale 3 and a 400×300 box: an 800×900 picture gives min(3, 2, 3) = 2. A 300×200
  // picture gives min(3, 0.75, 0.67), which is raised to 1.
  if (print.upToOwnSize) {
    const QSize own = decoded.image.size();
    scale = std::max(1.0, std::min({scale, own.width() * 1.0 / boxSize.width(),
                                    own.height() * 1.0 / boxSize.height()}));
  }
  // Decoded for the first scale, then resampled to the box at the scale it ended at.
  QImage larger = FitFrame(decoded.image, PictureMode::Stretched,
                           (QSizeF(boxSize) * scale).toSize(), background);
  // Rounded to whole pixels the picture may fall short of the box by a fraction of a pixel on
  // one side; the smaller ratio keeps the box covered.
  larger.setDevicePixelRatio(
      std::min(larger.width() * 1.0 / boxSize.width(), larger.height() * 1.0 / boxSize.height()));
  return larger;
}

QImage PreparePlacedPicture(ByteView bytes, const PicturePlacement& placement, QSize boxSize,
                            double scale, const QColor& background, CodeModules modules,
                            const std::atomic<bool>* cancelled) {
  // Decoded no larger than it is drawn, which may be far larger than the box.
  const QSize drawn = (placement.picture.size() * scale).toSize().expandedTo(QSize(1, 1));
  QImage placed;
  if (placement.composed) {
    // Only an avatar comes from the picture itself.
    QImage picture;
    // A composed code without an avatar is drawn without decoding `bytes` at all.
    if (placement.composed->avatar) {
      const DecodedPicture decoded = ReadPicture(bytes, drawn, DecodedPixels::Colour, cancelled);
      if (!decoded.ok()) return {};
      picture = BlendOverColour(decoded.image, background);
    }
    // The code is drawn onto the built-in design. Its modules are painted only for
    // CodeModules::Drawn.
    placed = ComposedGround(boxSize, scale, background);
    if (!DrawComposedCode(placed, *placement.composed, picture, scale,
                          modules == CodeModules::Drawn)) {
      return {};
    }
  } else {
    const DecodedPicture decoded = ReadPicture(bytes, drawn, DecodedPixels::Colour, cancelled);
    if (!decoded.ok()) return {};
    placed =
        DrawPlacedPicture(BlendOverColour(decoded.image, background), placement, boxSize, scale);
  }
  if (placed.isNull()) return {};
  // The ratio makes the larger picture draw at the box's size.
  placed.setDevicePixelRatio(scale);
  return placed;
}

}  // namespace plakora
