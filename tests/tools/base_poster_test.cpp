// SPDX-License-Identifier: MIT
// The window shows the poster scaled to 390 x 520, hides its top under the
// header strip, draws the QR code into the panel's white square and writes a
// white caption on the green below the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "picture_files.h"

namespace plakora::test {
namespace {

constexpr Colour kGreen{34, 171, 57};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kBlack{0, 0, 0};

// Read once and kept for the whole test process; every test that needs the raw bytes shares this
// copy, and ReadBytes throws if the resource is missing.
const Bytes& PosterFile() {
  static const Bytes bytes = ReadBytes(ResourcePath("base_poster.jpg"));
  return bytes;
}

// Decoded once from the cached bytes, so the region tests below share one decode.
const Picture& Poster() {
  static const Picture picture = DecodeJpeg(PosterFile());
  return picture;
}

// Callers build prefixes with an explicit length because they contain NUL bytes that a plain
// literal would cut off.
bool StartsWith(const Bytes& bytes, const std::string& prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// tag -> (type, value or offset) of one IFD; `next` gets the link to the next IFD.
std::map<int, std::pair<int, std::uint32_t>> ReadIfd(const Bytes& tiff, std::uint32_t at,
                                                     std::uint32_t* next) {
  // A later entry with a duplicate tag overwrites the earlier one in the map.
  std::map<int, std::pair<int, std::uint32_t>> entries;
  // The IFD starts with a two-byte entry count, read little-endian as the Exif header test checks
  // for "II".
  const int count = Le16(tiff, at);
  for (int i = 0; i < count; ++i) {
    // Entries are 12 bytes each after the count: tag, type, item count, then the value or offset;
    // with the IFD at 8, entries start at 10, 22, 34.
    const std::size_t entry = at + 2 + 12 * static_cast<std::size_t>(i);
    const int type = Le16(tiff, entry + 2);
    // A type 3 (SHORT) value sits in the low two bytes of the four-byte field, so only those are
    // read; other types take all four.
    const std::uint32_t value = type == 3 ? Le16(tiff, entry + 8) : Le32(tiff, entry + 8);
    entries[Le16(tiff, entry)] = {type, value};
  }
  *next = Le32(tiff, at + 2 + 12 * static_cast<std::size_t>(count));
  return entries;
}

Bytes Thumbnail() {
  const std::vector<Segment> segments = SegmentsBeforeScan(PosterFile());
  // Segment 1 is the APP1 block whose payload begins with the six bytes "Exif\0\0"; TIFF offsets
  // count from the byte after them, hence the cut.
  const Bytes& exif = segments.at(1).payload;
  const Bytes tiff(exif.begin() + 6, exif.end());
  std::uint32_t ifd1 = 0;
  // Bytes 4 to 7 of the TIFF header give IFD0; its entries are dropped and only its link to IFD1
  // is kept.
  ReadIfd(tiff, Le32(tiff, 4), &ifd1);
  std::uint32_t after = 0;
  const auto entries = ReadIfd(tiff, ifd1, &after);
  // Tags 0x0201 and 0x0202 give the thumbnail's offset and byte length; at() throws if either is
  // absent.
  const std::uint32_t offset = entries.at(0x0201).second;
  const std::uint32_t length = entries.at(0x0202).second;
  // Rejects a thumbnail that would read past the end of the TIFF bytes.
  if (offset + length > tiff.size()) {
    throw std::runtime_error("thumbnail runs past the Exif block");
  }
  return Bytes(tiff.begin() + offset, tiff.begin() + offset + length);
}

TEST(BasePosterTest, IsABaselineYCbCrJpegOfTheRightSize) {
  const std::vector<Segment> segments = SegmentsBeforeScan(PosterFile());
  // Every SOFn marker lies in 0xC0 to 0xCF, except 0xC4 (DHT), 0xC8 (reserved JPG) and 0xCC (DAC),
  // which share that range.
  const auto frame = std::find_if(segments.begin(), segments.end(), [](const Segment& s) {
    return s.marker >= 0xC0 && s.marker <= 0xCF && s.marker != 0xC4 && s.marker != 0xC8 &&
           s.marker != 0xCC;
  });
  ASSERT_NE(frame, segments.end());
  EXPECT_EQ(frame->marker, 0xC0) << "SOF0, baseline";
  EXPECT_EQ(frame->payload.at(0), 8) << "sample precision";
  // SOF payload: precision at 0, height at 1 and width at 3 (big-endian), component count at 5,
  // then three bytes per component.
  EXPECT_EQ(Be16(frame->payload, 1), 1678);
  EXPECT_EQ(Be16(frame->payload, 3), 1242);
  ASSERT_EQ(frame->payload.at(5), 3) << "components";
  for (int i = 0; i < 3; ++i) {
    // Each component spec starts with its id at 6, 9 and 12.
    EXPECT_EQ(frame->payload.at(6 + 3 * static_cast<std::size_t>(i)), i + 1)
        << "JFIF component ids mean Y, Cb, Cr";
  }
  // The decoder must agree with the frame header read above.
  EXPECT_EQ(Poster().width, 1242);
  EXPECT_EQ(Poster().height, 1678);
  EXPECT_EQ(Poster().components, 3);
}

TEST(BasePosterTest, StartsWithJfifThenExif) {
  const std::vector<Segment> segments = SegmentsBeforeScan(PosterFile());
  ASSERT_GE(segments.size(), 2u);
  EXPECT_EQ(segments[0].marker, 0xE0);
  EXPECT_TRUE(StartsWith(segments[0].payload, std::string("JFIF\0", 5)));
  EXPECT_EQ(segments[1].marker, 0xE1);
  // After "Exif\0\0" comes the TIFF header "II*\0": little-endian byte order and the magic number
  // 42.
  EXPECT_TRUE(StartsWith(segments[1].payload, std::string("Exif\0\0II*\0", 10)));
}

TEST(BasePosterTest, ExifIfd1PointsAtAJpegThumbnail) {
  const std::vector<Segment> segments = SegmentsBeforeScan(PosterFile());
  const Bytes& exif = segments.at(1).payload;
  const Bytes tiff(exif.begin() + 6, exif.end());
  std::uint32_t ifd1 = 0;
  ReadIfd(tiff, Le32(tiff, 4), &ifd1);
  ASSERT_NE(ifd1, 0u) << "IFD0 links to IFD1";
  // Starts nonzero so that only a zero link actually read from the file passes.
  std::uint32_t after = 1;
  const auto entries = ReadIfd(tiff, ifd1, &after);
  EXPECT_EQ(after, 0u) << "IFD1 is the last";
  ASSERT_TRUE(entries.contains(0x0103));
  EXPECT_EQ(entries.at(0x0103), std::make_pair(3, 6u)) << "Compression: JPEG";
  ASSERT_TRUE(entries.contains(0x0201));
  ASSERT_TRUE(entries.contains(0x0202));
  // Type 4 is LONG, so the offset and length are read as full four-byte values.
  EXPECT_EQ(entries.at(0x0201).first, 4);
  EXPECT_EQ(entries.at(0x0202).first, 4);

  const Bytes thumbnail = Thumbnail();
  ASSERT_GE(thumbnail.size(), 4u);
  // The thumbnail must begin with SOI and end with EOI.
  EXPECT_EQ(Be16(thumbnail, 0), 0xFFD8);
  EXPECT_EQ(Be16(thumbnail, thumbnail.size() - 2), 0xFFD9);
  const Picture small = DecodeJpeg(thumbnail);
  EXPECT_EQ(small.width, 88);
  EXPECT_EQ(small.height, 120);
  EXPECT_EQ(small.components, 3);
  // In the 88 x 120 copy, (44, 2) lies in the green top and (44, 60) in the white panel.
  EXPECT_LE(Distance(small.At(44, 2), kGreen), 24) << "a small copy of the poster";
  EXPECT_LE(Distance(small.At(44, 60), kWhite), 24) << "a small copy of the poster";
}

// One rectangle of the poster and the colour it must show, within `tolerance` as measured by
// Distance.
struct Region {
  std::string name;
  int left, top, right, bottom;  // inclusive
  Colour colour;
  int tolerance;
  int atLeast;  // pixels near `colour`; 0 means every pixel
};

// gtest calls this to name the parameter in failure messages instead of dumping its bytes.
void PrintTo(const Region& r, std::ostream* os) { *os << r.name; }

class PosterRegionTest : public ::testing::TestWithParam<Region> {};

TEST_P(PosterRegionTest, HasTheExpectedColour) {
  const Region& r = GetParam();
  const Picture& poster = Poster();
  // Pixels within the tolerance count as near, all others as far.
  int near = 0;
  int far = 0;
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) {
      (Distance(poster.At(x, y), r.colour) <= r.tolerance ? near : far) += 1;
    }
  }
  // With atLeast 0 every pixel must match; otherwise other pixels are allowed, as where text lies
  // on a background.
  if (r.atLeast == 0) {
    EXPECT_EQ(far, 0);
  } else {
    EXPECT_GE(near, r.atLeast);
  }
}

// HeadingIsWhite covers 842 x 109 = 91,778 pixels and needs 12,000 white ones. The QR box is inset
// 12 pixels inside the drawn square at 298 to 943 across. The bottom band check stops at 1450,
// above the logo, which is centred on row 1538 and spans rows 1470 to 1606. Tolerance 100 against
// black accepts the dark grey text colours.
INSTANTIATE_TEST_SUITE_P(
    BuiltinPictures, PosterRegionTest,
    ::testing::Values(Region{"TopEdgeIsGreen", 0, 0, 1241, 60, kGreen, 12, 0},
                      Region{"HeadingIsWhite", 200, 96, 1041, 204, kWhite, 16, 12000},
                      Region{"LeftMarginIsGreen", 0, 300, 70, 1390, kGreen, 12, 0},
                      Region{"RightMarginIsGreen", 1171, 300, 1241, 1390, kGreen, 12, 0},
                      Region{"AmountAndDeviceAreDark", 300, 320, 941, 500, kBlack, 100, 8000},
                      Region{"QrSquareIsPlainWhite", 310, 552, 931, 1173, kWhite, 6, 0},
                      Region{"CaptionSpotIsGreen", 180, 1245, 1050, 1375, kGreen, 12, 0},
                      Region{"BottomBandIsWhite", 0, 1410, 1241, 1450, kWhite, 8, 0},
                      Region{"LogoIsGreen", 300, 1460, 941, 1620, kGreen, 16, 7000},
                      Region{"BrandNameIsDark", 300, 1460, 941, 1620, kBlack, 100, 5000}),
    [](const ::testing::TestParamInfo<Region>& p) { return p.param.name; });

}  // namespace
}  // namespace plakora::test
