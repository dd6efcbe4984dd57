// SPDX-License-Identifier: MIT
#include "poster/caption/halo_around_ink.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/row_name.h"

namespace plakora {
namespace {

struct EdgeCase {
  const char* name;
  std::vector<int> ink;  // each column's coverage, 0 to 255, on every row
  double radius;
  std::vector<int> halo;  // each column's halo alpha, at opacity 200
};

class HaloAroundInkTest : public ::testing::TestWithParam<EdgeCase> {};

// Ink's edges move out by the radius, their antialiased rim with them, and the ink itself lies
// under the halo at its full opacity.
TEST_P(HaloAroundInkTest, MovesTheInksEdgesOutByTheRadius) {
  const EdgeCase& c = GetParam();
  const int width = static_cast<int>(c.ink.size());
  QImage ink(width, 7, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < ink.height(); ++y) {
    for (int x = 0; x < width; ++x) ink.setPixel(x, y, qRgba(0, 0, 0, c.ink[x]));
  }
  const QImage halo = HaloAroundInk(ink, c.radius, 200);
  ASSERT_EQ(halo.size(), ink.size());
  ASSERT_EQ(halo.format(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < halo.height(); ++y) {
    for (int x = 0; x < width; ++x) {
      EXPECT_EQ(halo.pixel(x, y), qRgba(0, 0, 0, c.halo[x])) << "at " << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, HaloAroundInkTest,
    ::testing::Values(
        EdgeCase{"NoInkNoHalo", {0, 0, 0, 0, 0}, 2, {0, 0, 0, 0, 0}},
        EdgeCase{"EdgeOnAPixelBorder", {255, 255, 0, 0, 0, 0, 0}, 2, {200, 200, 200, 200, 0, 0, 0}},
        // 77 / 255 of the pixel: the halo's edge covers as much of the pixel two further on.
        EdgeCase{"AntialiasedEdge", {255, 255, 77, 0, 0, 0, 0}, 2, {200, 200, 200, 200, 60, 0, 0}},
        EdgeCase{"HalfPixelRadius", {255, 0, 0, 0}, 1.5, {200, 200, 100, 0}},
        // A faint line half a pixel wide: its halo reaches two pixels out on either side.
        EdgeCase{"FaintLine", {0, 0, 0, 128, 0, 0, 0}, 2, {0, 100, 200, 200, 200, 100, 0}},
        EdgeCase{"FourTimesLarger",
                 {255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                 8,
                 {200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 0, 0}}),
    test::RowName<EdgeCase>);

}  // namespace
}  // namespace plakora
