// SPDX-License-Identifier: MIT
// One drawing of the poster: what the window's controls show, what its capture gives and what
// the renderer draws from the window's poster model are the same pixels.
#include "poster/drawing/poster_renderer.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include "app/poster/widget_window_capture.h"
#include "app/window/main_window.h"
#include "app_test_support.h"
#include "imaging/capture_poster_image.h"
#include "tests/support/qr_pictures.h"

namespace plakora {

using test::ShowAndWaitForExposure;

namespace {

QImage ShownByTheControls(MainWindow& window, int scale) {
  QImage shown(QSize(kPosterWidth, kPosterHeight) * scale, QImage::Format_RGB32);
  QPainter painter(&shown);
  painter.scale(scale, scale);
  window.render(&painter, QPoint(), QRegion(0, 0, kPosterWidth, kPosterHeight));
  return shown;
}

// The 32-bit bottom-up BMP file image of a capture, as an image.
QImage FromBmp(const ByteBuffer& bmp) {
  return QImage::fromData(bmp.data(), static_cast<int>(bmp.size()), "BMP")
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class PosterRendererTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  void windowCaptureAndRendererDrawTheSamePixels_data() {
    QTest::addColumn<QString>("picture");  // none: the built-in one
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("scale");
    QTest::newRow("built-in") << "" << 0 << "10" << 1;
    QTest::newRow("built-in, amount spreads over the header") << "" << 4 << "12345" << 1;
    QTest::newRow("built-in, amount too long to fit") << "" << 2 << "壹仟贰佰叁拾肆元伍角" << 1;
    QTest::newRow("square code alone, placed, caption with halo") << "square" << 1 << "99" << 1;
    QTest::newRow("phone screenshot, stretched") << "screenshot" << 3 << "0.01" << 1;
    QTest::newRow("built-in, larger") << "" << 0 << "1000" << 2;
    QTest::newRow("square code alone, larger") << "square" << 4 << "10" << 3;
  }
  void windowCaptureAndRendererDrawTheSamePixels() {
    QFETCH(QString, picture);
    QFETCH(int, device);
    QFETCH(QString, typed);
    QFETCH(int, scale);
    QTemporaryDir dir;
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    if (!picture.isEmpty()) {
      QImage made = picture == "square" ? QImage(400, 400, QImage::Format_RGB32)
                                        : test::GreenPicture(QSize(1080, 1920));
      if (picture == "square") made.fill(Qt::white);
      const QRectF symbol =
          picture == "square" ? QRectF(40, 40, 320, 320) : QRectF(290, 700, 500, 500);
      test::DrawQrCode(made, "wxp://f2f0renderer", symbol);
      const QString path = dir.filePath(picture + ".png");
      QVERIFY(made.save(path));
      window.loadPicture(path);
      QTRY_VERIFY_WITH_TIMEOUT(window.readyForPoster(), 30'000);
      QCOMPARE(window.pictureQrCodes(), QStringList{"wxp://f2f0renderer"});
    }
    window.selectDevice(device);
    test::TypeAmount(window, typed);

    const PosterModel poster = window.currentPoster();
    QCOMPARE(poster.device, device + 1);
    const QImage rendered = RenderPoster(poster, scale);
    QCOMPARE(ShownByTheControls(window, scale), rendered);
    if (scale == 1) {
      WidgetWindowCapture capture(&window, poster);
      QCOMPARE(FromBmp(CapturePosterImage(&capture, kPosterRegion)), rendered);
    }
  }
};

}  // namespace plakora

QTEST_MAIN(plakora::PosterRendererTest)
#include "poster_renderer_test.moc"
