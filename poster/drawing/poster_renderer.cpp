// SPDX-License-Identifier: MIT
#include "poster_renderer.h"

#include <QPaintEngine>
#include <QPainter>

#include "control_painting.h"
#include "poster/layout/font_table.h"
#include "poster/layout/poster_geometry.h"
#include "poster/rules/code_composition.h"

namespace plakora {
namespace {

// As a control paints: from its own top-left corner, cut at its edges.
template <typename Paint>
void PaintControl(QPainter& painter, const QRect& geometry, Paint paint) {
  painter.save();
  painter.translate(geometry.topLeft());
  painter.setClipRect(QRect(QPoint(0, 0), geometry.size()), Qt::IntersectClip);
  paint(geometry.size());
  painter.restore();
}

QFont FontOfSize(FontName name, int pixelSize) {
  QFont font = MakeFont(name);
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  return font;
}

// A PDF keeps shapes as shapes: a code drawn so prints sharp at any printer's resolution.
bool KeepsShapes(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  return engine != nullptr && engine->type() == QPaintEngine::Pdf;
}

// What every poster of `backdrop` shares, from the bottom of the window's z-order up.
void PaintBackground(QPainter& painter, const PosterBackdrop& backdrop) {
  const PosterLayout& layout = backdrop.layout;
  const bool codeAsShapes = backdrop.vectorCode && KeepsShapes(painter);
  PaintControl(painter, layout.base.geometry, [&](QSize size) {
    PaintPicturePane(painter, size, layout.base.background,
                     codeAsShapes ? backdrop.baseUnderCode : backdrop.base);
    if (codeAsShapes) {
      painter.fillPath(ComposedCodeModules(*backdrop.vectorCode),
                       QColor(backdrop.vectorCode->dark));
    }
  });
  const PosterControl& caption = layout.caption;
  PaintControl(painter, caption.geometry, [&](QSize size) {
    PaintTextLabel(painter, size,
                   {caption.text, MakeFont(caption.font), caption.textColour, caption.alignment,
                    backdrop.captionHalo});
  });
  PaintControl(painter, layout.header.geometry, [&](QSize size) {
    PaintPicturePane(painter, size, layout.header.background, backdrop.header);
  });
}

// What the poster's order changes, over the header: the amount and the device.
void PaintOrder(QPainter& painter, const PosterModel& poster) {
  const PosterBackdrop& backdrop = *poster.backdrop;
  const PosterLayout& layout = backdrop.layout;
  const PosterControl& amount = layout.amountLabel;
  PaintControl(painter, poster.amountRect, [&](QSize size) {
    PaintTextLabel(painter, size,
                   {poster.amount, AmountFont(poster, MakeFont(amount.font)), amount.textColour,
                    amount.alignment});
  });
  const PosterControl& device = layout.deviceLabel;
  PaintControl(painter, device.geometry, [&](QSize size) {
    PaintTiledLabel(painter, size,
                    {backdrop.deviceTile, device.background, QString::number(poster.device),
                     FontOfSize(device.font, backdrop.deviceDigitPixelSize), device.textColour,
                     device.alignment});
  });
}

// The boxes are wider than the poster; a PDF has no edge that would cut them.
void ClipToPoster(QPainter& painter) {
  painter.setClipRect(QRect(0, 0, kPosterWidth, kPosterHeight), Qt::IntersectClip);
}

}  // namespace

void PaintPoster(QPainter& painter, const PosterModel& poster) {
  painter.save();
  ClipToPoster(painter);
  PaintBackground(painter, *poster.backdrop);
  PaintOrder(painter, poster);
  painter.restore();
}

QImage RenderPosterBackground(const PosterBackdrop& backdrop, int scale) {
  QImage image(kPosterWidth * scale, kPosterHeight * scale, QImage::Format_RGB32);
  QPainter painter(&image);
  if (scale != 1) painter.scale(scale, scale);
  ClipToPoster(painter);
  PaintBackground(painter, backdrop);
  return image;
}

QImage RenderPoster(const PosterModel& poster, const QImage& background) {
  QImage image = background.copy();
  QPainter painter(&image);
  const int scale = image.width() / kPosterWidth;
  if (scale != 1) painter.scale(scale, scale);
  ClipToPoster(painter);
  PaintOrder(painter, poster);
  return image;
}

QImage RenderPoster(const PosterModel& poster, int scale) {
  return RenderPoster(poster, RenderPosterBackground(*poster.backdrop, scale));
}

}  // namespace plakora
