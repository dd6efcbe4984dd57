// SPDX-License-Identifier: MIT
// Posters are written off the window's thread: the window answers meanwhile, the posters come
// out in the order clicked, and 预览 opens a poster once it is written.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "app/controls/transparent_label.h"
#include "app/window/main_window.h"
#include "app_test_support.h"
#include "held_writes.h"
#include "poster/output/poster_names.h"
#include "runtime/files/write_file_atomically.h"
#include "runtime/platform/desktop_folder.h"
#include "runtime/platform/shell_open.h"

using namespace plakora;
using namespace plakora::test;

namespace {

QTemporaryDir* home = nullptr;

// The desktop the window writes to: on Windows the shell's, whatever the home.
QString Folder() { return PosterFolderPath(GetDesktopFolder()); }
QString Poster(const QString& name) { return Folder() + "/" + name; }

const QStringList kPosters = {"1号设备10元.jpg", "1号设备25元.jpg", "1号设备1元.jpg",
                              "1号设备2元.jpg", "1号设备3元.jpg"};

class RecordingShell : public Shell {
 public:
  explicit RecordingShell(QStringList* opened) : opened_(opened) {}
  bool open(const QString& path) override {
    opened_->append(QFileInfo(path).fileName());
    return true;
  }

 private:
  QStringList* opened_;
};

// A window whose poster writes `held` holds back; it lets them go as the test ends, whatever
// happened, so that the window can close.
struct HeldWindow {
  explicit HeldWindow(QStringList* opened = nullptr)
      : window(std::make_unique<ScriptedFileChooser>(&answers),
               std::make_shared<DecodingLoadSteps>(),
               opened != nullptr ? std::unique_ptr<Shell>(std::make_unique<RecordingShell>(opened))
                                 : std::make_unique<DesktopShell>(),
               held->write()) {}
  ~HeldWindow() { held->release(); }

  std::shared_ptr<HeldWrites> held = std::make_shared<HeldWrites>();
  QStringList answers;
  MainWindow window;
};

}  // namespace

class PosterWritingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    for (const QString& poster : kPosters) QFile::remove(Poster(poster));
  }

  // While a poster's write is held back, off the window's thread, the window takes keys; the
  // status line tells of the poster once it is written.
  void theWindowAnswersWhileAPosterIsWritten() {
    HeldWindow held;
    MainWindow& window = held.window;
    QVERIFY(ShowAndWaitForExposure(window));
    const QString before = window.statusEdit()->text();
    QTest::mouseClick(window.generateButton(), Qt::LeftButton);
    QVERIFY(held.held->waitForArrivals(1));
    QCOMPARE(held.held->arrived(), QStringList{"1号设备10元.jpg"});
    QVERIFY2(!held.held->cameOnWindowThread(), "the poster was written on the window's thread");
    QVERIFY(window.busy());
    TypeAmount(window, "25");
    QCOMPARE(window.amountLabel()->caption(), QString("25"));
    QCOMPARE(window.statusEdit()->text(), before);
    QVERIFY(!QFile::exists(Poster("1号设备10元.jpg")));

    held.held->release();
    QVERIFY(WaitUntilIdle(window));
    QCOMPARE(window.statusEdit()->text(), QString("生成完毕 -> 1号设备10元，图片中未识别到二维码"));
    QVERIFY(QFile::exists(Poster("1号设备10元.jpg")));
    QVERIFY(!QFile::exists(Poster("1号设备25元.jpg")));
  }

  // Clicks while a write is held back are written after it, in the order clicked, each with
  // the amount of its click; the status line tells of the last.
  void postersComeOutInClickOrder() {
    HeldWindow held;
    MainWindow& window = held.window;
    QVERIFY(ShowAndWaitForExposure(window));
    const QStringList before = QDir(Folder()).entryList(QDir::Files);
    const QStringList amounts = {"1", "2", "3", "1"};
    for (const QString& amount : amounts) {
      TypeAmount(window, amount);
      QTest::mouseClick(window.generateButton(), Qt::LeftButton);
    }
    QVERIFY(held.held->waitForArrivals(1));
    held.held->release();
    QVERIFY(WaitUntilIdle(window));
    QCOMPARE(held.held->arrived(),
             (QStringList{"1号设备1元.jpg", "1号设备2元.jpg", "1号设备3元.jpg", "1号设备1元.jpg"}));
    QCOMPARE(window.statusEdit()->text(), QString("生成完毕 -> 1号设备1元，图片中未识别到二维码"));
    for (const QString& amount : amounts)
      QVERIFY(QFile::exists(Poster("1号设备" + amount + "元.jpg")));
    // No temporary file is left beside them.
    QCOMPARE(QDir(Folder()).entryList(QDir::Files).size(), before.size() + 3);
  }

  // 预览 during a write opens the poster once it is there, not the folder alone before it.
  void previewWaitsForThePosterBeingWritten() {
    QStringList opened;
    HeldWindow held(&opened);
    MainWindow& window = held.window;
    QVERIFY(ShowAndWaitForExposure(window));
    QTest::mouseClick(window.generateButton(), Qt::LeftButton);
    QVERIFY(held.held->waitForArrivals(1));
    QTest::mouseClick(window.previewButton(), Qt::LeftButton);
    QVERIFY(opened.isEmpty());
    held.held->release();
    QVERIFY(WaitUntilIdle(window));
    QCOMPARE(opened, (QStringList{"微信收款码海报文件夹", "1号设备10元.jpg"}));
  }
};

int main(int argc, char** argv) {
  return test::ExecInTemporaryHome<PosterWritingTest>(argc, argv, home);
}

#include "poster_writing_test.moc"
