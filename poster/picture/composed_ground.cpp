// SPDX-License-Identifier: MIT
#include "composed_ground.h"

#include <QPainter>

#include "picture_preparation.h"
#include "poster/layout/base_poster_design.h"
#include "poster/layout/builtin_pictures.h"

namespace plakora {
namespace {

// Scales a rectangle given in the built-in picture's pixels to the box. A box twice that picture's
// width doubles both left and width.
QRectF InBox(const DesignRect& rect, QSizeF box) {
  const double sx = box.width() / kBasePictureWidth;
  const double sy = box.height() / kBasePictureHeight;
  return {rect.left * sx, rect.top * sy, rect.width * sx, rect.height * sy};
}

}  // namespace

QImage ComposedGround(QSize box, double scale, const QColor& background) {
  // At scale 1 this is the screen picture stretched to the box. Otherwise it is the print picture
  // at `scale`, which is not limited to its own size.
  QImage ground = scale == 1
                      ? PreparePicture(BuiltinPictureBytes(BuiltinPicture::BasePoster, false),
                                       PictureMode::Stretched, box, background)
                            .shown
                      : PreparePrintPicture(BuiltinPictureBytes(BuiltinPicture::BasePoster, true),
                                            box, {scale, false}, background);
  if (ground.isNull()) return {};
  ground = ground.convertToFormat(QImage::Format_RGB32);
  if (ground.isNull()) return {};
  // The print picture carries its scale as device pixel ratio. Resetting it makes the painter fill
  // in raw pixels, which is what the rectangle multiplied by scale is measured in.
  ground.setDevicePixelRatio(1);
  QPainter(&ground).fillRect(InBox(kBasePanelInside, QSizeF(box) * scale), Qt::white);
  return ground;
}

// Unlike the ground, this rectangle is not multiplied by any scale.
QRectF ComposedPanel(QSize box) { return InBox(kBasePanel, box); }

}  // namespace plakora
