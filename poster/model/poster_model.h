// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

#include "poster/layout/poster_layout.h"
#include "poster/picture/picture_preparation.h"
#include "poster/rules/composed_code.h"

namespace plakora {

// Below this nobody reads an amount off a poster.
inline constexpr int kMinimumAmountPixelSize = 12;

// What every poster of one picture shares: the pictures as their boxes show them, at the scale
// the posters are drawn (their device pixel ratio says which), and what the drawing rules
// decide from the pictures.
struct PosterBackdrop {
  PosterLayout layout;
  QImage header;      // the header strip, blended over its box's colour
  QImage deviceTile;  // the device label's picture, blended over the label's colour
  QImage base;        // the base picture: stretched over its box, or placed to keep its codes clear
  // A composed code, drawn as shapes where the painter keeps them (a PDF) over `baseUnderCode`,
  // the base picture without its modules.
  std::shared_ptr<const ComposedCode> vectorCode;
  QImage baseUnderCode;
  bool captionHalo = false;      // the caption gets a dark halo on a light picture
  QRect amountRoom;              // how far a long amount may spread over the header
  int deviceDigitPixelSize = 0;  // one size for every digit, so that devices' posters match
};

// The backdrop of the built-in pictures, for screen posters or drawn at `print`'s scale;
// without the built-in base picture when a loaded one takes its place.
struct BuiltinBackdrop {
  PosterBackdrop backdrop;
  QString failure;  // "内置图片无法解码: <the table's name>" when one would not decode
};
BuiltinBackdrop MakeBuiltinBackdrop(std::optional<PrintPictureScale> print = std::nullopt,
                                    bool withBasePicture = true);

// Makes a loaded picture the backdrop's base picture: `screen` as the box shows it on screen,
// which decides the caption's halo, and `drawn` as posters draw it when that differs. A
// composed code drawn as shapes goes with the picture it was drawn for.
void SetBasePicture(PosterBackdrop& backdrop, const QImage& screen, const QImage& drawn = {});

// One poster as data: the backdrop, the device and the amount, and where and how large the
// amount is drawn.
struct PosterModel {
  std::shared_ptr<const PosterBackdrop> backdrop;
  int device = 1;  // 1 to 5
  QString amount;  // cleaned, as the header shows it
  QRect amountRect;
  int amountPixelSize = 0;  // 0: too long to draw readably; it shows cut, in the label's font
  int amountStretch = 0;    // condensed to this percentage; 0: as designed
  bool amountFits() const { return amountPixelSize > 0; }
};

// `font`, the amount label's, as the model draws the amount; unchanged when it does not fit.
QFont AmountFont(const PosterModel& poster, QFont font);

// Decides the amount's place and size. Any thread: each draws with fonts of its own.
PosterModel MakePosterModel(std::shared_ptr<const PosterBackdrop> backdrop, int device,
                            const QString& amount);

}  // namespace plakora
