// SPDX-License-Identifier: MIT
#include "runtime/picture/jpeg_encoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>
// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
// clang-format on

#include "runtime/picture/decode_picture.h"
#include "tests/support/row_name.h"

namespace plakora {
namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 16;

// A top-down BGRX picture: left half red, right half blue, bottom quarter white.
std::vector<std::uint8_t> TopDownPixels() {
  // Bytes run B, G, R, X per pixel. Rows from y = 12 down are white; above that, x < 16 is red (0,
  // 0, 255 in byte order) and the rest is blue (255, 0, 0).
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool white = y >= kHeight * 3 / 4;
      const bool red = x < kWidth / 2;
      const std::uint8_t b = white || !red ? 255 : 0;
      const std::uint8_t r = white || red ? 255 : 0;
      const std::uint8_t g = white ? 255 : 0;
      bytes.insert(bytes.end(), {b, g, r, 0x5A});  // the fourth byte is ignored
    }
  }
  return bytes;
}

std::vector<std::uint8_t> BottomUp(const std::vector<std::uint8_t>& topDown) {
  // Copies the rows last to first, 128 bytes each, so the picture's bottom row comes first in
  // memory, as in a bottom-up bitmap.
  std::vector<std::uint8_t> flipped;
  const std::size_t row = kWidth * 4;
  for (int y = kHeight - 1; y >= 0; --y) {
    const auto start = topDown.begin() + static_cast<std::ptrdiff_t>(y * row);
    flipped.insert(flipped.end(), start, start + static_cast<std::ptrdiff_t>(row));
  }
  return flipped;
}

bool Near(QRgb actual, QRgb expected) {
  // Compares red, green and blue only, each within 8, which leaves room for JPEG loss at the
  // qualities used here.
  const auto close = [](int a, int b) { return std::abs(a - b) <= 8; };
  return close(qRed(actual), qRed(expected)) && close(qGreen(actual), qGreen(expected)) &&
         close(qBlue(actual), qBlue(expected));
}

void ExpectTheTopDownPicture(const ByteBuffer& jpeg) {
  // Checks four pixels in pairs across the edges: columns 15 and 16 on row 2 straddle red and
  // blue, and rows 11 and 15 on column 3 straddle red and white.
  const QImage image = DecodePicture(jpeg);
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
  // Sample next to the colour edges: without chroma subsampling they stay sharp.
  EXPECT_TRUE(Near(image.pixel(kWidth / 2 - 1, 2), qRgb(255, 0, 0)));
  EXPECT_TRUE(Near(image.pixel(kWidth / 2, 2), qRgb(0, 0, 255)));
  EXPECT_TRUE(Near(image.pixel(3, kHeight * 3 / 4 - 1), qRgb(255, 0, 0)));
  EXPECT_TRUE(Near(image.pixel(3, kHeight - 1), qRgb(255, 255, 255)));
}

TEST(EncodeJpeg, TopDownRowsRoundTrip) {
  const std::vector<std::uint8_t> pixels = TopDownPixels();
  // The rows are given as a start pointer, width, height and the byte step from one row to the
  // next, here 32 × 4 = 128.
  const ByteBuffer jpeg = EncodeJpeg({pixels.data(), kWidth, kHeight, kWidth * 4}, 95);
  ExpectTheTopDownPicture(jpeg);
}

TEST(EncodeJpeg, BottomUpRowsWithNegativeStrideComeOutUpright) {
  const std::vector<std::uint8_t> stored = BottomUp(TopDownPixels());
  // The picture's top row is the last one stored, so the pointer starts there and a step of −128
  // walks backwards through memory; the decode must still come out upright.
  const std::uint8_t* top = stored.data() + (kHeight - 1) * kWidth * 4;
  const ByteBuffer jpeg = EncodeJpeg({top, kWidth, kHeight, -kWidth * 4}, 95);
  ExpectTheTopDownPicture(jpeg);
}

TEST(EncodeJpeg, WritesBaselineJfifWithoutChromaSubsampling) {
  const std::vector<std::uint8_t> pixels = TopDownPixels();
  const ByteBuffer jpeg = EncodeJpeg({pixels.data(), kWidth, kHeight, kWidth * 4}, 80);
  ASSERT_FALSE(jpeg.empty());

  // Reads only the header back with libjpeg. It must show a JFIF marker, baseline rather than
  // progressive, and YCbCr in three components, each sampled 1 × 1 so colour keeps full
  // resolution.
  jpeg_decompress_struct codec{};
  jpeg_error_mgr errors{};
  codec.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&codec);
  jpeg_mem_src(&codec, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  ASSERT_EQ(jpeg_read_header(&codec, TRUE), JPEG_HEADER_OK);
  EXPECT_TRUE(codec.saw_JFIF_marker);
  EXPECT_FALSE(codec.progressive_mode);
  EXPECT_EQ(codec.jpeg_color_space, JCS_YCbCr);
  ASSERT_EQ(codec.num_components, 3);
  for (int c = 0; c < codec.num_components; ++c) {
    EXPECT_EQ(codec.comp_info[c].h_samp_factor, 1) << "component " << c;
    EXPECT_EQ(codec.comp_info[c].v_samp_factor, 1) << "component " << c;
  }
  jpeg_destroy_decompress(&codec);
}

// The JFIF header's unit and densities as libjpeg reads them back.
struct Density {
  // In JFIF, a unit of 0 means the densities are only an aspect ratio, and 1 means dots per inch.
  int unit;
  int x;
  int y;
  bool operator==(const Density&) const = default;
};

void PrintTo(const Density& d, std::ostream* os) {
  *os << "unit " << d.unit << ", " << d.x << " × " << d.y;
}

Density DensityOf(const ByteBuffer& jpeg) {
  // Every field becomes −1 when the header cannot be read or has no JFIF marker, a value no real
  // header produces.
  jpeg_decompress_struct codec{};
  jpeg_error_mgr errors{};
  codec.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&codec);
  jpeg_mem_src(&codec, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  Density density{-1, -1, -1};
  if (jpeg_read_header(&codec, TRUE) == JPEG_HEADER_OK && codec.saw_JFIF_marker) {
    density = {codec.density_unit, codec.X_density, codec.Y_density};
  }
  jpeg_destroy_decompress(&codec);
  return density;
}

// A print shop's program places a picture at its printed size from these; for screens the
// header says only that pixels are square.
TEST(EncodeJpeg, WritesTheResolutionIntoTheJfifHeaderWhenGivenOne) {
  const std::vector<std::uint8_t> pixels = TopDownPixels();
  const BgrxRows rows{pixels.data(), kWidth, kHeight, kWidth * 4};
  // No resolution and a resolution of 0 both write unit 0 at 1 : 1; 325 writes 325 dots per inch
  // on both axes, and the largest accepted value must round-trip too.
  EXPECT_EQ(DensityOf(EncodeJpeg(rows, 95)), (Density{0, 1, 1}));
  EXPECT_EQ(DensityOf(EncodeJpeg(rows, 95, 0)), (Density{0, 1, 1}));
  EXPECT_EQ(DensityOf(EncodeJpeg(rows, 95, 325)), (Density{1, 325, 325}));
  EXPECT_EQ(DensityOf(EncodeJpeg(rows, 95, kLargestJfifDotsPerInch)),
            (Density{1, kLargestJfifDotsPerInch, kLargestJfifDotsPerInch}));
  // The same pixels either way.
  EXPECT_EQ(DecodePicture(EncodeJpeg(rows, 95, 325)), DecodePicture(EncodeJpeg(rows, 95)));
  // Values below 0 or past the largest accepted one give no bytes at all rather than a clamped
  // header.
  for (const int refused : {-1, kLargestJfifDotsPerInch + 1}) {
    EXPECT_TRUE(EncodeJpeg(rows, 95, refused).empty()) << refused;
  }
}

struct InvalidCase {
  std::string name;
  BgrxRows rows;
  int quality;
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class EncodeJpegRefuses : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(EncodeJpegRefuses, GivesNoBytes) {
  const InvalidCase& c = GetParam();
  EXPECT_TRUE(EncodeJpeg(c.rows, c.quality).empty());
}

const std::uint8_t kPixels[64] = {};

// Each row breaks one rule: a zero side, no pixel pointer, a step of 8 bytes for rows that need 4
// × 4 = 16, a width of 70000 (past the 65535 a JPEG header holds), or a quality outside 1 to 100.
INSTANTIATE_TEST_SUITE_P(
    Arguments, EncodeJpegRefuses,
    ::testing::Values(InvalidCase{"zero_width", {kPixels, 0, 2, 16}, 90},
                      InvalidCase{"zero_height", {kPixels, 2, 0, 16}, 90},
                      InvalidCase{"no_pixels", {nullptr, 2, 2, 8}, 90},
                      InvalidCase{"rows_overlap", {kPixels, 4, 2, 8}, 90},
                      InvalidCase{"too_wide_for_jpeg", {kPixels, 70000, 1, 280000}, 90},
                      InvalidCase{"quality_zero", {kPixels, 2, 2, 8}, 0},
                      InvalidCase{"quality_over_100", {kPixels, 2, 2, 8}, 101}),
    test::RowName<InvalidCase>);

}  // namespace
}  // namespace plakora
