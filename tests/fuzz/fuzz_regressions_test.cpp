// SPDX-License-Identifier: MIT
// Every input that once broke a fuzz target is replayed here under the test's sanitizers, one
// named case per file, through the same calls and checks as the target.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>
#include <vector>

#include "imaging/bmp_file_image.h"
#include "imaging/crop_bitmap_region.h"
#include "imaging/little_endian.h"
#include "runtime/picture/decode_picture.h"
#include "tests/support/row_name.h"

namespace plakora {
namespace {

// One replayed input. The name is what PrintTo and RowName show as the case's name, and the bytes
// are the whole file, unchanged.
struct Regression {
  std::string name;  // the file name, as a test name
  ByteBuffer bytes;
};

void PrintTo(const Regression& r, std::ostream* os) { *os << r.name; }

// Any character that is not an ASCII letter or digit becomes '_', so any file name yields a name
// gtest accepts. For example, "crash-1a.bin" becomes "crash_1a_bin". A non-ASCII letter also
// becomes '_', because of the < 128 check.
std::string TestName(const QString& fileName) {
  std::string name;
  for (const QChar c : fileName) {
    name += c.isLetterOrNumber() && c.unicode() < 128 ? static_cast<char>(c.unicode()) : '_';
  }
  return name;
}

// Reads every regular file in PLAKORA_FUZZ_REGRESSIONS/<target>, sorted by name, so the cases keep
// a stable order. A file that cannot be opened is skipped without notice. A missing or empty
// directory gives an empty list.
std::vector<Regression> Inputs(const char* target) {
  std::vector<Regression> inputs;
  const QDir dir(QStringLiteral(PLAKORA_FUZZ_REGRESSIONS "/%1").arg(QLatin1String(target)));
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = file.readAll();
    inputs.push_back({TestName(name), ByteBuffer(bytes.begin(), bytes.end())});
  }
  return inputs;
}

class CropRegression : public ::testing::TestWithParam<Regression> {};
// An empty regression directory leaves this suite with no instances. This line lets that pass
// instead of being reported as an error.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CropRegression);

TEST_P(CropRegression, GivesAWellFormedResultOrNothing) {
  const ByteBuffer& input = GetParam().bytes;
  // The first 16 bytes hold four little-endian int32 values read at offsets 0, 4, 8 and 12. They
  // are passed as x, y, width and height. The remaining bytes are the bitmap source.
  ASSERT_GE(input.size(), 16u) << "the target ignores inputs this short";
  const ByteBuffer source(input.begin() + 16, input.end());
  const ByteBuffer out = CropBitmapRegion(
      source, ReadLittleEndian<std::int32_t>(input, 0), ReadLittleEndian<std::int32_t>(input, 4),
      ReadLittleEndian<std::int32_t>(input, 8), ReadLittleEndian<std::int32_t>(input, 12));
  // An empty result counts as a proper refusal. Any other result must start with "BM" and declare
  // a file size equal to its actual length.
  if (out.empty()) return;
  EXPECT_EQ(out[0], 'B');
  EXPECT_EQ(out[1], 'M');
  EXPECT_EQ(ReadLittleEndian<std::uint32_t>(out, bmp::kOffsetFileSize), out.size());
}

INSTANTIATE_TEST_SUITE_P(Inputs, CropRegression, ::testing::ValuesIn(Inputs("crop_bitmap_region")),
                         test::RowName<Regression>);

class PictureRegression : public ::testing::TestWithParam<Regression> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PictureRegression);

// A null image passes. A decoded image must fit within kMaxDecodedPixelBytes and be 32-bit ARGB or
// RGB. Grayscale8 is accepted only when the caller allows it.
void ExpectNullOrWithinTheBudget(const QImage& image, bool greyAllowed = false) {
  if (image.isNull()) return;
  EXPECT_LE(static_cast<qint64>(image.sizeInBytes()), kMaxDecodedPixelBytes);
  EXPECT_TRUE(image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32 ||
              (greyAllowed && image.format() == QImage::Format_Grayscale8))
      << image.format();
}

TEST_P(PictureRegression, DecodesWithinTheBudgetOrNotAtAll) {
  const ByteBuffer& input = GetParam().bytes;
  // Each input is decoded three ways: with no size, at 390x520, and at 1560x2080 as brightness.
  // Only the brightness decode may yield a grey image.
  ExpectNullOrWithinTheBudget(DecodePicture(input));
  ExpectNullOrWithinTheBudget(DecodePicture(input, QSize(390, 520)));
  ExpectNullOrWithinTheBudget(DecodePicture(input, QSize(1560, 2080), DecodedPixels::Brightness),
                              true);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PictureRegression, ::testing::ValuesIn(Inputs("decode_picture")),
                         test::RowName<Regression>);

}  // namespace
}  // namespace plakora
