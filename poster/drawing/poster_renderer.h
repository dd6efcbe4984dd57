// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include "poster/model/poster_model.h"

class QPainter;

namespace plakora {

// Paints the poster, 384 × 520 in the painter's coordinates, control by control as the window
// paints them: the painter's transform decides the size, and on a PDF texts stay text. Any
// thread.
void PaintPoster(QPainter& painter, const PosterModel& poster);

// What no poster's order changes, drawn once for all posters of `backdrop` at `scale` times the
// screen's size: the base picture with its caption, and the header without amount or device.
QImage RenderPosterBackground(const PosterBackdrop& backdrop, int scale = 1);

// The poster: its amount and device drawn onto a copy of `background`, which is
// RenderPosterBackground of the poster's backdrop at the scale wanted. Any thread.
QImage RenderPoster(const PosterModel& poster, const QImage& background);

// The poster drawn `scale` times larger than on screen, its background made for it alone.
QImage RenderPoster(const PosterModel& poster, int scale = 1);

}  // namespace plakora
