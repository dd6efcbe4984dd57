// SPDX-License-Identifier: MIT
#include "runtime/qr/find_qr_codes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>
#include <QTransform>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/qr_pictures.h"
#include "tests/support/row_name.h"

namespace plakora {
namespace {

using test::DrawQrCode;
using test::QrText;
using test::RowName;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// UTF-8 strings print readably in failure messages; QStrings do not.
std::vector<std::string> Utf8(const QStringList& texts) {
  // Keeps the texts in their order, so ElementsAreArray checks the order of the found codes as
  // well as their texts.
  std::vector<std::string> out;
  for (const QString& text : texts) out.push_back(text.toStdString());
  return out;
}

// Mixes ASCII with Chinese characters, so the text survives the comparison only if its UTF-8 bytes
// are decoded as UTF-8.
const QString kWeChat = QStringLiteral("wxp://f2f0测试");
const QString kUrl = QStringLiteral("https://qr.bankpay.cn/fkx17283ngcxtf2sbzjyae4");
// 110 bytes: a version 10 code at error correction level H.
const QString kLongUrl = kUrl + QStringLiteral("&t=") + QString(62, QLatin1Char('7'));
// 1242 × 1678 pixels, the size of the larger test pictures below.
const QSize kPhone{1242, 1678};

// ---- the test pictures ----

TEST(QrFixtureTest, SmallCodeIsVersionTen) {
  // DrawQrCode returns the side in modules: 57 is 4 × 10 + 17, the side of version 10, and a
  // 114-pixel box gives 2 pixels to the module.
  QImage picture = test::GreenPicture({300, 300});
  EXPECT_EQ(DrawQrCode(picture, kLongUrl, {80, 80, 114, 114}), 57);
}

// ---- pixel formats ----

constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
// Fully clear, yet with colour channels that alone would read as dark.
constexpr QRgb kClearBlack = qRgba(0, 0, 0, 0);
constexpr QRgb kGrey = qRgb(80, 80, 80);
constexpr QRgb kClearGrey = qRgba(40, 40, 40, 0);  // clear, yet keeping a darker colour

// One pixel-format row: the code is drawn in ARGB32 and then converted, so the rows differ only in
// the stored format and the padding of each row.
struct FormatCase {
  const char* name;
  QImage::Format format;
  QRgb dark;  // blue on red reads as light on dark when red and blue are swapped
  QRgb background;
  bool paddedRows = false;  // rows longer than the pixels, as in an image over outside memory
};

// Lets gtest print a row by its name in failure messages rather than as raw bytes.
void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.name; }

class PixelFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PixelFormatTest, ReadsTheCode) {
  const FormatCase& c = GetParam();
  // Every row starts from the same ARGB32 drawing, so a failure points at the conversion or at the
  // reading of that format.
  QImage drawn(301, 301, QImage::Format_ARGB32);
  drawn.fill(QColor::fromRgba(c.background));
  DrawQrCode(drawn, kUrl, {50, 50, 200, 200}, QrText::Utf8WithEci, QColor(c.dark),
             QColor::fromRgba(c.background));
  QImage picture = drawn.convertToFormat(c.format);
  // A conversion that landed in another format would test the wrong path without anyone noticing.
  ASSERT_EQ(picture.format(), c.format);

  std::vector<uchar> memory;
  if (c.paddedRows) {
    // 36 bytes more per row, filled with 0xAB: a reader that takes width × bytes per pixel as the
    // row length would read these bytes as pixels of the next row.
    const qsizetype rowBytes = picture.bytesPerLine() + 36;
    memory.resize(static_cast<std::size_t>(rowBytes * picture.height()), 0xAB);
    for (int y = 0; y < picture.height(); ++y) {
      std::memcpy(memory.data() + y * rowBytes, picture.constScanLine(y),
                  static_cast<std::size_t>(picture.bytesPerLine()));
    }
    // A QImage over outside memory uses that memory in place, so memory must live as long as
    // picture is used; bytesPerLine now reports rowBytes.
    picture = QImage(memory.data(), picture.width(), picture.height(), rowBytes, c.format);
  }

  // Exactly one code, with the same text, must be found.
  EXPECT_THAT(Utf8(FindQrCodes(picture)), ElementsAreArray(Utf8({kUrl})));
}

// 301 pixels make rows of one- and three-byte pixels end in padding.
INSTANTIATE_TEST_SUITE_P(
    Formats, PixelFormatTest,
    ::testing::Values(
        FormatCase{"Rgb32", QImage::Format_RGB32, kBlue, kRed},
        FormatCase{"Rgb32PaddedRows", QImage::Format_RGB32, kBlue, kRed, true},
        FormatCase{"Argb32", QImage::Format_ARGB32, kBlue, kRed},
        FormatCase{"Argb32Premultiplied", QImage::Format_ARGB32_Premultiplied, kBlue, kRed},
        FormatCase{"Rgbx8888", QImage::Format_RGBX8888, kBlue, kRed},
        FormatCase{"Rgba8888", QImage::Format_RGBA8888, kBlue, kRed},
        FormatCase{"Rgb888", QImage::Format_RGB888, kBlue, kRed},
        FormatCase{"Bgr888PaddedRows", QImage::Format_BGR888, kBlue, kRed, true},
        FormatCase{"Rgb16", QImage::Format_RGB16, kBlue, kRed},
        FormatCase{"Indexed8", QImage::Format_Indexed8, kBlue, kRed},
        FormatCase{"Grayscale8", QImage::Format_Grayscale8, kBlack, kWhite},
        FormatCase{"Grayscale16", QImage::Format_Grayscale16, kBlack, kWhite},
        FormatCase{"Mono", QImage::Format_Mono, kBlack, kWhite},
        // Clear pixels read as white whatever colour they keep, even under a grey code.
        FormatCase{"Argb32OnClearBlack", QImage::Format_ARGB32, kBlack, kClearBlack},
        FormatCase{"Argb32OnClearGrey", QImage::Format_ARGB32, kGrey, kClearGrey},
        FormatCase{"Argb32PremultipliedOnClear", QImage::Format_ARGB32_Premultiplied, kBlack,
                   kClearBlack},
        FormatCase{"Rgba8888OnClearGrey", QImage::Format_RGBA8888, kGrey, kClearGrey},
        FormatCase{"Indexed8OnClearBlack", QImage::Format_Indexed8, kBlack, kClearBlack}),
    RowName<FormatCase>);

// ---- codes turned in the picture ----

class TurnedCodeTest : public ::testing::TestWithParam<int> {};

// A 200-pixel code in the middle of 400 pixels keeps its corners inside the picture after any
// turn.
TEST_P(TurnedCodeTest, ReadsTheCode) {
  QImage straight(400, 400, QImage::Format_RGB32);
  straight.fill(Qt::white);
  DrawQrCode(straight, kWeChat, {100, 100, 200, 200});
  const QImage turned =
      straight.transformed(QTransform().rotate(GetParam()), Qt::SmoothTransformation);
  // Painting the turned picture over white makes any corners the turn left without drawn pixels
  // white, like the rest of the ground.
  QImage picture(turned.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter(&picture).drawImage(0, 0, turned);
  EXPECT_THAT(Utf8(FindQrCodes(picture)), ElementsAreArray(Utf8({kWeChat})));
}

// 30 degrees gives a slanted code; 90, 180 and 270 give each quarter turn.
INSTANTIATE_TEST_SUITE_P(Turns, TurnedCodeTest, ::testing::Values(30, 90, 180, 270),
                         [](const ::testing::TestParamInfo<int>& row) {
                           return "Degrees" + std::to_string(row.param);
                         });

// ---- designs WeChat reads ----

struct DesignCase {
  const char* name;
  QRgb ground;  // of the picture and the code's quiet zone
  QRgb modules;
};

void PrintTo(const DesignCase& row, std::ostream* out) { *out << row.name; }

// Inverted puts white modules on black; the two Pale rows put grey modules on white, only 45 and
// 35 levels darker than the ground.
const DesignCase kDesigns[] = {
    {"Inverted", kBlack, kWhite},
    {"GoldOnRed", qRgb(200, 16, 32), qRgb(240, 190, 60)},
    {"BrightGoldOnRed", qRgb(214, 40, 40), qRgb(255, 215, 0)},
    {"Pale210", kWhite, qRgb(210, 210, 210)},
    {"Pale220", kWhite, qRgb(220, 220, 220)},
};

class DesignTest : public ::testing::TestWithParam<DesignCase> {};

TEST_P(DesignTest, ReadsTheCode) {
  // Every design uses the same phone-sized picture and the same 600-pixel box for the code.
  QImage picture(kPhone, QImage::Format_RGB32);
  picture.fill(GetParam().ground);
  // The quiet zone is drawn in the ground colour, so the code has no white border around it.
  DrawQrCode(picture, kWeChat, {321, 539, 600, 600}, QrText::Utf8WithEci,
             QColor(GetParam().modules), QColor(GetParam().ground));
  EXPECT_THAT(Utf8(FindQrCodes(picture)), ElementsAreArray(Utf8({kWeChat})));
}

INSTANTIATE_TEST_SUITE_P(Designs, DesignTest, ::testing::ValuesIn(kDesigns), RowName<DesignCase>);

// ---- the search goes on until it has a WeChat Pay code ----

const QString kCard = QStringLiteral("https://u.wechat.com/EAbCdEfGhIjKlMnOpQrStUv");

// codes holds the texts in the order FindQrCodes must return them.
struct SearchCase {
  const char* name;
  QRgb payModules;  // the pay code's dark modules, on a white quiet zone
  QStringList codes;
};

void PrintTo(const SearchCase& row, std::ostream* out) { *out << row.name; }

class SearchTest : public ::testing::TestWithParam<SearchCase> {};

// An easy contact card first reads alone; the pale pay code beside it takes later passes.
TEST_P(SearchTest, FindsEveryCodeOnce) {
  // The card's box spans 100 to 500 across and 200 to 600 down, the pay code's 700 to 1100 and 900
  // to 1300, so the two codes never overlap.
  QImage picture = test::GreenPicture(kPhone);
  DrawQrCode(picture, kCard, {100, 200, 400, 400});
  DrawQrCode(picture, kWeChat, {700, 900, 400, 400}, QrText::Utf8WithEci,
             QColor(GetParam().payModules));
  // ElementsAreArray also fails if either code is found twice or the order differs.
  EXPECT_THAT(Utf8(FindQrCodes(picture)), ElementsAreArray(Utf8(GetParam().codes)));
}

// In both rows the card comes first, whether the pay code is black or pale.
INSTANTIATE_TEST_SUITE_P(
    Passes, SearchTest,
    ::testing::Values(SearchCase{"BothPlain", kBlack, {kCard, kWeChat}},
                      SearchCase{"PalePayCode", qRgb(220, 220, 220), {kCard, kWeChat}}),
    RowName<SearchCase>);

// ---- pictures with nothing to read ----

struct EmptyCase {
  // make builds the picture when the test runs; the captureless lambdas below convert to this
  // plain function pointer.
  const char* name;
  QImage (*make)();
};

QImage Filled(int width, int height, QImage::Format format, QRgb colour) {
  QImage image(width, height, format);
  image.fill(colour);
  return image;
}

// The fixed seed 7 gives the same picture on every run, so a failure can be repeated.
QImage Noise() {
  QImage image(300, 300, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Each pixel is black or white at random: many edges, yet no code.
      line[x] = random.generate() % 2 ? 0xFFFFFFFF : 0xFF000000;
    }
  }
  return image;
}

void PrintTo(const EmptyCase& row, std::ostream* out) { *out << row.name; }

class EmptyPictureTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyPictureTest, FindsNothing) {
  EXPECT_THAT(Utf8(FindQrCodes(GetParam().make())), IsEmpty());
}

// Null, single-pixel, single-row, single-column and 3 × 2 pictures are all too small to hold a
// code; the Indexed8 row has no colour table for its pixel 0.
INSTANTIATE_TEST_SUITE_P(
    Pictures, EmptyPictureTest,
    ::testing::Values(
        EmptyCase{"Null", [] { return QImage(); }},
        EmptyCase{"OnePixelRgb32", [] { return Filled(1, 1, QImage::Format_RGB32, 0xFF000000); }},
        EmptyCase{"OnePixelTransparent", [] { return Filled(1, 1, QImage::Format_ARGB32, 0); }},
        EmptyCase{"OnePixelMono", [] { return Filled(1, 1, QImage::Format_Mono, 0); }},
        EmptyCase{"OnePixelIndexedWithoutColours",
                  [] { return Filled(1, 1, QImage::Format_Indexed8, 0); }},
        EmptyCase{"OneRow", [] { return Filled(1000, 1, QImage::Format_RGB32, 0xFF000000); }},
        EmptyCase{"OneColumn", [] { return Filled(1, 1000, QImage::Format_Grayscale8, 0); }},
        EmptyCase{"ThreeByTwo", [] { return Filled(3, 2, QImage::Format_RGB888, 0xFFFFFFFF); }},
        EmptyCase{"AllBlack", [] { return Filled(400, 400, QImage::Format_RGB32, 0xFF000000); }},
        EmptyCase{"AllWhite", [] { return Filled(400, 400, QImage::Format_RGB32, 0xFFFFFFFF); }},
        EmptyCase{"Noise", Noise}),
    RowName<EmptyCase>);

// ---- picture files, as the load button reads them ----

ByteBuffer Encoded(const QImage& picture, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Quality 90 matters only to a lossy format such as JPEG.
  picture.save(&buffer, format, 90);
  return ByteBuffer(bytes.begin(), bytes.end());
}

QImage PictureWithCode(QSize size, const QRectF& symbol) {
  QImage picture = test::GreenPicture(size);
  DrawQrCode(picture, kWeChat, symbol);
  return picture;
}

// A dark code straight on a clear background, as code generators export PNGs.
QImage CodeOnClear() {
  QImage picture(400, 400, QImage::Format_ARGB32);
  // Everything, the quiet zone included, is clear black, so only alpha tells the opaque black
  // modules from the ground.
  picture.fill(Qt::transparent);
  DrawQrCode(picture, kWeChat, {100, 100, 200, 200}, QrText::Utf8WithEci, Qt::black,
             Qt::transparent);
  return picture;
}

// An empty searchBox decodes the file at its full size; codes holds the texts expected, in order.
struct FileCase {
  const char* name;
  ByteBuffer bytes;
  QSize searchBox;
  QStringList codes;
};

void PrintTo(const FileCase& row, std::ostream* out) { *out << row.name; }

class PictureFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(PictureFileTest, FindsTheCodes) {
  const FileCase& c = GetParam();
  EXPECT_THAT(Utf8(FindQrCodesInPicture(c.bytes, c.searchBox)), ElementsAreArray(Utf8(c.codes)));
}

std::vector<FileCase> FileCases() {
  // The phone picture with a 600-pixel code, shared by the JPEG, grey JPEG and PNG rows.
  const QImage phone = PictureWithCode(kPhone, {321, 539, 600, 600});
  const QString tooSmall = kLongUrl;
  QImage big = test::GreenPicture({2400, 3200});
  DrawQrCode(big, kLongUrl, {1140, 1540, 114, 114});  // 2 px modules: gone at half size
  // The two SmallCode rows read the same file and differ only in the box: at full size each module
  // is 2 pixels, while 600 × 800 is a quarter of 2400 × 3200 on each side, half a pixel per
  // module.
  return {
      {"Jpeg", Encoded(phone, "jpeg"), {}, {kWeChat}},
      {"GreyJpeg",
       Encoded(phone.convertToFormat(QImage::Format_Grayscale8), "jpeg"),
       {},
       {kWeChat}},
      {"Png", Encoded(phone, "png"), {}, {kWeChat}},
      {"PngCodeOnClear", Encoded(CodeOnClear(), "png"), {}, {kWeChat}},
      {"JpegReadAtTheSearchBox", Encoded(phone, "jpeg"), {300, 400}, {kWeChat}},
      {"SmallCodeAtFullSize", Encoded(big, "jpeg"), {}, {tooSmall}},
      {"SmallCodeLostAtAQuarterOfTheSize", Encoded(big, "jpeg"), {600, 800}, {}},
      {"NoPicture", ByteBuffer{'n', 'o', 'p', 'e'}, {}, {}},
      {"Empty", ByteBuffer{}, {}, {}},
  };
}

// FileCases() runs when the suite is instantiated, so every file is encoded before any of these
// tests runs.
INSTANTIATE_TEST_SUITE_P(Files, PictureFileTest, ::testing::ValuesIn(FileCases()),
                         RowName<FileCase>);

}  // namespace
}  // namespace plakora
