// SPDX-License-Identifier: MIT
#include "halo_around_ink.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plakora {
namespace {

struct Offset {
  int dx;
  int dy;
  float distance;
};

// Every offset at which a pixel of ink can still reach: beyond radius + 1 even a whole pixel
// leaves nothing.
std::vector<Offset> Reach(double radius) {
  std::vector<Offset> offsets;
  const int extent = static_cast<int>(std::ceil(radius)) + 1;
  for (int dy = -extent; dy <= extent; ++dy) {
    for (int dx = -extent; dx <= extent; ++dx) {
      const double distance = std::hypot(dx, dy);
      if (distance < radius + 1) offsets.push_back({dx, dy, static_cast<float>(distance)});
    }
  }
  return offsets;
}

}  // namespace

QImage HaloAroundInk(const QImage& ink, double radius, int opacity) {
  const QImage coverage = ink.convertToFormat(QImage::Format_Alpha8);
  const int width = coverage.width();
  const int height = coverage.height();
  const auto at = [&coverage](int x, int y) { return coverage.constScanLine(y)[x]; };

  // A pixel covered by c lies about (c − ½) inside the ink's edge, so its ink reaches as far
  // as c − distance + radius: the halo's coverage there, where that lies between 0 and 1.
  // Pixels wholly inside the ink reach nowhere their edge does not reach farther.
  const std::vector<Offset> offsets = Reach(radius);
  const auto r = static_cast<float>(radius);
  std::vector<float> reach(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                           -r - 1.0F);
  const auto whole = [&](int x, int y) {
    return x < 0 || y < 0 || x >= width || y >= height || at(x, y) == 255;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int c = at(x, y);
      if (c == 0) continue;
      if (c == 255 && whole(x - 1, y) && whole(x + 1, y) && whole(x, y - 1) && whole(x, y + 1)) {
        reach[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
              static_cast<std::size_t>(x)] = 1.0F;
        continue;
      }
      const float covered = static_cast<float>(c) / 255.0F;
      for (const Offset& offset : offsets) {
        const int tx = x + offset.dx;
        const int ty = y + offset.dy;
        if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
        float& there = reach[static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(tx)];
        there = std::max(there, covered - offset.distance);
      }
    }
  }

  QImage halo(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(halo.scanLine(y));
    const float* from =
        reach.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      const float covered = std::clamp(from[x] + r, 0.0F, 1.0F);
      row[x] = qRgba(0, 0, 0, static_cast<int>(std::lround(covered * static_cast<float>(opacity))));
    }
  }
  return halo;
}

}  // namespace plakora
