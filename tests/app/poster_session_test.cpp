// SPDX-License-Identifier: MIT
// The poster session without a window: which picture an ordered poster is drawn on.
#include "poster/session/poster_session.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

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

bool IsBlue(QRgb p) { return qBlue(p) > 240 && qRed(p) < 15 && qGreen(p) < 15; }

}  // namespace

class PosterSessionTest : public QObject {
  Q_OBJECT

 private slots:
  // Ordered once a picture shows but before its codes are read, a poster is drawn on that
  // picture, although a newer load has begun meanwhile and fails.
  void anOrderBeforeALoadKeepsThePictureShownThen() {
    PosterSession session(std::make_shared<DecodingPictureWork>());
    QVERIFY(session.showBuiltinPictures().isEmpty());
    QSignalSpy ready(&session, &PosterSession::posterReady);
    connect(&session, &PosterSession::pictureLoaded, &session,
            [&session](const PictureLoadResult& result) {
              if (result.fileName != "blue.png") return;
              session.setTypedAmount("25");
              session.orderPoster();
              session.loadBytes("notes.txt", ByteBuffer{'n', 'o'});
            });
    session.loadBytes("blue.png", PngOf(Qt::blue));
    QVERIFY(QTest::qWaitFor([&] { return session.loadFailure() == "无法识别为图片"; }, 30'000));
    QTRY_COMPARE(ready.size(), 1);
    const auto made = ready.front().front().value<PosterToMake>();
    QCOMPARE(made.order.amount, QString("25"));
    QVERIFY(IsBlue(made.model.backdrop->base.pixel(200, 500)));
    QVERIFY(!session.posterPending());
  }

  // Ordered on one picture before its codes are read, a poster is drawn on it although a newer
  // picture has loaded meanwhile; the newer picture's posters follow, in order.
  void anOrderBeforeAGoodLoadKeepsThePictureShownThen() {
    PosterSession session(std::make_shared<DecodingPictureWork>());
    QVERIFY(session.showBuiltinPictures().isEmpty());
    QSignalSpy ready(&session, &PosterSession::posterReady);
    connect(&session, &PosterSession::pictureLoaded, &session,
            [&session](const PictureLoadResult& result) {
              if (result.fileName != "blue.png") return;
              session.setTypedAmount("25");
              session.orderPoster();
              session.loadBytes("red.png", PngOf(Qt::red));
              session.setTypedAmount("30");
              session.orderPoster();
            });
    session.loadBytes("blue.png", PngOf(Qt::blue));
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 2, 30'000);
    const auto first = ready.at(0).front().value<PosterToMake>();
    const auto second = ready.at(1).front().value<PosterToMake>();
    QCOMPARE(first.order.amount, QString("25"));
    QVERIFY(IsBlue(first.model.backdrop->base.pixel(200, 500)));
    QCOMPARE(second.order.amount, QString("30"));
    QCOMPARE(QColor(second.model.backdrop->base.pixel(200, 500)), QColor(Qt::red));
    QVERIFY(!session.posterPending());
  }

  // Ordered during a load, a poster waits for that load's picture; a failed load drops it.
  void anOrderDuringALoadWaitsForItsPicture() {
    PosterSession session(std::make_shared<DecodingPictureWork>());
    QVERIFY(session.showBuiltinPictures().isEmpty());
    QSignalSpy ready(&session, &PosterSession::posterReady);
    session.loadBytes("blue.png", PngOf(Qt::blue));
    session.orderPoster();
    QVERIFY(session.posterPending());
    QTRY_COMPARE(ready.size(), 1);
    QVERIFY(
        IsBlue(ready.front().front().value<PosterToMake>().model.backdrop->base.pixel(200, 500)));

    session.loadBytes("notes.txt", ByteBuffer{'n', 'o'});
    session.orderPoster();
    QVERIFY(QTest::qWaitFor([&] { return !session.pictureLoading(); }, 30'000));
    QVERIFY(!session.posterPending());
    QCOMPARE(ready.size(), 1);
  }
};

QTEST_MAIN(PosterSessionTest)
#include "poster_session_test.moc"
