// SPDX-License-Identifier: MIT
#include "poster_model.h"

#include <cmath>
#include <utility>

#include "poster/caption/caption_fitting.h"
#include "poster/layout/builtin_pictures.h"
#include "poster/layout/device_texts.h"
#include "poster/layout/font_table.h"
#include "poster/layout/poster_geometry.h"
#include "poster/picture/blend_over_colour.h"
#include "poster/rules/caption_contrast.h"
#include "poster/rules/header_free_span.h"

namespace plakora {
namespace {

// The header's pictures larger, in whole pixels: their edges meet the labels over them.
QImage PrintHeaderPicture(BuiltinPicture picture, double scale) {
  // The print scale is rounded up to whole pixels, so a scale of 2.5 gives 3. The picture is then
  // a whole multiple of its screen size, and its device pixel ratio is an integer.
  const int headerScale = static_cast<int>(std::ceil(scale));
  QImage made = DecodePicture(BuiltinPictureBytes(picture, true));
  // A null picture is handed back as it is. MakeBuiltinBackdrop's checkDecoded turns it into the
  // backdrop's failure.
  if (made.isNull()) return made;
  // The picture fetched with `true` is treated as drawn at kLargestPosterScale. A picture N pixels
  // wide comes out N × headerScale / kLargestPosterScale wide.
  made = made.scaled(made.size() * headerScale / kLargestPosterScale, Qt::IgnoreAspectRatio,
                     Qt::SmoothTransformation);
  made.setDevicePixelRatio(headerScale);
  return made;
}

// One pixel size is chosen so that every digit from 1 to kDeviceCount fits the label with the same
// font. When FontFittingCaptions finds none, the label's own font size is used.
int DeviceDigitPixelSize(const PosterControl& label) {
  QStringList digits;
  for (int device = 1; device <= kDeviceCount; ++device) digits << QString::number(device);
  const QFont font = MakeFont(label.font);
  return FontFittingCaptions(digits, font, label.geometry.size(), label.alignment, 1)
      .value_or(font)
      .pixelSize();
}

}  // namespace

BuiltinBackdrop MakeBuiltinBackdrop(std::optional<PrintPictureScale> print, bool withBasePicture) {
  BuiltinBackdrop made;
  PosterBackdrop& backdrop = made.backdrop;
  backdrop.layout = MakePosterLayout();
  const PosterLayout& layout = backdrop.layout;

  backdrop.header = PreparePicture(BuiltinPictureBytes(BuiltinPicture::HeaderStrip, false),
                                   PictureMode::NaturalTopLeft, layout.header.geometry.size(),
                                   layout.header.background)
                        .shown;
  const QImage tile = DecodePicture(BuiltinPictureBytes(BuiltinPicture::DeviceLabel, false));
  // A tile that fails to decode leaves deviceTile null, which checkDecoded reports just below.
  if (!tile.isNull()) backdrop.deviceTile = BlendOverColour(tile, layout.deviceLabel.background);
  const QImage base = withBasePicture
                          ? PreparePicture(BuiltinPictureBytes(BuiltinPicture::BasePoster, false),
                                           PictureMode::Stretched, layout.base.geometry.size(),
                                           layout.base.background)
                                .shown
                          : QImage();
  // Each failed check overwrites `failure`, so the message names the last control that would not
  // decode.
  const auto checkDecoded = [&made](const QImage& picture, const PosterControl& control) {
    if (picture.isNull()) made.failure = QStringLiteral("内置图片无法解码: %1").arg(control.name);
  };
  checkDecoded(backdrop.header, layout.header);
  checkDecoded(backdrop.deviceTile, layout.deviceLabel);
  if (withBasePicture) checkDecoded(base, layout.base);
  // Returning here keeps the decisions below from reading a null picture.
  if (!made.failure.isEmpty()) return made;

  // The decisions come from the pictures as the screen shows them, whatever the scale.
  backdrop.amountRoom = FreeSpanAround(backdrop.header, layout.amountLabel.geometry);
  backdrop.deviceDigitPixelSize = DeviceDigitPixelSize(layout.deviceLabel);
  // Only the screen picture is passed, so it is both the drawn base picture and the one that
  // decides the caption halo.
  if (withBasePicture) SetBasePicture(backdrop, base);
  // Print versions replace the header and tile only after amountRoom and the digit size were taken
  // from the screen pictures. The print backdrop therefore keeps the screen's decisions.
  if (print) {
    backdrop.header = BlendOverColour(PrintHeaderPicture(BuiltinPicture::HeaderStrip, print->scale),
                                      layout.header.background);
    backdrop.deviceTile =
        BlendOverColour(PrintHeaderPicture(BuiltinPicture::DeviceLabel, print->scale),
                        layout.deviceLabel.background);
    if (withBasePicture) {
      backdrop.base =
          PreparePrintPicture(BuiltinPictureBytes(BuiltinPicture::BasePoster, true),
                              layout.base.geometry.size(), *print, layout.base.background);
      // Print pictures are checked after they are made, so one that fails sets `failure` even
      // though the screen decisions are already in place.
      checkDecoded(backdrop.base, layout.base);
    }
    checkDecoded(backdrop.header, layout.header);
    checkDecoded(backdrop.deviceTile, layout.deviceLabel);
  }
  return made;
}

void SetBasePicture(PosterBackdrop& backdrop, const QImage& screen, const QImage& drawn) {
  // When no separate drawn picture is given, posters draw the screen picture itself.
  backdrop.base = drawn.isNull() ? screen : drawn;
  // Both are cleared so that a composed code and its underlay made for an earlier picture never
  // stay over a new one. A caller that composes a code sets them after this call.
  backdrop.vectorCode.reset();
  backdrop.baseUnderCode = {};
  // The caption lies in the base picture's coordinates there.
  const QRect caption =
      backdrop.layout.caption.geometry.translated(-backdrop.layout.base.geometry.topLeft());
  backdrop.captionHalo = WhiteCaptionContrast(screen, caption) < kLeastCaptionContrast;
}

PosterModel MakePosterModel(std::shared_ptr<const PosterBackdrop> backdrop, int device,
                            const QString& amount) {
  const PosterControl& label = backdrop->layout.amountLabel;
  const CaptionFit fit = FitCaption(amount, MakeFont(label.font), label.alignment, label.geometry,
                                    backdrop->amountRoom, kMinimumAmountPixelSize);
  // With no readable font the pixel size is 0, which makes amountFits() false. The fitted rect is
  // still kept.
  if (!fit.font) return {std::move(backdrop), device, amount, fit.rect, 0};
  const int stretch = fit.font->stretch();
  return {std::move(backdrop),
          device,
          amount,
          fit.rect,
          fit.font->pixelSize(),
          stretch == QFont::AnyStretch || stretch == QFont::Unstretched ? 0 : stretch};
}

QFont AmountFont(const PosterModel& poster, QFont font) {
  if (!poster.amountFits()) return font;
  font.setPixelSize(poster.amountPixelSize);
  // Set only when used: an amount at its designed width draws exactly as it always has.
  if (poster.amountStretch != 0) font.setStretch(poster.amountStretch);
  return font;
}

}  // namespace plakora
