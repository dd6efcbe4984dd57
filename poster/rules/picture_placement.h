// SPDX-License-Identifier: MIT
// Where a loaded picture goes in the base box so that its payment codes stay clear of the header
// and the caption. Decided once per picture, in the box's pixels at screen scale; print posters
// draw the same placement larger.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <optional>

#include "composed_code.h"
#include "runtime/qr/find_qr_codes.h"

namespace plakora {

// What the poster leaves for the codes.
struct CodeClearance {
  QSize box;                    // the base picture's box, which a stretched picture fills
  QRect clearArea;              // box pixels no other control covers: below the header,
                                // above the caption, inside the poster's columns
  double smallestModulePixels;  // below this a stretched code counts as unreadable
};

struct PicturePlacement {
  // Stretched to the whole box, as every picture is drawn whose codes stay clear, large enough
  // and not squashed too much that way.
  bool stretched = true;
  // Otherwise, in box pixels: the whole picture, aspect kept, and around its codes the room
  // they need to be read (four modules on each side).
  QRectF picture;
  QRectF quietZone;
  // What fills the box beyond the picture's edges: the codes' own light colour inside the
  // quiet zone, elsewhere the colour of the picture's nearest edge.
  QRgb quietColour = 0xffffffff;
  QRgb leftColour = 0xffffffff;
  QRgb topColour = 0xffffffff;
  QRgb rightColour = 0xffffffff;
  QRgb bottomColour = 0xffffffff;
  // Drawn instead as its code alone, composed into the built-in design, once that has been
  // seen to read back; `picture` then holds the whole picture at the size the code is drawn.
  std::optional<ComposedCode> composed;
};

// The placement's geometry from where the codes lie; colours are left to MeasureSurround.
PicturePlacement PlacePicture(const PictureQrCodes& codes, const CodeClearance& clearance);

// Fills in the placement's colours from `picture`, a decode of the picture at any size.
void MeasureSurround(PicturePlacement& placement, const QImage& picture,
                     const PictureQrCodes& codes);

// `picture` (any size, without alpha) drawn as placed (not composed) into a box `scale` times
// the size of the clearance's box. Null when memory is short.
QImage DrawPlacedPicture(const QImage& picture, const PicturePlacement& placement, QSize box,
                         double scale = 1);

}  // namespace plakora
