// SPDX-License-Identifier: MIT
// One drawing of the poster: what the window's controls show, what its capture gives and what
// the renderer draws from the window's poster model are the same pixels, and those are the
// pixels checked by eye when the reference hashes were taken.
#include "poster/drawing/poster_renderer.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QPainter>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

#include "app/window/main_window.h"
#include "app/window/widget_window_capture.h"
#include "app_test_support.h"
#include "poster/output/capture_poster_image.h"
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

// A picture light where the caption goes, so that the caption gets its halo; drawn `scale`
// times larger for print posters.
std::shared_ptr<const PosterBackdrop> HaloedBackdrop(int scale) {
  const auto light = [](int times) {
    QImage picture(QSize(390, 520) * times, QImage::Format_RGB32);
    picture.fill(QColor(240, 240, 236));
    picture.setDevicePixelRatio(times);
    return picture;
  };
  std::optional<PrintPictureScale> print;
  if (scale > 1) print = PrintPictureScale{static_cast<double>(scale), false};
  BuiltinBackdrop made = MakeBuiltinBackdrop(print, false);
  SetBasePicture(made.backdrop, light(1), scale > 1 ? light(scale) : QImage());
  return std::make_shared<const PosterBackdrop>(std::move(made.backdrop));
}

// The SHA-256 of an image's pixels, row by row, as hex.
QByteArray PixelHash(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (int y = 0; y < rgb.height(); ++y) {
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)),
                                qsizetype(rgb.width()) * 4));
  }
  return hash.result().toHex();
}

QImage PaintedPoster(const PosterModel& poster, int scale) {
  QImage painted(QSize(kPosterWidth, kPosterHeight) * scale, QImage::Format_RGB32);
  QPainter painter(&painted);
  painter.scale(scale, scale);
  PaintPoster(painter, poster);
  return painted;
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
    // Of the pixels on the offscreen platform on Debian 12, checked by eye: the renderer and the
    // controls share their drawing, so only a reference made apart from this run tells a fault
    // in it.
    QTest::addColumn<QByteArray>("reference");
    QTest::newRow("built-in")
        << "" << 0 << "10" << 1
        << QByteArray("d55cc7eeee25c84d2435a22fdce639d8b08491938e98b402763be5e5294947b4");
    QTest::newRow("built-in, amount spreads over the header")
        << "" << 4 << "12345" << 1
        << QByteArray("24fbc441d8d0c0ac3aadc3f0505de178b8edff13b1d7d8528e492ca25f2c0392");
    QTest::newRow("built-in, amount too long to fit")
        << "" << 2 << "壹仟贰佰叁拾肆元伍角" << 1
        << QByteArray("8fe2ef1e65714de2c3df342168cbbf14aa6dac89fef053a41b358494cb91ae1b");
    QTest::newRow("square code alone, composed")
        << "square" << 1 << "99" << 1
        << QByteArray("1568e091b5427f699e22dd4df9a99a8ab80a3d8cf0ceca4d4ef16cb30e51c1f4");
    QTest::newRow("phone screenshot, composed")
        << "screenshot" << 3 << "0.01" << 1
        << QByteArray("358355935dca30909ed57521dbd4e3c255bf37cd41a149028b972fc015c3e40f");
    QTest::newRow("built-in, larger")
        << "" << 0 << "1000" << 2
        << QByteArray("2b6d180ab270ae7a674f220755cc3ece7ce627700b51cffa3b202fe605897e25");
    QTest::newRow("square code alone, composed, larger")
        << "square" << 4 << "10" << 3
        << QByteArray("5128cee3a4084dba49de5c16c6d0e6d4931aa5d783d0c57839b284c05c3a0112");
  }
  void windowCaptureAndRendererDrawTheSamePixels() {
    QFETCH(QString, picture);
    QFETCH(int, device);
    QFETCH(QString, typed);
    QFETCH(int, scale);
    QFETCH(QByteArray, reference);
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
      QVERIFY(test::WaitUntilIdle(window));
      QCOMPARE(window.pictureQrCodes(), QStringList{"wxp://f2f0renderer"});
    }
    window.selectDevice(device);
    test::TypeAmount(window, typed);

    const PosterModel poster = window.currentPoster();
    QCOMPARE(poster.device, device + 1);
    const QImage rendered = RenderPoster(poster, scale);
    // Font engines differ between systems, and under Wine the texts are Windows' own.
    if (QGuiApplication::platformName() == "offscreen" && PixelHash(rendered) != reference) {
      const QString actual = QDir::current().filePath(
          QStringLiteral("renderer %1.actual.png").arg(QString::fromUtf8(QTest::currentDataTag())));
      rendered.save(actual);
      QFAIL(qPrintable("the poster differs from its reference; this build's is in " + actual));
    }
    QCOMPARE(ShownByTheControls(window, scale), rendered);
    if (scale == 1) {
      WidgetWindowCapture capture(&window, poster);
      QCOMPARE(FromBmp(CapturePosterImage(&capture, kPosterRegion)), rendered);
    }
  }

  // A thread's first haloed poster is its later ones, with nothing drawn beforehand: each of
  // the batch's threads starts with one, and so does the window's capture.
  void aThreadsFirstHaloedPosterIsLikeItsLater_data() {
    QTest::addColumn<int>("scale");
    QTest::newRow("screen") << 1;
    QTest::newRow("print") << 3;
  }
  void aThreadsFirstHaloedPosterIsLikeItsLater() {
    QFETCH(int, scale);
    const auto backdrop = HaloedBackdrop(scale);
    QVERIFY(backdrop->captionHalo);
    const PosterModel poster = MakePosterModel(backdrop, 2, "25");
    struct Drawn {
      QImage painted, rendered;
    };
    const auto drawInAFreshThread = [&](int times) {
      std::vector<Drawn> drawn(static_cast<std::size_t>(times));
      // A Qt thread, as the batch's pool uses: on Windows, text drawn in a thread Qt did not
      // start crashed.
      const std::unique_ptr<QThread> thread(QThread::create([&] {
        for (Drawn& each : drawn)
          each = {PaintedPoster(poster, scale), RenderPoster(poster, scale)};
      }));
      thread->start();
      thread->wait();
      return drawn;
    };
    const std::vector<Drawn> first = drawInAFreshThread(2);
    QCOMPARE(first[0].painted, first[1].painted);
    QCOMPARE(first[0].rendered, first[1].rendered);
    QCOMPARE(first[0].painted, first[0].rendered);
    // Another thread's first, once this one has drawn its own.
    QCOMPARE(drawInAFreshThread(1)[0].painted, first[0].painted);
  }

  // Print posters made by two threads at once are those made one by one: glyphs a font engine
  // kept from what its thread drew before must not change the amount of the next.
  void printPostersMadeAtOnceAreThoseMadeOneByOne() {
    const auto backdrop = HaloedBackdrop(4);
    const QImage background = RenderPosterBackground(*backdrop, 4);
    struct Order {
      int device;
      const char* amount;
    };
    std::vector<Order> orders;
    for (int device = 0; device < 5; ++device) {
      for (const char* amount : {"10", "99", "25", "88888", "199.99"})
        orders.push_back({device, amount});
    }
    const auto makeInThreads = [&](int count) {
      std::vector<QImage> made(orders.size());
      std::vector<std::unique_ptr<QThread>> threads;
      for (int t = 0; t < count; ++t) {
        threads.emplace_back(QThread::create([&, t] {
          for (std::size_t i = static_cast<std::size_t>(t); i < orders.size();
               i += static_cast<std::size_t>(count)) {
            made[i] = RenderPoster(MakePosterModel(backdrop, orders[i].device, orders[i].amount),
                                   background);
          }
        }));
      }
      for (const auto& thread : threads) thread->start();
      for (const auto& thread : threads) thread->wait();
      return made;
    };
    const std::vector<QImage> oneByOne = makeInThreads(1);
    for (int run = 0; run < 3; ++run) {
      const std::vector<QImage> atOnce = makeInThreads(2);
      for (std::size_t i = 0; i < orders.size(); ++i)
        QVERIFY2(atOnce[i] == oneByOne[i], orders[i].amount);
    }
  }
};

}  // namespace plakora

QTEST_MAIN(plakora::PosterRendererTest)
#include "poster_renderer_test.moc"
