// SPDX-License-Identifier: MIT
#include "runtime/qr/poster_qr_check.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <set>
#include <string>
#include <vector>

#include "runtime/picture/decode_picture.h"
#include "runtime/qr/qr_symbol_size.h"
#include "runtime/qr/read_qr_codes.h"
#include "tests/support/qr_pictures.h"
#include "tests/support/row_name.h"

namespace plakora {
namespace {

using namespace plakora::test;

const QString kWeChat = QStringLiteral("wxp://f2f0k3Yx0lYgR1Cq9nJ2uXz7aQw");
const QString kUrl = QStringLiteral("https://qr.bankpay.cn/fkx17283ngcxtf2sbzjyae4");

// ---- the verdict on what was found ----

struct JudgeCase {
  const char* name;
  QStringList expected;
  // The codes as if they had been read from the poster; only the text and the module size matter
  // here.
  std::vector<FoundQrCode> found;
  PosterQrVerdict verdict;
};

void PrintTo(const JudgeCase& row, std::ostream* out) { *out << row.name; }

// Fills only the text and the pixels per module, the two values that vary between the judge rows;
// the other fields stay empty or zero.
FoundQrCode Code(const QString& text, double modulePixels) {
  return {text, {}, modulePixels, {}, {}, 0};
}

class JudgeTest : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeTest, Decides) {
  const JudgeCase& c = GetParam();
  EXPECT_EQ(JudgePosterQrCodes(c.expected, c.found), c.verdict);
}

constexpr double kSafe = kSmallestSafeModulePixels;

// Rows from the table: a missing expected code gives Unreadable even beside a small one, codes not
// expected are ignored, a size of 0 counts as unknown and passes, and the texts must match in
// case.
INSTANTIATE_TEST_SUITE_P(
    Found, JudgeTest,
    ::testing::Values(
        JudgeCase{"NothingExpected", {}, {}, PosterQrVerdict::Readable},
        JudgeCase{"NothingExpectedSmallFound", {}, {Code(kUrl, 1)}, PosterQrVerdict::Readable},
        JudgeCase{"AllFound",
                  {kWeChat, kUrl},
                  {Code(kUrl, 3), Code(kWeChat, 4)},
                  PosterQrVerdict::Readable},
        JudgeCase{"AtTheLimit", {kWeChat}, {Code(kWeChat, kSafe)}, PosterQrVerdict::Readable},
        JudgeCase{"JustBelowTheLimit",
                  {kWeChat},
                  {Code(kWeChat, kSafe - 0.05)},
                  PosterQrVerdict::TooSmall},
        JudgeCase{"OneOfTwoSmall",
                  {kWeChat, kUrl},
                  {Code(kWeChat, 4), Code(kUrl, 1.5)},
                  PosterQrVerdict::TooSmall},
        JudgeCase{"UnexpectedSmallCodeIgnored",
                  {kWeChat},
                  {Code(kUrl, 1), Code(kWeChat, 3)},
                  PosterQrVerdict::Readable},
        JudgeCase{"SizeUnknown", {kWeChat}, {Code(kWeChat, 0)}, PosterQrVerdict::Readable},
        JudgeCase{"NoneFound", {kWeChat}, {}, PosterQrVerdict::Unreadable},
        JudgeCase{"MissingBeatsSmall",
                  {kWeChat, kUrl},
                  {Code(kWeChat, 1.5)},
                  PosterQrVerdict::Unreadable},
        JudgeCase{"CaseDiffers",
                  {QStringLiteral("WXP://A")},
                  {Code(QStringLiteral("wxp://a"), 3)},
                  PosterQrVerdict::Unreadable}),
    RowName<JudgeCase>);

// ---- module size of every version ----

struct LevelCase {
  const char* name;
  int writerLevel;  // ZXing's 0..8 scale
};

void PrintTo(const LevelCase& row, std::ostream* out) { *out << row.name; }

class ModuleSizeTest : public ::testing::TestWithParam<LevelCase> {};

// Codes of growing length go through most versions; each is drawn at 3 pixels per module, so a
// version taken for its neighbour would be off by more than 2 %.
TEST_P(ModuleSizeTest, MeasuresThreePixelsPerModule) {
  // At 3 pixels per module and a 1 % tolerance (0.03), a neighbouring version is always caught:
  // for the largest, 177 modules read as 173 would measure 531 / 173 ≈ 3.07.
  constexpr int kModule = 3;
  ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
  // A margin of 4 draws the four-module quiet zone on each side, so every width below includes 8
  // modules beyond the symbol.
  writer.setEccLevel(GetParam().writerLevel).setMargin(4);
  std::set<int> sides;
  // Each step makes the text 10 % longer, from 1 to under 2900 characters, enough to pass through
  // most versions without encoding every length.
  for (double length = 1; length < 2900; length *= 1.1) {
    const std::wstring text(static_cast<std::size_t>(length), L'q');
    ZXing::BitMatrix modules;
    try {
      // Width and height 0 let the writer choose, and the loop below takes each matrix cell as one
      // module.
      modules = writer.encode(text, 0, 0);
    } catch (const std::exception&) {
      break;  // longer than the largest version holds at this level
    }
    // A length that lands on a side already seen is skipped, so each version is drawn and read
    // once.
    if (!sides.insert(modules.width()).second) continue;
    QImage picture(modules.width() * kModule, modules.height() * kModule,
                   QImage::Format_Grayscale8);
    for (int y = 0; y < picture.height(); ++y) {
      uchar* line = picture.scanLine(y);
      for (int x = 0; x < picture.width(); ++x) {
        // Set cells are dark (0) and the rest white (255), each module a 3 × 3 block.
        line[x] = modules.get(x / kModule, y / kModule) ? 0 : 255;
      }
    }
    const std::vector<FoundQrCode> found = ReadQrCodes(picture);
    ASSERT_EQ(found.size(), 1u) << "symbol of " << modules.width() << " modules with its margin";
    EXPECT_NEAR(found[0].modulePixels, kModule, kModule * 0.01)
        << "symbol of " << modules.width() - 8 << " modules";
  }
  EXPECT_GE(sides.size(), 25u);  // most of the 40 versions were seen
}

INSTANTIATE_TEST_SUITE_P(Levels, ModuleSizeTest,
                         ::testing::Values(LevelCase{"L", 0}, LevelCase{"M", 3}, LevelCase{"Q", 5},
                                           LevelCase{"H", 8}),
                         RowName<LevelCase>);

// 9 fits version 1 (21 modules) at H and 2956 fits version 40 (177) at L; 10 at H, and the levels
// X, empty and HH, give 0.
TEST(QrModulesPerSideTest, RefusesWhatNoVersionHolds) {
  EXPECT_EQ(QrModulesPerSide(9, "H"), 21);
  EXPECT_EQ(QrModulesPerSide(2956, "L"), 177);
  EXPECT_EQ(QrModulesPerSide(10, "H"), 0);
  EXPECT_EQ(QrModulesPerSide(9, "X"), 0);
  EXPECT_EQ(QrModulesPerSide(9, ""), 0);
  EXPECT_EQ(QrModulesPerSide(9, "HH"), 0);
}

// ---- posters ----

QByteArray Jpeg(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // JPEG at quality 95, the file form in which the poster checks take their bytes.
  image.save(&buffer, "JPEG", 95);
  return bytes;
}

struct PosterCase {
  const char* name;
  double posterModulePixels;  // across the 1242-pixel picture's 390-pixel stretch
  int grey;                   // of the dark modules
  QRectF coveringBox;         // painted over the code in the picture, when valid
  PosterQrVerdict verdict;
  bool firstPassReads = true;  // else only the later passes read it
};

void PrintTo(const PosterCase& row, std::ostream* out) { *out << row.name; }

class PosterCheckTest : public ::testing::TestWithParam<PosterCase> {};

TEST_P(PosterCheckTest, Judges) {
  const PosterCase& c = GetParam();
  QImage picture = GreenPicture({1242, 1678});
  // Pixels per module in the full-sized picture: the poster size scaled by 1242 / 390, so 3.5
  // gives about 11.15.
  const double module = c.posterModulePixels * 1242 / 390;
  // Drawing into a throwaway 1 × 1 picture only to learn the code's side in modules, so side is
  // that count times the module size.
  QImage probe(1, 1, QImage::Format_RGB32);
  const double side = DrawQrCode(probe, kUrl, {0, 0, 1, 1}) * module;
  // Centred across at 621, half of 1242, and at 740 down.
  DrawQrCode(picture, kUrl, {621 - side / 2, 740 - side / 2, side, side}, QrText::Utf8WithEci,
             QColor(c.grey, c.grey, c.grey));
  // The covering box paints part of the code white, so no pass can read it.
  if (c.coveringBox.isValid()) QPainter(&picture).fillRect(c.coveringBox, Qt::white);
  const QByteArray poster = Jpeg(PosterRoundTrip(picture));
  const ByteView bytes(reinterpret_cast<const std::uint8_t*>(poster.constData()),
                       static_cast<std::size_t>(poster.size()));

  // A plain read of the brightness picture stands for the first pass; rows with firstPassReads
  // false are read only by the later passes of ReadPosterQrCodes.
  EXPECT_EQ(ReadQrCodes(DecodePicture(bytes, {}, DecodedPixels::Brightness)).size(),
            c.firstPassReads ? 1u : 0u);
  const std::vector<FoundQrCode> found = ReadPosterQrCodes(bytes, {kUrl});
  // The module size is measured only when the code was read.
  if (c.verdict != PosterQrVerdict::Unreadable) {
    ASSERT_EQ(found.size(), 1u);
    // The stretch is 0.314 across and 0.310 down: the measure lies between.
    EXPECT_NEAR(found[0].modulePixels, c.posterModulePixels, c.posterModulePixels * 0.04);
  }
  // The verdict is checked for every row, Unreadable included.
  EXPECT_EQ(CheckPosterQrCodes(bytes, {kUrl}), c.verdict);
}

// 1.8 poster pixels to the module gives TooSmall, while 3.0 and 3.5 give Readable.
INSTANTIATE_TEST_SUITE_P(
    Posters, PosterCheckTest,
    ::testing::Values(
        PosterCase{"LargeBlack", 3.5, 0, {}, PosterQrVerdict::Readable},
        // Beside the green poster a pale code needs the global threshold.
        PosterCase{"LargePale", 3.0, 190, {}, PosterQrVerdict::Readable, false},
        PosterCase{"SmallBlack", 1.8, 0, {}, PosterQrVerdict::TooSmall},
        PosterCase{
            "HalfCovered", 3.0, 0, {400, 500, 500, 250}, PosterQrVerdict::Unreadable, false}),
    RowName<PosterCase>);

// Designs WeChat's engine reads on a poster: light on dark, gold on red, pale grey.
struct DesignCase {
  const char* name;
  QRgb ground;
  QRgb modules;
};

void PrintTo(const DesignCase& row, std::ostream* out) { *out << row.name; }

class PosterDesignTest : public ::testing::TestWithParam<DesignCase> {};

TEST_P(PosterDesignTest, Reads) {
  QImage picture(1242, 1678, QImage::Format_RGB32);
  // The ground fills the whole picture and the code's quiet zone, and the picture passes through
  // the poster round trip before it is checked.
  picture.fill(GetParam().ground);
  DrawQrCode(picture, kWeChat, {321, 539, 600, 600}, QrText::Utf8WithEci,
             QColor(GetParam().modules), QColor(GetParam().ground));
  const QByteArray poster = Jpeg(PosterRoundTrip(picture));
  const ByteView bytes(reinterpret_cast<const std::uint8_t*>(poster.constData()),
                       static_cast<std::size_t>(poster.size()));
  EXPECT_EQ(CheckPosterQrCodes(bytes, {kWeChat}), PosterQrVerdict::Readable);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, PosterDesignTest,
    ::testing::Values(DesignCase{"Inverted", qRgb(0, 0, 0), qRgb(255, 255, 255)},
                      DesignCase{"GoldOnRed", qRgb(200, 16, 32), qRgb(240, 190, 60)},
                      DesignCase{"Pale210", qRgb(255, 255, 255), qRgb(210, 210, 210)},
                      DesignCase{"Pale220", qRgb(255, 255, 255), qRgb(220, 220, 220)}),
    RowName<DesignCase>);

// With no bytes, nothing is read: the verdict is Readable while nothing is expected and Unreadable
// once a code is.
TEST(PosterCheckTest, NothingExpectedReadsNothing) {
  EXPECT_TRUE(ReadPosterQrCodes({}, {}).empty());
  EXPECT_EQ(CheckPosterQrCodes({}, {}), PosterQrVerdict::Readable);
  EXPECT_EQ(CheckPosterQrCodes({}, {kUrl}), PosterQrVerdict::Unreadable);
}

}  // namespace
}  // namespace plakora
