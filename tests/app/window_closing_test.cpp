// SPDX-License-Identifier: MIT
// Closing the window keeps every poster ordered: those waiting for a picture and those queued
// for writing are written first, in click order, while the window says so and takes no new
// order; with nothing owed it closes at once, even during a load.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/window/main_window.h"
#include "app_test_support.h"
#include "gated_picture_load_steps.h"
#include "held_writes.h"
#include "poster/output/poster_names.h"
#include "runtime/files/write_file_atomically.h"
#include "runtime/platform/desktop_folder.h"

using namespace plakora;
using namespace plakora::test;

namespace {

QTemporaryDir* home = nullptr;

QString Folder() { return PosterFolderPath(GetDesktopFolder()); }
QString Poster(const QString& amount) { return Folder() + "/" + PosterFileName("1号设备", amount); }

QString SolidPng(const QTemporaryDir& dir, const QString& name) {
  QImage image(120, 90, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const QString path = dir.filePath(name);
  return image.save(path, "PNG") ? path : QString();
}

// A window whose loads `work` holds back and whose poster writes `writes` holds back.
struct HeldWindow {
  explicit HeldWindow(
      std::shared_ptr<PictureLoadSteps> work = std::make_shared<DecodingLoadSteps>(),
      PosterFileWrite write = {})
      : window(std::make_unique<ScriptedFileChooser>(&answers), std::move(work),
               std::make_unique<DesktopShell>(), write ? std::move(write) : writes->write()) {}
  ~HeldWindow() { writes->release(); }

  std::shared_ptr<HeldWrites> writes = std::make_shared<HeldWrites>();
  QStringList answers;
  MainWindow window;
};

void Order(MainWindow& window, const QString& amount) {
  TypeAmount(window, amount);
  QTest::mouseClick(window.generateButton(), Qt::LeftButton);
}

void PressEscape(MainWindow& window) {
  QTest::keyClick(window.amountEdit(), Qt::Key_Escape);
  // The close comes once the key's handling is over.
  QCoreApplication::processEvents();
}

}  // namespace

class WindowClosingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QDir(Folder()).removeRecursively(); }

  // Posters ordered while a large picture loads, then Escape: the window stays and says how many
  // it saves, ignores a second Escape and new orders, finishes the load for them, writes them
  // in click order, and closes.
  void ordersDuringASlowLoadAreWrittenBeforeTheWindowCloses() {
    QTemporaryDir dir;
    auto work = std::make_shared<GatedWork>();
    HeldWindow held(work);
    held.writes->release();
    MainWindow& window = held.window;
    held.answers << SolidPng(dir, "大图.png");
    QVERIFY(ShowAndWaitForActivation(window));
    QTest::mouseClick(window.loadPictureButton(), Qt::LeftButton);
    QTRY_COMPARE(work->started(), 1);
    for (const char* amount : {"11", "12", "13"}) Order(window, amount);

    PressEscape(window);
    QVERIFY(window.isVisible());
    QVERIFY(window.closing());
    QCOMPARE(window.statusEdit()->text(), QString("正在保存 3 张海报…"));
    QVERIFY(!window.generateButton()->isEnabled());
    PressEscape(window);
    QVERIFY(!window.close());  // the title bar's close too
    Order(window, "14");
    QTest::keyClick(window.deviceCombo(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(window.isVisible());
    QCOMPARE(window.statusEdit()->text(), QString("正在保存 3 张海报…"));

    work->release();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 60'000);
    QCOMPARE(held.writes->arrived(),
             (QStringList{"1号设备11元.jpg", "1号设备12元.jpg", "1号设备13元.jpg"}));
    for (const char* amount : {"11", "12", "13"}) QVERIFY(QFile::exists(Poster(amount)));
    QVERIFY(!QFile::exists(Poster("14")));
    QCOMPARE(QDir(Folder()).entryList(QDir::Files).size(), 3);  // no temporary file beside them
  }

  // Quick clicks queue writes behind the one under way; Escape writes them all, then closes.
  void quickClicksAreWrittenBeforeTheWindowCloses() {
    HeldWindow held;
    MainWindow& window = held.window;
    QVERIFY(ShowAndWaitForActivation(window));
    for (const char* amount : {"11", "12", "13"}) Order(window, amount);
    QTRY_COMPARE(held.writes->arrived().size(), 1);
    PressEscape(window);
    QVERIFY(window.isVisible());
    QCOMPARE(window.statusEdit()->text(), QString("正在保存 3 张海报…"));
    held.writes->release();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 60'000);
    QCOMPARE(held.writes->arrived(),
             (QStringList{"1号设备11元.jpg", "1号设备12元.jpg", "1号设备13元.jpg"}));
    for (const char* amount : {"11", "12", "13"}) QVERIFY(QFile::exists(Poster(amount)));
  }

  // Nothing owed: Escape closes at once, though a load is held; the load is abandoned.
  void closingDuringALoadWithNothingOrderedIsImmediate() {
    QTemporaryDir dir;
    auto work = std::make_shared<GatedWork>();
    const auto release = qScopeGuard([work] { work->release(); });
    HeldWindow held(work);
    MainWindow& window = held.window;
    held.answers << SolidPng(dir, "大图.png");
    QVERIFY(ShowAndWaitForActivation(window));
    QTest::mouseClick(window.loadPictureButton(), Qt::LeftButton);
    QTRY_COMPARE(work->started(), 1);
    PressEscape(window);
    QVERIFY(!window.isVisible());
    QVERIFY(window.busy());  // still loading: nobody waited for it
  }

  // A poster that cannot be written as the window closes keeps it open, with the failure in red;
  // the posters around it are written, and the next Escape closes.
  void aWriteFailingWhileClosingKeepsTheWindow() {
    auto writes = std::make_shared<HeldWrites>();
    HeldWindow held(std::make_shared<DecodingLoadSteps>(),
                    writes->write([](const QString& path, ByteView bytes) {
                      if (path.endsWith("12元.jpg")) return FileWriteResult{"磁盘已满"};
                      return WriteFileAtomically(path, bytes);
                    }));
    const auto release = qScopeGuard([writes] { writes->release(); });
    MainWindow& window = held.window;
    QVERIFY(ShowAndWaitForActivation(window));
    for (const char* amount : {"11", "12", "13"}) Order(window, amount);
    QTRY_COMPARE(writes->arrived().size(), 1);
    PressEscape(window);
    writes->release();
    QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 60'000);
    QCoreApplication::processEvents();
    QVERIFY(window.isVisible());
    QVERIFY(!window.closing());
    QCOMPARE(window.statusEdit()->text(), QString("生成失败 -> 1号设备12元，磁盘已满"));
    QCOMPARE(window.status().kind, StatusKind::Failure);
    QVERIFY(QFile::exists(Poster("11")) && QFile::exists(Poster("13")));
    QVERIFY(window.generateButton()->isEnabled());
    PressEscape(window);
    QVERIFY(!window.isVisible());
  }

  // A load that fails while the window closes drops the posters ordered on it: the window stays
  // and says so, rather than closing as if they were made.
  void aLoadFailingWhileClosingKeepsTheWindow() {
    QTemporaryDir dir;
    QFile notes(dir.filePath("notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("no picture") > 0);
    notes.close();
    auto work = std::make_shared<GatedWork>();
    const auto release = qScopeGuard([work] { work->release(); });
    HeldWindow held(work);
    held.writes->release();
    MainWindow& window = held.window;
    held.answers << notes.fileName();
    QVERIFY(ShowAndWaitForActivation(window));
    QTest::mouseClick(window.loadPictureButton(), Qt::LeftButton);
    QTRY_COMPARE(work->started(), 1);
    Order(window, "11");
    Order(window, "12");
    PressEscape(window);
    work->release();
    QTRY_VERIFY_WITH_TIMEOUT(!window.busy(), 60'000);
    QCoreApplication::processEvents();
    QVERIFY(window.isVisible());
    QCOMPARE(window.statusEdit()->text(),
             QString("载入失败 -> notes.txt，无法识别为图片，2 张海报未生成"));
    QCOMPARE(window.status().kind, StatusKind::Failure);
    PressEscape(window);
    QVERIFY(!window.isVisible());
  }
};

int main(int argc, char** argv) {
  return test::ExecInTemporaryHome<WindowClosingTest>(argc, argv, home);
}

#include "window_closing_test.moc"
