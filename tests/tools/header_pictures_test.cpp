// SPDX-License-Identifier: MIT
// The header strip and the device label are laid over each other in the
// window, which paints the device digit and the amount into the strip's gaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "picture_files.h"

namespace plakora::test {
namespace {

// The header gradient's top and bottom colours, matched within 1.
constexpr Colour kSkyTop{254, 254, 255};
constexpr Colour kSkyBottom{149, 179, 215};
// The header strip's height; its last row is 78.
constexpr int kHeaderRows = 79;

// An inclusive pixel box.
struct Box {
  int left, top, right, bottom;
  // Holds for points on the edges too, because the bounds are inclusive.
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

// Decoded once per process and shared; DecodePng throws if the file cannot be read.
const Picture& Header() {
  static const Picture picture = DecodePng(ResourcePath("header_strip.png"));
  return picture;
}

const Picture& Label() {
  static const Picture picture = DecodePng(ResourcePath("device_label.png"));
  return picture;
}

// Column 0 holds no ink, so it gives each row's background.
int InkLevel(const Picture& header, int x, int y) {
  return Distance(header.At(x, y), header.At(0, y));
}

struct PngCase {
  std::string file;
  int width, height;
};

void PrintTo(const PngCase& c, std::ostream* os) { *os << c.file; }

class OpaqueRgbaPngTest : public ::testing::TestWithParam<PngCase> {};

// The PNG layout puts the 8-byte signature, a 4-byte length, "IHDR" at 12, width at 16, height at
// 20, bit depth at 24 and colour type at 25.
TEST_P(OpaqueRgbaPngTest, IsEightBitRgbaOfTheRightSizeAndFullyOpaque) {
  const PngCase& c = GetParam();
  const Bytes file = ReadBytes(ResourcePath(c.file));
  // The signature, chunk length, type, 13 data bytes and CRC of IHDR take 33 bytes, so a shorter
  // file cannot hold a whole header.
  ASSERT_GT(file.size(), 33u);
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
  EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 16), "IHDR");
  EXPECT_EQ(Be32(file, 16), static_cast<std::uint32_t>(c.width));
  EXPECT_EQ(Be32(file, 20), static_cast<std::uint32_t>(c.height));
  EXPECT_EQ(file[24], 8) << "bit depth";
  // Colour type 6 is truecolour with an alpha channel.
  EXPECT_EQ(file[25], 6) << "colour type";

  const Picture picture = DecodePng(ResourcePath(c.file));
  // components is the channel count stored in the file, so 4 confirms the alpha channel is really
  // there.
  EXPECT_EQ(picture.components, 4);
  const auto translucent = std::count_if(picture.pixels.begin(), picture.pixels.end(),
                                         [](const Colour& p) { return p.a != 255; });
  EXPECT_EQ(translucent, 0);
}

INSTANTIATE_TEST_SUITE_P(BuiltinPictures, OpaqueRgbaPngTest,
                         ::testing::Values(PngCase{"header_strip.png", 387, 79},
                                           PngCase{"device_label.png", 61, 70}));

TEST(HeaderStripTest, RunsFromAlmostWhiteToLightBlueDownwards) {
  const Picture& header = Header();
  // Columns 0 to 74 lie left of the first text box, so they show only the gradient.
  for (int x = 0; x < 75; ++x) {
    EXPECT_LE(Distance(header.At(x, 0), kSkyTop), 1) << "column " << x;
    EXPECT_LE(Distance(header.At(x, kHeaderRows - 1), kSkyBottom), 1) << "column " << x;
  }
  // Down column 0 no channel may grow, so the gradient darkens steadily from its first row to its
  // last.
  for (int y = 1; y < kHeaderRows; ++y) {
    const Colour& above = header.At(0, y - 1);
    const Colour& here = header.At(0, y);
    EXPECT_TRUE(here.r <= above.r && here.g <= above.g && here.b <= above.b) << "row " << y;
  }
}

struct TextBox {
  std::string text;
  Box box;
};

void PrintTo(const TextBox& c, std::ostream* os) { *os << c.box.left << "-" << c.box.right; }

// The same boxes the header tool fills with text, here as inclusive pixel edges: columns 75 to 175
// and 222 to 356, rows 23 to 53.
const std::array<TextBox, 2> kTextBoxes = {{
    {"号设备", {75, 23, 175, 53}},
    {"元付款码", {222, 23, 356, 53}},
}};

// ASSERT stops at the first stray pixel rather than reporting thousands.
TEST(HeaderStripTest, HasInkOnlyInsideTheTextBoxes) {
  const Picture& header = Header();
  for (int y = 0; y < header.height; ++y) {
    for (int x = 0; x < header.width; ++x) {
      const bool inBox = std::any_of(kTextBoxes.begin(), kTextBoxes.end(),
                                     [&](const TextBox& t) { return t.box.Contains(x, y); });
      if (!inBox) {
        // A difference up to 2 is tolerated as the gradient's rounding noise.
        ASSERT_LE(InkLevel(header, x, y), 2) << "stray ink at " << x << "," << y;
      }
    }
  }
}

class HeaderTextTest : public ::testing::TestWithParam<TextBox> {};

TEST_P(HeaderTextTest, BlackTextFillsMostOfItsBox) {
  const Box& box = GetParam().box;
  const Picture& header = Header();
  // Starts inverted so that the first inked pixel sets every edge; if none is found the width
  // stays negative and both size checks fail.
  Box ink{box.right, box.bottom, box.left, box.top};
  int darkest = 255;
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      // Only clearly dark pixels count as ink, so faint antialiased edges do not widen the box.
      if (InkLevel(header, x, y) > 96) {
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
               std::max(ink.bottom, y)};
      }
      const Colour& p = header.At(x, y);
      // The largest channel must be low for a pixel to count as dark, so black is needed, not just
      // one dark channel.
      darkest = std::min(darkest, std::max({p.r, p.g, p.b}));
    }
  }
  EXPECT_LE(darkest, 8) << "the text is black";
  // For a 101-column box, ink must span at least 86 columns, since 86 x 100 = 8600 ≥ 8585; a
  // 31-row box needs 27 rows.
  EXPECT_GE(ink.Width() * 100, box.Width() * 85) << "ink columns " << ink.left << "-" << ink.right;
  EXPECT_GE(ink.Height() * 100, box.Height() * 85) << "ink rows " << ink.top << "-" << ink.bottom;
}

INSTANTIATE_TEST_SUITE_P(BuiltinPictures, HeaderTextTest, ::testing::ValuesIn(kTextBoxes));

// The compared block covers header columns 24 to 71 and rows 9 to 60, all left of the first text
// box.
TEST(DeviceLabelTest, MatchesTheHeaderUnderTheDeviceDigit) {
  const Picture& header = Header();
  const Picture& label = Label();
  for (int y = 0; y < 52; ++y) {
    for (int x = 0; x < 48; ++x) {
      ASSERT_LE(Distance(label.At(x, y), header.At(24 + x, 9 + y)), 3) << x << "," << y;
    }
  }
}

TEST(DeviceLabelTest, IsThePlainGradientStartingAtHeaderRowNine) {
  const Picture& header = Header();
  const Picture& label = Label();
  for (int y = 0; y < label.height; ++y) {
    for (int x = 0; x < label.width; ++x) {
      // Label row 69 meets header row 78, the strip's last row.
      ASSERT_LE(Distance(label.At(x, y), header.At(0, y + 9)), 3) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace plakora::test
