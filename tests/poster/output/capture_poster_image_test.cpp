// SPDX-License-Identifier: MIT
#include "poster/output/capture_poster_image.h"

#include <gtest/gtest.h>

#include "imaging/capture_window_image.h"
#include "imaging/crop_bitmap_region.h"
#include "tests/support/fake_window.h"
#include "tests/support/row_name.h"

namespace plakora {
namespace {

struct RegionCase {
  const char* name;
  CaptureRegion region;
  // When true, the case also requires exactly one paint, limited to the region. When false, only
  // the bytes are compared.
  bool paintsOnlyTheRegion;
  // Defaults to the fake window's usual 390x670.
  PixelSize windowSize = {390, 670};
};

void PrintTo(const RegionCase& row, std::ostream* out) { *out << row.name; }

class CapturePosterImageTest : public ::testing::TestWithParam<RegionCase> {};

// Whatever the region, the result is the cut of the whole window's capture, byte for byte.
TEST_P(CapturePosterImageTest, EqualsTheCutOfTheWholeCapture) {
  const RegionCase& c = GetParam();
  FakeWindow whole;
  whole.size = c.windowSize;
  const ByteBuffer expected = CropBitmapRegion(CaptureWindowImage(&whole), c.region.left,
                                               c.region.top, c.region.width, c.region.height);
  // A second fake is used so that its print count and last area come only from CapturePosterImage.
  // The expected value's own capture does not touch them.
  FakeWindow window;
  window.size = c.windowSize;
  EXPECT_EQ(CapturePosterImage(&window, c.region), expected);
  if (c.paintsOnlyTheRegion) {
    EXPECT_EQ(window.prints, 1);
    EXPECT_EQ(window.lastArea.left, c.region.left);
    EXPECT_EQ(window.lastArea.top, c.region.top);
    EXPECT_EQ(window.lastArea.width, c.region.width);
    EXPECT_EQ(window.lastArea.height, c.region.height);
  }
}

// BelowTheWindow uses y = 670, equal to the height, so the expected cut is empty. HugeHeight is
// refused rather than clipped by the crop. In each case the region result must match the cut byte
// for byte, empty included.
INSTANTIATE_TEST_SUITE_P(
    Regions, CapturePosterImageTest,
    ::testing::Values(RegionCase{"Poster", kPosterRegion, true},
                      RegionCase{"WholeWindow", {0, 0, 390, 670}, true},
                      RegionCase{"BottomRightPixel", {389, 669, 1, 1}, true},
                      RegionCase{"OverhangingRightAndBottom", {300, 600, 384, 520}, false},
                      RegionCase{"LeftOfTheWindow", {-1, 25, 384, 520}, false},
                      RegionCase{"BelowTheWindow", {3, 670, 10, 10}, false},
                      RegionCase{"NoWidth", {3, 25, 0, 520}, false},
                      RegionCase{"HugeHeight", {3, 25, 384, 2147483647}, false},
                      // The whole capture would be refused, so the region must be too.
                      RegionCase{
                          "WindowBeyondTheCaptureLimit", {3, 25, 384, 520}, false, {9000, 9000}}),
    test::RowName<RegionCase>);

TEST(CapturePosterImage, MissingWindowOrFailedPaintGivesEmpty) {
  FakeWindow window;
  window.printSucceeds = false;
  // A failed paint is checked while the window still exists. Then the window is removed, and
  // finally a null pointer is passed. Each gives empty.
  EXPECT_TRUE(CapturePosterImage(&window, kPosterRegion).empty());
  window.exists = false;
  EXPECT_TRUE(CapturePosterImage(&window, kPosterRegion).empty());
  EXPECT_TRUE(CapturePosterImage(nullptr, kPosterRegion).empty());
}

}  // namespace
}  // namespace plakora
