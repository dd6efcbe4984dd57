// SPDX-License-Identifier: MIT
// The poster handed on: Ctrl+C copies it, pressing on it and dragging drags it out; each writes
// it as 生成图片 does first.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>

#include "app/controls/picture_box.h"
#include "app/handoff/poster_drag.h"
#include "app/handoff/poster_mime_data.h"
#include "app/window/main_window.h"
#include "app_test_support.h"
#include "held_writes.h"
#include "poster/output/poster_names.h"
#include "runtime/files/write_file_atomically.h"
#include "runtime/platform/desktop_folder.h"
#include "tests/support/qr_pictures.h"

using namespace plakora;
using namespace plakora::test;

namespace {

QTemporaryDir* home = nullptr;

const QString kDone = QStringLiteral("生成完毕 -> ");
const QString kCopied = QStringLiteral("已复制 -> ");
const QString kLongAmount = QStringLiteral("12345.67");

// Where the window writes posters: on Windows the shell's desktop, whatever the home.
QString Poster(const QString& amount) {
  return PosterFolderPath(GetDesktopFolder()) + "/" + PosterFileName("1号设备", amount);
}

// The largest difference of one colour channel between two images of the same size, and the
// mean of all differences; -1 when the sizes differ.
struct Difference {
  int largest = -1;
  double mean = -1;
};
Difference Compare(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return {};
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  Difference d{0, 0};
  double sum = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int column = 0; column < x.width(); ++column) {
      for (const int delta :
           {qRed(p[column]) - qRed(q[column]), qGreen(p[column]) - qGreen(q[column]),
            qBlue(p[column]) - qBlue(q[column])}) {
        d.largest = std::max(d.largest, std::abs(delta));
        sum += std::abs(delta);
      }
    }
  }
  d.mean = sum / (3.0 * x.width() * x.height());
  return d;
}

// Records the file of every poster drag, as its drag ends and Qt lets go of it.
class DragWatch : public QObject {
 public:
  explicit DragWatch(QStringList* files) : files_(files) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::DeferredDelete) {
      if (const auto* drag = qobject_cast<QDrag*>(watched); drag && drag->mimeData()) {
        for (const QUrl& url : drag->mimeData()->urls()) files_->append(url.fileName());
      }
    }
    return false;
  }

 private:
  QStringList* files_;
};

}  // namespace

class PosterHandOffTest : public QObject {
  Q_OBJECT

 private slots:
  void copyPutsTheWrittenPosterOnTheClipboard_data() {
    QTest::addColumn<MakePicture>("picture");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("built-in picture, Ctrl+C")
        << MakePicture() << QString("10") << QKeyCombination(Qt::ControlModifier, Qt::Key_C);
    // A crop of the code alone is placed with its aspect kept, not stretched.
    QTest::newRow("placed picture, Ctrl+Insert")
        << MakePicture([] { return SmallCrispCrop("wxp://f2f0handoffplaced", 6); }) << QString("25")
        << QKeyCombination(Qt::ControlModifier, Qt::Key_Insert);
    QTest::newRow("long amount, Ctrl+C")
        << MakePicture() << kLongAmount << QKeyCombination(Qt::ControlModifier, Qt::Key_C);
  }

  // The clipboard gets the poster as written, its pixels and its file; the status line says
  // what 生成图片 says of it, warnings included, as copied.
  void copyPutsTheWrittenPosterOnTheClipboard() {
    QFETCH(MakePicture, picture);
    QFETCH(QString, amount);
    QFETCH(QKeyCombination, key);

    QTemporaryDir dir;
    QStringList answers;
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
    QVERIFY(ShowAndWaitForActivation(window));
    if (picture) {
      answers << dir.filePath("picture.png");
      QVERIFY(picture().save(answers.first(), "PNG"));
      QVERIFY(ClickAndWait(window, window.loadPictureButton()));
      // Its codes are read and it is placed.
      QVERIFY(WaitUntilIdle(window));
    }
    TypeAmount(window, amount);
    QVERIFY(ClickAndWait(window, window.generateButton()));
    const QString generated = window.statusEdit()->text();
    QVERIFY2(generated.startsWith(kDone), qPrintable(generated));
    const StatusKind generatedKind = window.status().kind;
    QVERIFY(QFile::remove(Poster(amount)));
    QGuiApplication::clipboard()->clear();

    // Outside the edit boxes, from the device list.
    window.deviceCombo()->setFocus();
    QTRY_VERIFY(window.deviceCombo()->hasFocus());
    QTest::keyClick(window.deviceCombo(), key.key(), key.keyboardModifiers());
    QVERIFY(WaitUntilIdle(window));
    QCOMPARE(window.statusEdit()->text(), kCopied + generated.mid(kDone.size()));
    QCOMPARE(window.status().kind, generatedKind);

    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime != nullptr);
    QCOMPARE(mime->urls().size(), 1);
    QCOMPARE(QFileInfo(mime->urls().front().toLocalFile()), QFileInfo(Poster(amount)));
    const QImage copied = qvariant_cast<QImage>(mime->imageData());
    const QImage written(Poster(amount));
    QVERIFY(!written.isNull());
    // The file's pixels, decoders apart.
    const Difference fromFile = Compare(copied, written);
    QVERIFY2(fromFile.largest >= 0 && fromFile.largest <= 2,
             qPrintable(QString::number(fromFile.largest)));
    // And the poster the window shows, within what JPEG loses.
    const Difference fromWindow =
        Compare(copied, Paint(&window).copy(0, 0, written.width(), written.height()));
    QVERIFY2(fromWindow.mean >= 0 && fromWindow.mean < 2.0,
             qPrintable(QString::number(fromWindow.mean)));
    QFile::remove(Poster(amount));
  }

  // A poster that cannot be written is not copied: the clipboard keeps what it held, and the
  // status line says why, as 生成图片 does.
  void aPosterNotWrittenIsNotCopied() {
    MainWindow window;
    QVERIFY(ShowAndWaitForActivation(window));
    TypeAmount(window, "1/2");
    QVERIFY(ClickAndWait(window, window.generateButton()));
    const QString generated = window.statusEdit()->text();
    QVERIFY2(generated.startsWith("生成失败 -> "), qPrintable(generated));
    QGuiApplication::clipboard()->setText("kept");
    window.generateButton()->setFocus();
    QTest::keyClick(window.generateButton(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(WaitUntilIdle(window));
    QCOMPARE(window.statusEdit()->text(), generated);
    QCOMPARE(window.status().kind, StatusKind::Failure);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
  }

  // In an edit box Ctrl+C copies the selected text, and no poster is made.
  void ctrlCInTheAmountBoxCopiesText() {
    MainWindow window;
    QVERIFY(ShowAndWaitForActivation(window));
    TypeAmount(window, "37");
    QGuiApplication::clipboard()->clear();
    const QString before = window.statusEdit()->text();
    QTest::keyClick(window.amountEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window.amountEdit(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("37"));
    // A poster ordered would be under way at once.
    QVERIFY(!window.busy());
    QCOMPARE(window.statusEdit()->text(), before);
  }

  // Pressing on the poster and moving writes it, with the status a click gives; let go before
  // it is written, no drag follows.
  void draggingThePosterWritesIt() {
    auto held = std::make_shared<HeldWrites>();
    QStringList answers;
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers),
                      std::make_shared<DecodingLoadSteps>(), std::make_unique<DesktopShell>(),
                      held->write());
    const auto release = qScopeGuard([held] { held->release(); });
    QVERIFY(ShowAndWaitForActivation(window));
    QFile::remove(Poster("10"));
    QWidget* poster = window.baseBox();
    const QPoint from(190, 250);
    QTest::mousePress(poster, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(poster, from + QPoint(QApplication::startDragDistance() + 4, 0));
    QVERIFY(held->waitForArrivals(1));
    QTest::mouseRelease(poster, Qt::LeftButton, Qt::NoModifier,
                        from + QPoint(QApplication::startDragDistance() + 4, 0));
    held->release();
    QVERIFY(WaitUntilIdle(window));
    QCOMPARE(window.statusEdit()->text(), kDone + "1号设备10元，图片中未识别到二维码");
    QVERIFY(QFile::exists(Poster("10")));

    // A press without a move is a click: nothing more is written.
    QTest::mouseClick(poster, Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(held->arrived().size(), 1);
    QFile::remove(Poster("10"));
  }

  // A second drag begun before the first one's poster is written carries its own poster, not
  // the first: each press drags out only what it ordered.
  void aDragCarriesThePosterOfItsOwnPress() {
    // A real drag runs the system's own loop until the button is let go, which events sent by a
    // test never do; offscreen a drag ends at once, and the order of the presses is what counts.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
      QSKIP("a real drag waits for a real mouse button; checked on the offscreen platform");
    }
    auto held = std::make_shared<HeldWrites>();
    QStringList answers;
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers),
                      std::make_shared<DecodingLoadSteps>(), std::make_unique<DesktopShell>(),
                      held->write());
    const auto release = qScopeGuard([held] { held->release(); });
    QVERIFY(ShowAndWaitForActivation(window));
    // Every drag begun, by the file it carries, seen before the drag is let go.
    QStringList dragged;
    DragWatch watch(&dragged);
    qApp->installEventFilter(&watch);
    QWindow* handle = window.windowHandle();
    const QPoint from = window.baseBox()->mapTo(&window, QPoint(190, 250));
    const QPoint to = from + QPoint(QApplication::startDragDistance() + 4, 0);

    TypeAmount(window, "11");
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(handle, to);
    QTRY_COMPARE(held->arrived(), QStringList{"1号设备11元.jpg"});
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
    TypeAmount(window, "12");
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(handle, to);
    QVERIFY(window.busy());
    held->release();
    QTRY_VERIFY_WITH_TIMEOUT(!dragged.isEmpty(), 60'000);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(QTest::qWaitFor([&window] { return !window.busy(); }, 60'000));
    QCoreApplication::processEvents();
    QCOMPARE(dragged, QStringList{"1号设备12元.jpg"});
    QFile::remove(Poster("11"));
    QFile::remove(Poster("12"));
  }

  // The drag offers the file and the image as written; the window refuses it, but takes the
  // same data from elsewhere.
  void theDragOffersTheFileAndTheImage() {
    QTemporaryDir dir;
    PosterOutcome outcome;
    outcome.name = "1号设备10元";
    outcome.filePath = dir.filePath("1号设备10元.jpg");
    outcome.image = QImage(384, 520, QImage::Format_RGB32);
    outcome.image.fill(Qt::blue);
    QVERIFY(outcome.image.save(outcome.filePath, "JPG", 95));

    const std::unique_ptr<QMimeData> drag = PosterDragData(outcome);
    QCOMPARE(drag->urls(), QList<QUrl>{QUrl::fromLocalFile(outcome.filePath)});
    QCOMPARE(qvariant_cast<QImage>(drag->imageData()), outcome.image);
    QVERIFY(IsPosterDrag(*drag));
    const std::unique_ptr<QMimeData> copy = PosterMimeData(outcome);
    QVERIFY(!IsPosterDrag(*copy));

    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    for (const auto& [mime, taken] : {std::pair{drag.get(), false}, std::pair{copy.get(), true}}) {
      for (const QPoint at : {QPoint(190, 250), QPoint(200, 565)}) {  // the poster, the amount
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &move);
        QCOMPARE(move.isAccepted(), taken);
      }
    }
  }
};

int main(int argc, char** argv) { return ExecInTemporaryHome<PosterHandOffTest>(argc, argv, home); }

#include "poster_handoff_test.moc"
