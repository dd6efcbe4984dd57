// SPDX-License-Identifier: MIT
// Pictures not made for the layout, through the window's load and generate buttons: the poster
// shows the code alone, upright, square and sharp on a card, over one plain colour that the
// caption and the poster's foot share; WeChat's own engine reads it.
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
#include "runtime/qr/find_qr_codes.h"
#include "tests/app/qr_engines.h"
#include "tests/support/qr_pictures.h"

using namespace plakora;
using namespace plakora::test;

namespace {

const QString kCode = QStringLiteral("wxp://f2f0k3Yx0lYgR1Cq9nJ2uXz7aQw");
const QString kDone = QStringLiteral("生成完毕 -> 1号设备10元");
// The built-in poster's green, which composed posters take for their ground.
const QColor kGround(34, 171, 57);
// The caption's box, and below it the rest of the JPEG blocks its letters ring into.
const QRect kCaptionBlocks = kCaptionBox.adjusted(0, 0, 0, 2);
const QRect kFoot(0, kCaptionBlocks.bottom() + 1, kPosterWidth,
                  kPosterHeight - kCaptionBlocks.bottom() - 1);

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

}  // namespace

class ComposedPosterTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  void theCodeAloneUprightSquareAndSharpOnAPlainGround_data() {
    QTest::addColumn<MakePicture>("picture");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QColor>("card");  // the code's quiet zone

    using Make = MakePicture;
    QTest::newRow("rotated card") << Make([] { return RotatedCard(kCode, 15); })
                                  << QByteArray("JPG") << QColor(Qt::white);
    QTest::newRow("code in perspective")
        << Make([] { return CodeInPerspective(kCode); }) << QByteArray("JPG") << QColor(Qt::white);
    QTest::newRow("small crisp crop")
        << Make([] { return SmallCrispCrop(kCode, 2); }) << QByteArray("PNG") << QColor(Qt::white);
    QTest::newRow("tiny soft crop") << Make([] {
      return SmallCrispCrop(kCode, 8).scaled(64, 64, Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation);
    }) << QByteArray("PNG") << QColor(Qt::white);
    QTest::newRow("screenshot, lettering under the code, buttons at its foot")
        << Make([] { return PaymentPageScreenshot(kCode, false); }) << QByteArray("PNG")
        << QColor(Qt::white);
    QTest::newRow("dark-mode screenshot") << Make([] { return PaymentPageScreenshot(kCode, true); })
                                          << QByteArray("JPG") << QColor(Qt::white);
    QTest::newRow("inverted code")
        << Make([] { return InvertedCode(kCode); }) << QByteArray("PNG") << QColor(Qt::black);
  }

  void theCodeAloneUprightSquareAndSharpOnAPlainGround() {
    QFETCH(MakePicture, picture);
    QFETCH(QByteArray, format);
    QFETCH(QColor, card);

    QTemporaryDir dir;
    QStringList answers{dir.filePath("picture." + format.toLower())};
    QVERIFY(picture().save(answers.first(), format.constData(), 95));
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
    QVERIFY(ShowAndWaitForExposure(window));
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    QVERIFY(ClickAndWait(window, window.generateButton()));
    QCOMPARE(window.statusEdit()->text(), kDone);
    QVERIFY(WeChatReads(PosterFile()).contains(kCode));

    const QImage poster = QImage(PosterFile()).convertToFormat(QImage::Format_RGB32);
    const std::vector<FoundQrCode> read = LocateQrCodes(poster).codes;
    QCOMPARE(read.size(), std::size_t(1));
    // Upright and square: four equal sides, each along the poster's rows or columns.
    const auto& c = read.front().corners;
    for (std::size_t i = 0; i < 4; ++i) {
      const QPointF a = c[i], b = c[(i + 1) % 4];
      QVERIFY2(Lean(a, b) < 1.5, qPrintable(QString::number(Lean(a, b))));
      QVERIFY2(std::abs(Side(a, b) / Side(c[0], c[1]) - 1) < 0.03,
               qPrintable(QString::number(Side(a, b))));
    }
    QVERIFY(c[0].x() < c[2].x() && c[0].y() < c[2].y());
    // Sharp: next to no pixel between the code's dark and light.
    const double midTones = MidToneShare(poster, c);
    qInfo("mid-tone share %.4f", midTones);
    QVERIFY2(midTones < 0.1, qPrintable(QString::number(midTones)));
    // The card in the code's light colour, just inside its top-left corner.
    QVERIFY(OffBlend(poster.pixel(40, 83), card, card) < 12);

    // The caption's box holds only its white letters blended over the ground, and the foot
    // below it only the ground: no lettering or buttons of the picture come along.
    for (int y = kCaptionBlocks.top(); y <= kCaptionBlocks.bottom(); ++y) {
      for (int x = kCaptionBlocks.left(); x <= kCaptionBlocks.right(); ++x) {
        const QRgb p = poster.pixel(x, y);
        QVERIFY2(OffBlend(p, kGround, Qt::white) < 30,
                 qPrintable(QStringLiteral("caption %1,%2: %3").arg(x).arg(y).arg(p, 0, 16)));
      }
    }
    for (int y = kFoot.top(); y <= kFoot.bottom(); ++y) {
      for (int x = kFoot.left(); x <= kFoot.right(); ++x) {
        QVERIFY2(OffBlend(poster.pixel(x, y), kGround, kGround) < 12,
                 qPrintable(QStringLiteral("foot %1,%2").arg(x).arg(y)));
      }
    }
  }

  // A code that only the estimate of a corner placed: what does not read back composed keeps
  // the picture's smooth placement, and the poster still pays.
  void aPictureThatDoesNotComposeKeepsItsPlacement() {
    QTemporaryDir dir;
    QStringList answers{dir.filePath("picture.png")};
    // Pale grey on white: too little contrast in the finder patterns to sample a grid from.
    QImage pale(600, 600, QImage::Format_RGB32);
    pale.fill(Qt::white);
    DrawQrCode(pale, kCode, {100, 100, 400, 400}, QrText::Utf8WithEci, QColor(225, 225, 225));
    QVERIFY(pale.save(answers.first()));
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
    QVERIFY(ShowAndWaitForExposure(window));
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    QVERIFY(ClickAndWait(window, window.generateButton()));
    QCOMPARE(window.statusEdit()->text(), kDone);
    const QImage poster(PosterFile());
    // Today's placement fills beyond the picture with its edges' white, not the plain ground.
    QVERIFY(OffBlend(poster.pixel(5, 470), Qt::white, Qt::white) < 12);
    QVERIFY(WeChatReads(PosterFile()).contains(kCode));
  }
};

int main(int argc, char** argv) {
  return test::ExecInTemporaryHome<ComposedPosterTest>(argc, argv, home);
}

#include "composed_poster_test.moc"
