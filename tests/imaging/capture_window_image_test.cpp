// SPDX-License-Identifier: MIT
#include "imaging/capture_window_image.h"

#include <gtest/gtest.h>

#include "imaging/crop_bitmap_region.h"
#include "imaging/little_endian.h"
#include "tests/support/fake_window.h"

namespace plakora {
namespace {

// The default fake is 390x670 at 32 bits. Each row is 390*4 = 1560 bytes with no padding, so the
// pixels take 1560*670 = 1,045,200 bytes (the image-size field at 34). Adding the 54-byte header
// gives 1,045,254.
TEST(CaptureWindowImage, BuildsTheBitmapFileImageOfTheWholeWindow) {
  FakeWindow window;
  const ByteBuffer image = CaptureWindowImage(&window);
  ASSERT_EQ(image.size(), 1045254u);
  EXPECT_EQ(image[0], 'B');
  EXPECT_EQ(image[1], 'M');
  EXPECT_EQ(ReadLittleEndian<std::uint32_t>(image, 2), 1045254u);
  EXPECT_EQ(ReadLittleEndian<std::uint32_t>(image, 6), 0u);
  EXPECT_EQ(ReadLittleEndian<std::uint32_t>(image, 10), 54u);
  EXPECT_EQ(ReadLittleEndian<std::uint32_t>(image, 14), 40u);
  EXPECT_EQ(ReadLittleEndian<std::int32_t>(image, 18), 390);
  EXPECT_EQ(ReadLittleEndian<std::int32_t>(image, 22), 670);
  EXPECT_EQ(ReadLittleEndian<std::uint16_t>(image, 26), 1);
  EXPECT_EQ(ReadLittleEndian<std::uint16_t>(image, 28), 32);
  EXPECT_EQ(ReadLittleEndian<std::uint32_t>(image, 30), 0u);
  EXPECT_EQ(ReadLittleEndian<std::uint32_t>(image, 34), 1045200u);
}

TEST(CaptureWindowImage, StoresRowsBottomUpFromOffset54) {
  FakeWindow window;
  const ByteBuffer image = CaptureWindowImage(&window);
  ASSERT_EQ(image.size(), 1045254u);
  // Stored row r starts at 54 + r*1560. From these checks, each fake pixel holds its column in
  // byte 0, its window row in bytes 1 and 2, and 0x5A in byte 3.
  const auto pixel = [&](int storedRow, int col) {
    return image.data() + 54 + storedRow * 1560 + col * 4;
  };
  // First stored row is the window's bottom row (669).
  EXPECT_EQ(pixel(0, 0)[1], 669 & 0xFF);
  EXPECT_EQ(pixel(0, 0)[2], 669 >> 8);
  // Stored row 669 is the window's top row 0, so column 7 reads back 7 with row byte 0.
  EXPECT_EQ(pixel(669, 7)[0], 7);
  EXPECT_EQ(pixel(669, 7)[1], 0);
  EXPECT_EQ(pixel(669, 7)[3], 0x5A);
}

TEST(CaptureWindowImage, CutAtThePosterAreaShowsClientColumnsAndRows) {
  FakeWindow window;
  // The cut is 384*4 = 1536 bytes per row, times 520 rows, giving 798,720 bytes. Adding the header
  // gives 798,774.
  const ByteBuffer poster = CropBitmapRegion(CaptureWindowImage(&window), 3, 25, 384, 520);
  ASSERT_EQ(poster.size(), 798774u);
  // Output row 0 is the region's bottom row: window row 25 + 519; its first pixel column 3.
  const std::uint8_t* bottomLeft = poster.data() + 54;
  EXPECT_EQ(bottomLeft[0], 3);
  EXPECT_EQ(bottomLeft[1], (25 + 519) & 0xFF);
  EXPECT_EQ(bottomLeft[2], (25 + 519) >> 8);
  // Output row 519 is window row 25. Column 383 is window column 3 + 383 = 386, whose low byte is
  // 130.
  const std::uint8_t* topRight = poster.data() + 54 + 519 * 1536 + 383 * 4;
  EXPECT_EQ(topRight[0], 386 & 0xFF);
  EXPECT_EQ(topRight[1], 25);
}

TEST(CaptureWindowImage, MissingWindowGivesEmptyWithoutPainting) {
  FakeWindow window;
  window.exists = false;
  EXPECT_TRUE(CaptureWindowImage(&window).empty());
  // A missing window is detected before any paint, so the fake records no print. A null pointer is
  // refused too.
  EXPECT_EQ(window.prints, 0);
  EXPECT_TRUE(CaptureWindowImage(nullptr).empty());
}

TEST(CaptureWindowImage, FailedPaintGivesEmpty) {
  FakeWindow window;
  window.printSucceeds = false;
  EXPECT_TRUE(CaptureWindowImage(&window).empty());
}

TEST(CaptureWindowImage, WindowWithoutAreaGivesHeaderOnlyImageThatCannotBeCut) {
  FakeWindow window;
  window.size = {0, 0};
  const ByteBuffer image = CaptureWindowImage(&window);
  // A zero-area window yields only the 54-byte header, with a bit-count field of 0. The crop then
  // rejects it, as it rejects any unsupported depth.
  ASSERT_EQ(image.size(), 54u);
  EXPECT_EQ(ReadLittleEndian<std::uint32_t>(image, 2), 54u);
  EXPECT_EQ(ReadLittleEndian<std::uint32_t>(image, 14), 40u);
  EXPECT_EQ(ReadLittleEndian<std::uint16_t>(image, 28), 0);
  EXPECT_TRUE(CropBitmapRegion(image, 3, 25, 384, 520).empty());
}

}  // namespace
}  // namespace plakora
