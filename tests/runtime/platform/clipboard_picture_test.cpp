// SPDX-License-Identifier: MIT
#include "runtime/platform/clipboard_picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "runtime/picture/decode_picture.h"
#include "tests/support/row_name.h"

namespace plakora {
namespace {

ByteBuffer BmpFile(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return ByteBuffer(bytes.begin(), bytes.end());
}

ByteView WithoutFileHeader(const ByteBuffer& file) { return ByteView(file).subspan(14); }

void PutLe(ByteBuffer& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes[at + static_cast<std::size_t>(i)] = (value >> (8 * i)) & 0xFF;
}

// A bitmap of `width` × 1 pixels in the header Windows gives CF_DIB of a 32-bit picture:
// BITMAPINFOHEADER, BI_BITFIELDS, the three masks after the header.
ByteBuffer BitFieldsDib(const std::vector<std::uint32_t>& pixels) {
  ByteBuffer dib(40 + 12 + 4 * pixels.size(), 0);
  PutLe(dib, 0, 40, 4);
  PutLe(dib, 4, static_cast<std::uint32_t>(pixels.size()), 4);
  PutLe(dib, 8, 1, 4);
  PutLe(dib, 12, 1, 2);   // planes
  PutLe(dib, 14, 32, 2);  // bits
  PutLe(dib, 16, 3, 4);   // BI_BITFIELDS
  PutLe(dib, 40, 0x00FF0000, 4);
  PutLe(dib, 44, 0x0000FF00, 4);
  PutLe(dib, 48, 0x000000FF, 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) PutLe(dib, 52 + 4 * i, pixels[i], 4);
  return dib;
}

struct SavedBitmap {
  const char* name;
  QImage::Format format;
};

class DibOfASavedBitmap : public ::testing::TestWithParam<SavedBitmap> {};

// The file header put back is the one the file had: size and pixel offset alike.
TEST_P(DibOfASavedBitmap, BecomesTheFileAgain) {
  QImage image(7, 5, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(30 * x, 40 * y, 200));
  }
  const ByteBuffer file = BmpFile(image.convertToFormat(GetParam().format));
  ASSERT_GT(file.size(), 54u);
  EXPECT_EQ(BmpFileFromDib(WithoutFileHeader(file)), file);
}

constexpr SavedBitmap kSavedBitmaps[] = {
    {"TrueColour", QImage::Format_RGB32},
    {"WithAlpha", QImage::Format_ARGB32},
    {"Palette", QImage::Format_Indexed8},
    {"OneBit", QImage::Format_Mono},
};
INSTANTIATE_TEST_SUITE_P(Formats, DibOfASavedBitmap, ::testing::ValuesIn(kSavedBitmaps),
                         test::RowName<SavedBitmap>);

// The masks lie between header and pixels: missed, the pixels would start 12 bytes early.
TEST(BmpFileFromDib, BitFieldsBitmapDecodesToItsPixels) {
  const QImage image =
      DecodePicture(BmpFileFromDib(BitFieldsDib({0x00FF0000, 0x0000FF00, 0x000000FF})));
  ASSERT_EQ(image.size(), QSize(3, 1));
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(1, 0) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(image.pixel(2, 0) & 0xFFFFFF, 0x0000FFu);
}

TEST(BmpFileFromDib, CutShortGivesNoPicture) {
  const ByteBuffer dib = BitFieldsDib({0x00FF0000});
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{10}, std::size_t{39}, std::size_t{45}}) {
    EXPECT_FALSE(ReadPicture(BmpFileFromDib(ByteView(dib).first(size))).ok()) << size;
  }
}

}  // namespace
}  // namespace plakora
