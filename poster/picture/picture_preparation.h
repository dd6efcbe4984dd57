// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <atomic>

#include "imaging/byte_buffer.h"
#include "poster/layout/picture_mode.h"
#include "poster/rules/picture_placement.h"
#include "runtime/picture/decode_picture.h"

namespace plakora {

// A picture made ready for a box on any thread: decoded, blended over the box colour and, for
// the stretched mode, scaled to the box. An animated GIF keeps its bytes to play them.
struct PreparedPicture {
  QImage shown;
  PictureProblem problem = PictureProblem::None;
  const char* formatName = nullptr;  // for UnsupportedFormat
  QByteArray animation;              // the GIF's bytes when it has several frames
  bool ok() const { return problem == PictureProblem::None; }
};

// How much larger than on screen the pictures of print posters are. With `upToOwnSize` a
// loaded picture smaller than that keeps its own resolution (never below the box's).
struct PrintPictureScale {
  double scale = 1;
  bool upToOwnSize = false;
};

// Decodes `bytes` by their content for a box of `mode` and `boxSize`; `cancelled` stops it
// early.
PreparedPicture PreparePicture(ByteView bytes, PictureMode mode, QSize boxSize,
                               const QColor& background,
                               const std::atomic<bool>* cancelled = nullptr);

// One decoded frame made ready for such a box, as PreparePicture makes the first.
QImage FitFrame(const QImage& frame, PictureMode mode, QSize boxSize, const QColor& background);

// The stretched picture larger than for the box, for print posters: resampled from `bytes`
// itself, its device pixel ratio set to the scale it ended at. Null when it cannot be had.
QImage PreparePrintPicture(ByteView bytes, QSize boxSize, PrintPictureScale print,
                           const QColor& background, const std::atomic<bool>* cancelled = nullptr);

// Whether a composed code's modules are drawn into its picture, or left for shapes drawn over
// it (a PDF keeps them sharp at any printer's resolution).
enum class CodeModules { Drawn, LeftForShapes };

// The picture drawn as `placement` puts it, or composed, in a stretched box of `boxSize` made
// `scale` times larger (its device pixel ratio says by how much). Null when it cannot be had.
QImage PreparePlacedPicture(ByteView bytes, const PicturePlacement& placement, QSize boxSize,
                            double scale, const QColor& background,
                            CodeModules modules = CodeModules::Drawn,
                            const std::atomic<bool>* cancelled = nullptr);

}  // namespace plakora
