// SPDX-License-Identifier: MIT
// The poster session without a window: which picture an ordered poster is drawn on.
#include "poster/session/poster_session.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "tests/support/work_limit.h"

using namespace plakora;

namespace {

ByteBuffer PngOf(QColor colour) {
  QImage image(120, 90, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return {bytes.begin(), bytes.end()};
}

// Within what scaling a flat picture may change.
bool Near(QRgb pixel, QColor colour) {
  return std::abs(qRed(pixel) - colour.red()) < 15 &&
         std::abs(qGreen(pixel) - colour.green()) < 15 &&
         std::abs(qBlue(pixel) - colour.blue()) < 15;
}

// Runs the events until `done` holds, looking again at each of the session's signals; false
// when it does not hold within the limit.
bool WaitUntil(PosterSession& session, const std::function<bool()>& done) {
  if (done()) return true;
  QEventLoop loop;
  const auto check = [&] {
    if (done()) loop.quit();
  };
  QObject::connect(&session, &PosterSession::pictureLoaded, &loop, check);
  QObject::connect(&session, &PosterSession::picturePlaced, &loop, check);
  QObject::connect(&session, &PosterSession::posterReady, &loop, check);
  QTimer::singleShot(test::kWorkLimitMs, &loop, &QEventLoop::quit);
  loop.exec();
  return done();
}

}  // namespace

class PosterSessionTest : public QObject {
  Q_OBJECT

 private slots:
  // Ordered once a picture shows but before its codes are read, a poster is drawn on that
  // picture, whether the newer load begun meanwhile fails or succeeds; one ordered during that
  // load follows on its picture, or is dropped with it.
  void anOrderBeforeALoadKeepsThePictureShownThen_data() {
    QTest::addColumn<QString>("next");
    QTest::addColumn<QByteArray>("nextBytes");
    QTest::addColumn<QString>("nextFailure");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QList<QColor>>("pictures");
    const ByteBuffer red = PngOf(Qt::red);
    QTest::newRow("the newer load fails") << "notes.txt" << QByteArray("no") << "无法识别为图片"
                                          << QStringList{"25"} << QList<QColor>{Qt::blue};
    QTest::newRow("the newer load succeeds")
        << "red.png" << QByteArray(reinterpret_cast<const char*>(red.data()), qsizetype(red.size()))
        << "" << QStringList{"25", "30"} << QList<QColor>{Qt::blue, Qt::red};
  }
  void anOrderBeforeALoadKeepsThePictureShownThen() {
    QFETCH(QString, next);
    QFETCH(QByteArray, nextBytes);
    QFETCH(QString, nextFailure);
    QFETCH(QStringList, amounts);
    QFETCH(QList<QColor>, pictures);
    PosterSession session(std::make_shared<DecodingLoadSteps>());
    QVERIFY(session.showBuiltinPictures().isEmpty());
    QSignalSpy ready(&session, &PosterSession::posterReady);
    bool nextLoaded = false;
    connect(&session, &PosterSession::pictureLoaded, &session,
            [&](const PictureLoadResult& result) {
              if (result.fileName != "blue.png") {
                nextLoaded = true;
                return;
              }
              session.setTypedAmount("25");
              session.orderPoster();
              session.loadBytes(next, ByteBuffer(nextBytes.begin(), nextBytes.end()));
              session.setTypedAmount("30");
              session.orderPoster();
            });
    session.loadBytes("blue.png", PngOf(Qt::blue));
    QVERIFY(WaitUntil(session, [&] { return nextLoaded && !session.posterPending(); }));
    QCOMPARE(session.loadFailure(), nextFailure);
    QCOMPARE(ready.size(), amounts.size());
    for (qsizetype i = 0; i < ready.size(); ++i) {
      const auto made = ready.at(i).front().value<PosterToMake>();
      QCOMPARE(made.order.amount, amounts.at(i));
      QVERIFY(Near(made.model.backdrop->base.pixel(200, 500), pictures.at(i)));
    }
  }

  // Ordered during a load, a poster waits for that load's picture; a failed load drops it.
  void anOrderDuringALoadWaitsForItsPicture() {
    PosterSession session(std::make_shared<DecodingLoadSteps>());
    QVERIFY(session.showBuiltinPictures().isEmpty());
    QSignalSpy ready(&session, &PosterSession::posterReady);
    session.loadBytes("blue.png", PngOf(Qt::blue));
    session.orderPoster();
    QVERIFY(session.posterPending());
    QVERIFY(WaitUntil(session, [&] { return ready.size() == 1; }));
    QVERIFY(Near(ready.front().front().value<PosterToMake>().model.backdrop->base.pixel(200, 500),
                 Qt::blue));

    session.loadBytes("notes.txt", ByteBuffer{'n', 'o'});
    session.orderPoster();
    QVERIFY(WaitUntil(session, [&] { return !session.pictureLoading(); }));
    QVERIFY(!session.posterPending());
    QCOMPARE(ready.size(), 1);
  }
};

QTEST_MAIN(PosterSessionTest)
#include "poster_session_test.moc"
