// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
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

}  // namespace plakora
