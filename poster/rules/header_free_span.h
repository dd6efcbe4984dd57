// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>

namespace plakora {

// The widest span of `strip`'s columns, centred on `label`'s centre, that holds no ink over the
// label's rows: where a caption too wide for the label may spread without touching the texts
// printed on the strip. Never narrower than the label.
QRect FreeSpanAround(const QImage& strip, QRect label);

}  // namespace plakora
