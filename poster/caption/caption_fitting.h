// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace plakora {

// Whether every pixel of ink the caption leaves, drawn as DrawCaption draws it in a box of
// `size`, lies inside that box and clear of its outermost pixels; text running past the box
// would be cut by the control's edges.
bool CaptionInkFits(const QString& caption, const QFont& font, QSize size, Qt::Alignment alignment);

// `font` at the largest pixel size, from its own down to `minimumPixelSize`, at which the ink
// of every caption fits the box; nothing when even the smallest does not.
std::optional<QFont> FontFittingCaptions(const QStringList& captions, const QFont& font, QSize size,
                                         Qt::Alignment alignment, int minimumPixelSize);

// Where a caption is drawn and in which font.
struct CaptionFit {
  QRect rect;
  std::optional<QFont> font;  // none: it does not fit even at the smallest size allowed
};

// A caption that fits `home` at the font's own size stays there as it is. One that does not
// may first widen the label to `room` (centred on it, in the same coordinates; a null room
// lets it not widen) and only then shrinks, not below `minimumPixelSize`; in the room, at each
// size it may also be condensed before a smaller size is tried, so that long prices stay as
// tall as they can. What does not fit as designed at the smallest size does
// not fit.
CaptionFit FitCaption(const QString& caption, const QFont& font, Qt::Alignment alignment,
                      const QRect& home, const QRect& room, int minimumPixelSize);

}  // namespace plakora
