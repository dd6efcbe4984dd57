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

// The poster drawn `scale` times larger than on screen.
QImage RenderPoster(const PosterModel& poster, int scale = 1);

}  // namespace plakora
