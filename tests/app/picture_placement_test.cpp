// SPDX-License-Identifier: MIT
// Posters of the pictures merchants really have, through the window's load and generate
// buttons: WeChat's own engine must read every poster's code, the caption must stand out from
// the picture, and pictures that always made good posters make the same bytes as ever.
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "app/window/main_window.h"
#include "app_test_support.h"
#include "tests/app/qr_engines.h"
#include "tests/support/file_contents.h"
#include "tests/support/qr_pictures.h"

using namespace plakora;
using namespace plakora::test;

namespace {

const QString kCode = QStringLiteral("wxp://f2f0k3Yx0lYgR1Cq9nJ2uXz7aQw");
const QString kDone = QStringLiteral("生成完毕 -> 1号设备10元");
const QRect kCaption(61, 390, 264, 32);

QTemporaryDir* home = nullptr;

QString PosterFile() { return home->filePath("Desktop/微信收款码海报文件夹/1号设备10元.jpg"); }

QImage Filled(QSize size, QColor colour) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(colour);
  return picture;
}

// A payment code saved on its own: the symbol and its white margin, nothing else.
QImage CodeAlone(int size) {
  QImage picture = Filled({size, size}, Qt::white);
  DrawQrCode(picture, kCode, QRectF(size * 0.1, size * 0.1, size * 0.8, size * 0.8));
  return picture;
}

// A 16:9 shop photo: a shelf of colours, the code on a card near its top right.
QImage WidePhoto() {
  QImage picture(1920, 1080, QImage::Format_RGB32);
  QPainter painter(&picture);
  for (int band = 0; band < 8; ++band) {
    painter.fillRect(QRect(0, band * 135, 1920, 135), QColor::fromHsv(band * 40, 90, 150));
  }
  painter.end();
  DrawQrCode(picture, kCode, {1450, 70, 300, 300});
  return picture;
}

// A phone's screenshot of the payment page: a status bar, then a white page with the code.
QImage PhoneScreenshot() {
  QImage picture = Filled({1080, 1920}, Qt::white);
  QPainter(&picture).fillRect(QRect(0, 0, 1080, 90), QColor(237, 237, 237));
  DrawQrCode(picture, kCode, {240, 700, 600, 600});
  return picture;
}

// A 9 : 20 screenshot of a payment page in WeChat's green, whose code, squashed by the
// stretch, WeChat's engine does not read.
QImage TallPhoneScreenshot() {
  return QImage(QStringLiteral(PLAKORA_TEST_FIXTURES "/tall_phone_screenshot.png"));
}

// A poster picture made for the window: WeChat's green, the code where the layout wants it.
QImage MadeForTheLayout() {
  QImage picture = GreenPicture({1242, 1678});
  DrawQrCode(picture, kCode, {421, 540, 400, 400});
  return picture;
}

// A phone-sized picture of one colour with the code in its middle, in the design's colours.
QImage Design(QColor ground, QColor modules) {
  QImage picture = Filled({1242, 1678}, ground);
  DrawQrCode(picture, kCode, {321, 539, 600, 600}, QrText::Utf8WithEci, modules, ground);
  return picture;
}

// A counter stand's picture with two codes side by side, Alipay's and WeChat Pay's.
QImage TwoInOneStand() {
  QImage picture = Filled({1242, 1678}, QColor(250, 250, 245));
  QPainter(&picture).fillRect(QRect(0, 0, 1242, 300), QColor(22, 119, 255));
  DrawQrCode(picture, QStringLiteral("https://qr.alipay.com/fkx17283ngcxtf2sbzjyae4"),
             {90, 640, 480, 480}, QrText::Utf8WithEci, QColor(22, 119, 255));
  DrawQrCode(picture, kCode, {672, 640, 480, 480});
  return picture;
}

// A large add-friend card with the pay code small under where the caption goes: the poster is
// fitted around the pay code alone.
QImage SmallPayCodeBesideAContactCard() {
  QImage picture = GreenPicture({1242, 1678});
  DrawQrCode(picture, QStringLiteral("https://u.wechat.com/EAbCdEfGhIjKlMnOpQrStUv"),
             {220, 300, 800, 800});
  DrawQrCode(picture, kCode, {900, 1350, 150, 150});
  return picture;
}

}  // namespace

class PicturePlacementTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  void everyPictureGivesAPosterThatPays_data() {
    QTest::addColumn<MakePicture>("picture");  // none: the built-in picture
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("halo");              // the caption needs one on this picture
    QTest::addColumn<QByteArray>("sameAsEver");  // the poster's SHA-256, where it worked before

    using Make = MakePicture;
    // Composed: the code alone in the built-in design's panel, the caption on its green.
    QTest::newRow("square code alone")
        << Make([] { return CodeAlone(400); }) << QByteArray("PNG") << false << QByteArray();
    QTest::newRow("small square code alone")
        << Make([] { return CodeAlone(150); }) << QByteArray("JPG") << false << QByteArray();
    QTest::newRow("wide photo, code near its top")
        << Make(WidePhoto) << QByteArray("JPG") << false << QByteArray();
    QTest::newRow("phone screenshot")
        << Make(PhoneScreenshot) << QByteArray("PNG") << false << QByteArray();
    QTest::newRow("tall phone screenshot")
        << Make(TallPhoneScreenshot) << QByteArray("PNG") << false << QByteArray();
    QTest::newRow("made for the layout")
        << Make(MadeForTheLayout) << QByteArray("PNG") << false
        << QByteArray("82b54d01788362717ddea0c5f68694bead3f62c8677d78fb39897e6a5b997306");
    QTest::newRow("two-in-one stand")
        << Make(TwoInOneStand) << QByteArray("JPG") << false << QByteArray();
    QTest::newRow("small pay code beside a large contact card")
        << Make(SmallPayCodeBesideAContactCard) << QByteArray("PNG") << false << QByteArray();
    // Designs WeChat reads: light on dark, festive gold on red, pale grey.
    QTest::newRow("inverted code") << Make([] { return Design(Qt::black, Qt::white); })
                                   << QByteArray("PNG") << false << QByteArray();
    QTest::newRow("gold on red") << Make([] {
      return Design(QColor(200, 16, 32), QColor(240, 190, 60));
    }) << QByteArray("JPG") << false
                                 << QByteArray();
    QTest::newRow("pale grey code") << Make([] { return Design(Qt::white, QColor(220, 220, 220)); })
                                    << QByteArray("PNG") << true << QByteArray();
    QTest::newRow("built-in picture")
        << Make() << QByteArray() << false
        << QByteArray("773c030293a19eef284b3d9e2b23ad4fe230f5081bdb6f9b409c8a857d939ae4");
  }

  void everyPictureGivesAPosterThatPays() {
    QFETCH(MakePicture, picture);
    QFETCH(QByteArray, format);
    QFETCH(bool, halo);
    QFETCH(QByteArray, sameAsEver);

    QTemporaryDir dir;
    QStringList answers;
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
    QVERIFY(ShowAndWaitForExposure(window));
    if (picture) {
      answers << dir.filePath("picture." + format.toLower());
      const QImage made = picture();
      QVERIFY(!made.isNull());
      QVERIFY(made.save(answers.first(), format.constData(), 95));
      QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    }
    QVERIFY(ClickAndWait(window, window.generateButton()));
    // Not even a warning: the code is there and large enough.
    const QString expectedStatus =
        picture ? kDone : kDone + QStringLiteral("，图片中未识别到二维码");
    QCOMPARE(window.statusEdit()->text(), expectedStatus);
    // The poster pays: WeChat's engine reads the code it must keep (the WeChat Pay code where
    // there is one), whatever else the picture holds.
    if (picture) {
      QCOMPARE(window.pictureQrCodes().size(), 1);
      QVERIFY(WeChatReads(PosterFile()).contains(window.pictureQrCodes().front()));
    }

    // The white letters on their halo: dark pixels in the caption's box where the picture
    // beneath has none.
    const QImage poster(PosterFile());
    const int dark = CountPixels(poster, kCaption, [](QRgb p) { return qGray(p) < 110; });
    const int white = CountPixels(poster, kCaption, IsNearWhite);
    QVERIFY(white > 100);
    if (halo) {
      QVERIFY2(dark > 300, qPrintable(QString::number(dark)));
    }

    if (!sameAsEver.isEmpty()) {
      QCOMPARE(QCryptographicHash::hash(ReadAll(PosterFile()), QCryptographicHash::Sha256).toHex(),
               sameAsEver);
    }
  }
};

int main(int argc, char** argv) {
  return test::ExecInTemporaryHome<PicturePlacementTest>(argc, argv, home);
}

#include "picture_placement_test.moc"
