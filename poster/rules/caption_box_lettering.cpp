// SPDX-License-Identifier: MIT
#include "caption_box_lettering.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace plakora {
namespace {

// Paper, wood or JPEG noise stays within this of the median; letters do not.
constexpr int kLetteringLevels = 40;

}  // namespace

double CaptionBoxLettering(const QImage& picture, const QRect& box, const QImage& cover) {
  // The box is clipped to the picture, but `cover` is still indexed from the box's own top-left.
  const QRect area = box & picture.rect();
  if (area.isEmpty()) return 0;
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const QImage mask = cover.convertToFormat(QImage::Format_ARGB32);
  // Pixels beyond the cover's rectangle count as not covered.
  const auto covered = [&](int x, int y) {
    const QPoint at(x - box.left(), y - box.top());
    return mask.rect().contains(at) && qAlpha(mask.pixel(at)) != 0;
  };
  // Each channel is kept apart so that its median can be taken on its own.
  std::array<std::vector<int>, 3> channels;
  std::vector<QRgb> free;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      if (covered(x, y)) continue;
      free.push_back(line[x]);
      channels[0].push_back(qRed(line[x]));
      channels[1].push_back(qGreen(line[x]));
      channels[2].push_back(qBlue(line[x]));
    }
  }
  // A box fully covered by the caption has no lettering of its own.
  if (free.empty()) return 0;
  std::array<int, 3> median{};
  for (std::size_t c = 0; c < channels.size(); ++c) {
    // For an even count this takes the upper of the two middle values: with four values, the one
    // at index 2 after partitioning.
    auto middle = channels[c].begin() + static_cast<std::ptrdiff_t>(channels[c].size() / 2);
    std::nth_element(channels[c].begin(), middle, channels[c].end());
    median[c] = *middle;
  }
  // A pixel counts as lettering when any one of its channels lies more than kLetteringLevels from
  // that channel's median.
  const auto lettering = std::count_if(free.cbegin(), free.cend(), [&median](QRgb pixel) {
    return std::abs(qRed(pixel) - median[0]) > kLetteringLevels ||
           std::abs(qGreen(pixel) - median[1]) > kLetteringLevels ||
           std::abs(qBlue(pixel) - median[2]) > kLetteringLevels;
  });
  // Divided by the whole box, not by the free pixels, so covered pixels and pixels outside the
  // picture lower the share. Example: 20 lettering pixels in a 10×10 box give 0.2.
  return double(lettering) / (double(box.width()) * box.height());
}

}  // namespace plakora
