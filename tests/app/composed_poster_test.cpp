// SPDX-License-Identifier: MIT
// Pictures not made for the layout, through the window's load and generate buttons: the poster
// shows the code alone, encoded again from its text, upright, square and flat in the built-in
// poster's panel, dark on white; WeChat's own engine reads exactly the code's text.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "app/window/main_window.h"
#include "app_test_support.h"
#include "runtime/qr/encode_qr_code.h"
#include "runtime/qr/find_qr_codes.h"
#include "tests/app/qr_engines.h"
#include "tests/support/qr_pictures.h"

using namespace plakora;
using namespace plakora::test;

namespace {

const QString kCode = QStringLiteral("wxp://f2f0k3Yx0lYgR1Cq9nJ2uXz7aQw");
const QString kDone = QStringLiteral("生成完毕 -> 1号设备10元");
// The built-in poster's green, which lies between the header and the panel.
const QColor kGround(34, 171, 57);
// The caption's box, and below it the rest of the JPEG blocks its letters ring into.
const QRect kCaptionBlocks = kCaptionBox.adjusted(0, 0, 0, 2);
// Rows 81 to 87: below the header, above the panel.
const QRect kGroundBelowHeader(40, 81, 300, 7);
// The foot with the 微信支付 mark, from the first JPEG block row wholly inside it.
const QRect kFoot(0, 440, kPosterWidth, kPosterHeight - 440);
// The test pictures draw their codes at level H.
const QrMatrix kMatrix = EncodeQrCode(kCode, QrErrorCorrection::H);

QTemporaryDir* home = nullptr;

QString PosterFile() { return home->filePath("Desktop/微信收款码海报文件夹/1号设备10元.jpg"); }

// How far `pixel` lies from the colours between `from` and `to`, such as a letter's edge
// blended over its ground.
double OffBlend(QRgb pixel, QColor from, QColor to) {
  const double d[3] = {double(to.red() - from.red()), double(to.green() - from.green()),
                       double(to.blue() - from.blue())};
  const double p[3] = {double(qRed(pixel) - from.red()), double(qGreen(pixel) - from.green()),
                       double(qBlue(pixel) - from.blue())};
  const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  const double along =
      length == 0 ? 0 : std::clamp((p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length, 0.0, 1.0);
  return std::hypot(p[0] - along * d[0], p[1] - along * d[1], p[2] - along * d[2]);
}

// The poster's modules, read at their middles from the corners the reader found, against the
// encoder's own matrix for the text; `skipMiddle` modules around the centre are an avatar's.
struct ModuleCheck {
  int off = 0;
  QRgb dark = 0;  // the mean of the dark modules' middles
};
ModuleCheck CheckModules(const QImage& poster, const std::array<QPointF, 4>& c, int skipMiddle) {
  ModuleCheck check;
  const int n = kMatrix.modules;
  const double module = Side(c[0], c[1]) / n;
  const int middle = n / 2;
  int darks = 0;
  double red = 0, green = 0, blue = 0;
  for (int row = 0; row < n; ++row) {
    for (int column = 0; column < n; ++column) {
      if (std::abs(row - middle) <= skipMiddle && std::abs(column - middle) <= skipMiddle) {
        continue;
      }
      const QRgb pixel = poster.pixel((c[0] + QPointF(column + 0.5, row + 0.5) * module).toPoint());
      const bool dark = qGray(pixel) < 128;
      if (dark != kMatrix.isDark(column, row)) ++check.off;
      if (dark) {
        red += qRed(pixel);
        green += qGreen(pixel);
        blue += qBlue(pixel);
        ++darks;
      }
    }
  }
  if (darks > 0) check.dark = qRgb(int(red / darks), int(green / darks), int(blue / darks));
  return check;
}

// Fails every read-back of a composition, as a reader that misses it would.
class CompositionUnread : public DecodingLoadSteps {
 public:
  PosterQrVerdict checkDrawnCodes(const QImage&, const QStringList&) override {
    return PosterQrVerdict::Unreadable;
  }
};

}  // namespace

class ComposedPosterTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  void theCodeAnewInTheBuiltInDesign_data() {
    QTest::addColumn<MakePicture>("picture");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("avatar");  // modules around the middle that are the avatar's

    using Make = MakePicture;
    QTest::newRow("rotated card") << Make([] { return RotatedCard(kCode, 15); })
                                  << QByteArray("JPG") << -1;
    QTest::newRow("code in perspective")
        << Make([] { return CodeInPerspective(kCode); }) << QByteArray("JPG") << -1;
    QTest::newRow("small crisp crop")
        << Make([] { return SmallCrispCrop(kCode, 2); }) << QByteArray("PNG") << -1;
    QTest::newRow("tiny soft crop") << Make([] {
      return SmallCrispCrop(kCode, 8).scaled(64, 64, Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation);
    }) << QByteArray("PNG") << -1;
    QTest::newRow("screenshot, lettering under the code, buttons at its foot")
        << Make([] { return PaymentPageScreenshot(kCode, false); }) << QByteArray("PNG") << -1;
    QTest::newRow("dark-mode screenshot")
        << Make([] { return PaymentPageScreenshot(kCode, true); }) << QByteArray("JPG") << -1;
    QTest::newRow("inverted code")
        << Make([] { return InvertedCode(kCode); }) << QByteArray("PNG") << -1;
    QTest::newRow("portrait photo of a tilted stand")
        << Make([] { return StandPhoto(kCode, 15); }) << QByteArray("JPG") << -1;
    QTest::newRow("upright stand photo, its own lettering where the caption goes")
        << Make([] { return StandPhoto(kCode, 0); }) << QByteArray("JPG") << -1;
    QTest::newRow("tall, lettering under the code") << Make([] {
      return LetteredPicture(kCode, {800, 1400});
    }) << QByteArray("PNG") << -1;
    QTest::newRow("square, lettering under the code") << Make([] {
      return LetteredPicture(kCode, {1000, 1000});
    }) << QByteArray("PNG") << -1;
    QTest::newRow("glare on the code")
        << Make([] { return GlaredCode(kCode); }) << QByteArray("JPG") << -1;
    QTest::newRow("code on a cup")
        << Make([] { return CodeOnCylinder(kCode); }) << QByteArray("JPG") << -1;
    QTest::newRow("grey on grey") << Make([] { return GreyOnGrey(kCode); }) << QByteArray("PNG")
                                  << -1;
    QTest::newRow("mirrored code")
        << Make([] { return MirroredCode(kCode); }) << QByteArray("PNG") << -1;
    QTest::newRow("avatar in the middle")
        << Make([] { return CodeWithAvatar(kCode, true); }) << QByteArray("PNG") << 4;
  }

  void theCodeAnewInTheBuiltInDesign() {
    QFETCH(MakePicture, picture);
    QFETCH(QByteArray, format);
    QFETCH(int, avatar);

    // The built-in poster, for its foot.
    QTemporaryDir dir;
    QStringList answers;
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
    QVERIFY(ShowAndWaitForExposure(window));
    QVERIFY(ClickAndWait(window, window.generateButton()));
    const QImage builtin = QImage(PosterFile()).convertToFormat(QImage::Format_RGB32);

    answers << dir.filePath("picture." + format.toLower());
    QVERIFY(picture().save(answers.first(), format.constData(), 95));
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    QVERIFY(ClickAndWait(window, window.generateButton()));
    QCOMPARE(window.statusEdit()->text(), kDone);
    QCOMPARE(WeChatReads(PosterFile()), QStringList{kCode});

    const QImage poster = QImage(PosterFile()).convertToFormat(QImage::Format_RGB32);
    const std::vector<FoundQrCode> read = LocateQrCodes(poster).codes;
    QCOMPARE(read.size(), std::size_t(1));
    QCOMPARE(read.front().text, kCode);
    // Upright and square: four equal sides, each along the poster's rows or columns.
    const auto& c = read.front().corners;
    for (std::size_t i = 0; i < 4; ++i) {
      const QPointF a = c[i], b = c[(i + 1) % 4];
      QVERIFY2(Lean(a, b) < 1.5, qPrintable(QString::number(Lean(a, b))));
      QVERIFY2(std::abs(Side(a, b) / Side(c[0], c[1]) - 1) < 0.03,
               qPrintable(QString::number(Side(a, b))));
    }
    QVERIFY(c[0].x() < c[2].x() && c[0].y() < c[2].y());
    // The encoder's own modules, flat, none taken from the photo; dark at least 7 : 1 on white.
    const ModuleCheck modules = CheckModules(poster, c, avatar);
    QCOMPARE(modules.off, 0);
    const double contrast = ContrastWithWhite(modules.dark);
    QVERIFY2(contrast >= 7, qPrintable(QString::number(contrast)));
    QVERIFY(MidToneShare(poster, c) < 0.1);

    // Green between the header and the panel, and the built-in poster's own foot.
    for (int y = kGroundBelowHeader.top(); y <= kGroundBelowHeader.bottom(); ++y) {
      for (int x = kGroundBelowHeader.left(); x <= kGroundBelowHeader.right(); ++x) {
        QVERIFY2(OffBlend(poster.pixel(x, y), kGround, kGround) < 12,
                 qPrintable(QStringLiteral("ground %1,%2").arg(x).arg(y)));
      }
    }
    QCOMPARE(poster.copy(kFoot), builtin.copy(kFoot));
    // The caption's box holds only its white letters blended over the green: none of the
    // picture's lettering comes along.
    for (int y = kCaptionBlocks.top(); y <= kCaptionBlocks.bottom(); ++y) {
      for (int x = kCaptionBlocks.left(); x <= kCaptionBlocks.right(); ++x) {
        const QRgb p = poster.pixel(x, y);
        QVERIFY2(OffBlend(p, kGround, Qt::white) < 30,
                 qPrintable(QStringLiteral("caption %1,%2: %3").arg(x).arg(y).arg(p, 0, 16)));
      }
    }
  }

  // A composition the scan check does not read back gives way to the placement around the
  // code, and the poster still pays.
  void aCompositionThatDoesNotReadBackIsPlaced() {
    QTemporaryDir dir;
    QStringList answers{dir.filePath("picture.jpg")};
    QVERIFY(StandPhoto(kCode, 15).save(answers.first(), "JPG", 95));
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers),
                      std::make_shared<CompositionUnread>());
    QVERIFY(ShowAndWaitForExposure(window));
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    QVERIFY(ClickAndWait(window, window.generateButton()));
    QCOMPARE(window.statusEdit()->text(), kDone);
    const QImage poster(PosterFile());
    // The photo's own wood around the code, not the built-in design's green.
    QVERIFY(OffBlend(poster.pixel(200, 84), kGround, kGround) > 40);
    QVERIFY(WeChatReads(PosterFile()).contains(kCode));
  }

  // A WeChat group card photographed at an angle is no pay code: placed as it is, warned about,
  // never dressed in the pay design.
  void aGroupCardIsPlacedNotComposed() {
    QTemporaryDir dir;
    const QString group = QStringLiteral("https://weixin.qq.com/g/AbCdEfGhIjKlMnOp");
    QStringList answers{dir.filePath("picture.jpg")};
    QVERIFY(RotatedCard(group, 15).save(answers.first(), "JPG", 95));
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
    QVERIFY(ShowAndWaitForExposure(window));
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    QVERIFY(ClickAndWait(window, window.generateButton()));
    QVERIFY2(window.statusEdit()->text().startsWith(kDone + QStringLiteral("，图片中是群二维码")),
             qPrintable(window.statusEdit()->text()));
    const QImage poster = QImage(PosterFile()).convertToFormat(QImage::Format_RGB32);
    const std::vector<FoundQrCode> read = LocateQrCodes(poster).codes;
    QCOMPARE(read.size(), std::size_t(1));
    // Still turned as photographed, on the photo's grey table.
    QVERIFY(Lean(read.front().corners[0], read.front().corners[1]) > 10);
    QVERIFY(OffBlend(poster.pixel(200, 84), kGround, kGround) > 40);
  }

  void twoPayCodesAreWarnedAbout() {
    QTemporaryDir dir;
    QStringList answers{dir.filePath("picture.png")};
    QVERIFY(TwoCodes(kCode, QStringLiteral("wxp://f2f1AnotherTill00000000")).save(answers.first()));
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
    QVERIFY(ShowAndWaitForExposure(window));
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    QVERIFY(ClickAndWait(window, window.generateButton()));
    QCOMPARE(window.statusEdit()->text(), kDone + QStringLiteral("，图片中有两个不同的微信收款码"));
  }
};

int main(int argc, char** argv) {
  return test::ExecInTemporaryHome<ComposedPosterTest>(argc, argv, home);
}

#include "composed_poster_test.moc"
