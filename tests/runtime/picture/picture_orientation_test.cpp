// SPDX-License-Identifier: MIT
// Phone photos are stored as the sensor saw them and carry the turn that makes them upright.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QTransform>
#include <functional>
#include <iterator>
#include <string>

#include "picture_fixtures.h"
#include "runtime/picture/decode_picture.h"
#include "runtime/picture/exif_orientation.h"

namespace plakora {
namespace {

using namespace plakora::test;

// Upright: 32 × 16, four 16 × 8 blocks, so every turn and mirror shows in the corners.
constexpr QRgb kTopLeft = 0xFFFF0000;
constexpr QRgb kTopRight = 0xFF00FF00;
constexpr QRgb kBottomLeft = 0xFF0000FF;
constexpr QRgb kBottomRight = 0xFFFFFFFF;

QImage Upright() {
  QImage image(32, 16, QImage::Format_RGB32);
  image.fill(kTopLeft);
  const auto fill = [&image](int x, int y, QRgb colour) {
    for (int row = y; row < y + 8; ++row) {
      for (int column = x; column < x + 16; ++column) image.setPixel(column, row, colour);
    }
  };
  fill(16, 0, kTopRight);
  fill(0, 8, kBottomLeft);
  fill(16, 8, kBottomRight);
  return image;
}

// What a camera stores for each Exif orientation: the upright picture turned back.
QImage Stored(int orientation) {
  const QImage up = Upright();
  const QTransform left = QTransform().rotate(-90);
  const QTransform right = QTransform().rotate(90);
  switch (orientation) {
    case 2:
      return up.mirrored(true, false);
    case 3:
      return up.mirrored(true, true);
    case 4:
      return up.mirrored(false, true);
    case 5:
      return up.transformed(right).mirrored(true, false);  // transposed
    case 6:
      return up.transformed(left);
    case 7:
      return up.transformed(left).mirrored(true, false);  // transposed the other way
    case 8:
      return up.transformed(right);
    default:
      return up;
  }
}

void Put16(ByteBuffer& b, std::size_t at, unsigned value, bool bigEndian) {
  b[at] = static_cast<std::uint8_t>(bigEndian ? value >> 8 : value);
  b[at + 1] = static_cast<std::uint8_t>(bigEndian ? value : value >> 8);
}

// An APP1 Exif segment whose first directory holds a tag before the orientation and the
// orientation itself, in the given byte order.
ByteBuffer ExifSegment(int orientation, bool bigEndian) {
  ByteBuffer tiff(8 + 2 + 2 * 12 + 4, 0);
  tiff[0] = tiff[1] = bigEndian ? 'M' : 'I';
  Put16(tiff, 2, 42, bigEndian);
  tiff[bigEndian ? 7 : 4] = 8;  // first directory at offset 8
  Put16(tiff, 8, 2, bigEndian);
  Put16(tiff, 10, 0x010F, bigEndian);  // Make, ASCII, ignored
  Put16(tiff, 12, 2, bigEndian);
  Put16(tiff, 22, 0x0112, bigEndian);  // Orientation, SHORT, one value
  Put16(tiff, 24, 3, bigEndian);
  tiff[bigEndian ? 29 : 26] = 1;
  Put16(tiff, 30, static_cast<unsigned>(orientation), bigEndian);
  static constexpr std::uint8_t kHeader[] = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  ByteBuffer segment(std::begin(kHeader), std::end(kHeader));
  segment.reserve(segment.size() + tiff.size());
  segment.insert(segment.end(), tiff.begin(), tiff.end());
  Put16(segment, 2, static_cast<unsigned>(segment.size() - 2), true);
  return segment;
}

ByteBuffer JpegWithExif(const QImage& stored, int orientation, bool bigEndian) {
  ByteBuffer jpeg = QtEncoded(stored, "jpeg", 100);
  const ByteBuffer exif = ExifSegment(orientation, bigEndian);
  jpeg.insert(jpeg.begin() + 2, exif.begin(), exif.end());  // right after SOI
  return jpeg;
}

bool Near(QRgb a, QRgb b) {
  const auto close = [](int x, int y) { return std::abs(x - y) <= 24; };
  return close(qRed(a), qRed(b)) && close(qGreen(a), qGreen(b)) && close(qBlue(a), qBlue(b));
}

void ExpectUpright(const QImage& image, QSize size) {
  ASSERT_EQ(image.size(), size);
  const int right = image.width() - 3;
  const int bottom = image.height() - 3;
  EXPECT_TRUE(Near(image.pixel(2, 2), kTopLeft)) << std::hex << image.pixel(2, 2);
  EXPECT_TRUE(Near(image.pixel(right, 2), kTopRight)) << std::hex << image.pixel(right, 2);
  EXPECT_TRUE(Near(image.pixel(2, bottom), kBottomLeft)) << std::hex << image.pixel(2, bottom);
  EXPECT_TRUE(Near(image.pixel(right, bottom), kBottomRight));
}

struct OrientationCase {
  int orientation;
  bool bigEndian;
};

std::string Name(const ::testing::TestParamInfo<OrientationCase>& info) {
  return "orientation_" + std::to_string(info.param.orientation) +
         (info.param.bigEndian ? "_big_endian" : "_little_endian");
}

class ExifOrientation : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(ExifOrientation, JpegComesOutUpright) {
  const auto [orientation, bigEndian] = GetParam();
  ExpectUpright(DecodePicture(JpegWithExif(Stored(orientation), orientation, bigEndian)),
                QSize(32, 16));
}

// A box larger than the picture keeps it whole; the box is for the upright picture.
TEST_P(ExifOrientation, ScaledForTheUprightBox) {
  const auto [orientation, bigEndian] = GetParam();
  const QImage stored = Stored(orientation).scaled(Stored(orientation).size() * 16);
  const QImage image = DecodePicture(JpegWithExif(stored, orientation, bigEndian), QSize(64, 32));
  // 512 × 256 upright, decoded at an eighth.
  ExpectUpright(image, QSize(64, 32));
}

TEST_P(ExifOrientation, BrightnessForTheQrSearchIsUprightToo) {
  const auto [orientation, bigEndian] = GetParam();
  const QImage grey = DecodePicture(JpegWithExif(Stored(orientation), orientation, bigEndian), {},
                                    DecodedPixels::Brightness);
  ASSERT_EQ(grey.size(), QSize(32, 16));
  // Luma of red is darker than of green: the green block must be top right.
  EXPECT_LT(qGray(grey.pixel(2, 2)) + 40, qGray(grey.pixel(29, 2)));
}

INSTANTIATE_TEST_SUITE_P(AllEight, ExifOrientation,
                         ::testing::Values(OrientationCase{1, false}, OrientationCase{2, false},
                                           OrientationCase{3, true}, OrientationCase{4, false},
                                           OrientationCase{5, true}, OrientationCase{6, false},
                                           OrientationCase{6, true}, OrientationCase{7, false},
                                           OrientationCase{8, true}),
                         Name);

// A damaged Exif block is no reason to refuse a photo: it is shown as stored. The block's
// TIFF structure starts at byte 10 of the segment.
TEST(ExifOrientationDamaged, LeavesThePictureAsStored) {
  for (const auto& edit : std::vector<std::function<void(ByteBuffer&)>>{
           [](ByteBuffer& s) { s[10] = 'X'; },                 // no byte order
           [](ByteBuffer& s) { s[10 + 4] = 0xF0; },            // directory past the end
           [](ByteBuffer& s) { s[10 + 30] = 9; },              // no such orientation
           [](ByteBuffer& s) { s[10 + 24] = 4; },              // orientation not a SHORT
           [](ByteBuffer& s) { s.resize(s.size() - 10); }}) {  // cut in the directory
    ByteBuffer segment = ExifSegment(6, false);
    edit(segment);
    const ByteView payload = ByteView(segment).subspan(4);
    EXPECT_EQ(ExifUprightTransformation(payload), QImageIOHandler::TransformationNone);
  }
}

// Other formats whose reader reports an orientation: Qt's TIFF writer stores one.
TEST(TiffOrientation, ComesOutUpright) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  QImageWriter writer(&buffer, "tiff");
  if (!writer.canWrite()) GTEST_SKIP() << "Qt's TIFF plugin is not installed";
  writer.setTransformation(QImageIOHandler::TransformationRotate90);
  ASSERT_TRUE(writer.write(Stored(6)));
  const ByteBuffer tiff(bytes.begin(), bytes.end());
  ExpectUpright(DecodePicture(tiff), QSize(32, 16));
}

}  // namespace
}  // namespace plakora
