// SPDX-License-Identifier: MIT
#include "poster/picture/blend_over_colour.h"

#include <gtest/gtest.h>

#include <ios>

#include "tests/support/row_name.h"

namespace plakora {
namespace {

struct BlendCase {
  const char* name;
  QRgb picture;  // straight alpha
  QRgb colour;
  QRgb blended;
};

void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

class BlendOverColourTest : public ::testing::TestWithParam<BlendCase> {};

// Each channel is a × picture + (1 − a) × colour with a = alpha / 255, truncated.
TEST_P(BlendOverColourTest, FollowsTheFormula) {
  const BlendCase& c = GetParam();
  QImage picture(1, 1, QImage::Format_ARGB32);
  picture.setPixel(0, 0, c.picture);
  const QImage blended = BlendOverColour(picture, QColor::fromRgb(c.colour));
  EXPECT_EQ(blended.format(), QImage::Format_RGB32);
  EXPECT_EQ(blended.pixel(0, 0), c.blended) << std::hex << blended.pixel(0, 0);
}

// Channels with a fraction of one half or more show the truncation: rounding gives one more.
INSTANTIATE_TEST_SUITE_P(
    Pixels, BlendOverColourTest,
    ::testing::Values(
        BlendCase{"OpaqueKept", qRgba(12, 34, 56, 255), qRgb(200, 200, 200), qRgb(12, 34, 56)},
        BlendCase{"ClearGivesTheColour", qRgba(12, 34, 56, 0), qRgb(200, 100, 50),
                  qRgb(200, 100, 50)},
        BlendCase{"FaintOverBlack", qRgba(100, 100, 100, 2), qRgb(0, 0, 0), qRgb(0, 0, 0)},
        BlendCase{"MostlyPicture", qRgba(10, 20, 30, 200), qRgb(250, 250, 250), qRgb(61, 69, 77)},
        BlendCase{"MostlyColour", qRgba(255, 128, 3, 77), qRgb(17, 240, 96), qRgb(88, 206, 67)}),
    test::RowName<BlendCase>);

}  // namespace
}  // namespace plakora
