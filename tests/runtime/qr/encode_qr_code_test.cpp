// SPDX-License-Identifier: MIT
#include "runtime/qr/encode_qr_code.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "runtime/qr/read_qr_codes.h"

namespace plakora {
namespace {

// The matrix drawn crisply, 8 pixels to the module, inside a white quiet zone.
QImage Drawn(const QrMatrix& matrix) {
  // Eight pixels to the module keeps every module edge on whole pixels, so the reader sees crisp
  // squares with no grey edges.
  constexpr int kModule = 8;
  // The side adds 8 modules, a four-module quiet zone on each edge: a 21-module matrix gives (21 +
  // 8) × 8 = 232 pixels.
  QImage image((matrix.modules + 8) * kModule, (matrix.modules + 8) * kModule,
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int row = 0; row < matrix.modules; ++row) {
    for (int column = 0; column < matrix.modules; ++column) {
      if (matrix.isDark(column, row)) {
        // The + 4 moves each module past the quiet zone on the left and top.
        painter.fillRect((column + 4) * kModule, (row + 4) * kModule, kModule, kModule, Qt::black);
      }
    }
  }
  return image;
}

// One row of the round trip: a name for the test, the text to encode and the error-correction
// level the reader must report back.
struct Case {
  const char* name;
  QString text;
  QrErrorCorrection level;
};

class EncodeQrCodeTest : public ::testing::TestWithParam<Case> {};

// Encode, draw and read again: exactly one code must come back, with the same text, level and side
// in modules.
TEST_P(EncodeQrCodeTest, ReadsBackAsTheSameTextAtItsLevel) {
  const Case& row = GetParam();
  const QrMatrix matrix = EncodeQrCode(row.text, row.level);
  // A matrix of 0 modules means the text was refused, and there would be nothing to draw.
  ASSERT_GT(matrix.modules, 0);
  const std::vector<FoundQrCode> read = ReadQrCodes(Drawn(matrix));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read.front().text, row.text);  // spaces and line breaks kept, byte for byte
  EXPECT_EQ(read.front().errorCorrection, row.level);
  EXPECT_EQ(read.front().modules, matrix.modules);
}

const Case kCases[] = {
    {"PayUrl", QStringLiteral("wxp://f2f0k3Yx0lYgR1Cq9nJ2uXz7aQw"), QrErrorCorrection::M},
    {"PayPageAtH", QStringLiteral("https://payapp.weixin.qq.com/qr/AbCdEf?t=1"),
     QrErrorCorrection::H},
    {"Chinese", QStringLiteral("收款码 https://example.cn/店"), QrErrorCorrection::Q},
    {"Untrimmed", QStringLiteral(" wxp://f2f0k3Yx0lYgR1Cq9nJ2uXz7aQw\n"), QrErrorCorrection::L},
};

INSTANTIATE_TEST_SUITE_P(Texts, EncodeQrCodeTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(EncodeQrCode, TakesTheSmallestVersionThatHoldsTheText) {
  // 17 characters fit version 1 (21 modules) at L; 18 do not.
  EXPECT_EQ(EncodeQrCode(QStringLiteral("https://a.cn/abcd"), QrErrorCorrection::L).modules, 21);
  // One character more no longer fits version 1, so the code moves up to version 2, whose side is
  // 25 modules.
  EXPECT_EQ(EncodeQrCode(QStringLiteral("https://a.cn/abcde"), QrErrorCorrection::L).modules, 25);
}

TEST(EncodeQrCode, RefusesWhatNoCodeHolds) {
  // An empty text and 4000 characters at level H both come back as a matrix of 0 modules.
  EXPECT_EQ(EncodeQrCode(QString(), QrErrorCorrection::M).modules, 0);
  EXPECT_EQ(EncodeQrCode(QString(4000, u'x'), QrErrorCorrection::H).modules, 0);
}

}  // namespace
}  // namespace plakora
