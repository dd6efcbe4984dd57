// SPDX-License-Identifier: MIT
// The real open-file dialog behind "载入图片", in a temporary home. Offscreen it is Qt's own
// dialog of widgets, the one every platform without a native dialog shows.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/controls/picture_box.h"
#include "app/startup/qt_translations.h"
#include "app/window/main_window.h"
#include "app_test_support.h"

using namespace plakora;
using namespace plakora::test;

namespace {

// Set by ExecInTemporaryHome in main, so it points at the temporary home for every slot.
QTemporaryDir* home = nullptr;

QString Pictures() { return home->filePath("Pictures"); }
QString Desktop() { return home->filePath("Desktop"); }

// Clicks "载入图片" and hands the dialog, once it is shown and active, to `answer`, which must
// close it. A dialog that never becomes active is closed after a minute, failing the test
// rather than hanging it.
void LoadPicture(MainWindow& window, const std::function<void(QFileDialog&)>& answer) {
  // Set only by the watcher. If it is still false after the click, the dialog was closed by the
  // minute's timer, or never appeared, without being answered.
  bool answered = false;
  QTimer watcher;
  // The dialog is searched for on a 20 ms poll rather than after the click, because the timer
  // keeps firing while the click runs the dialog.
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // Waiting for an active dialog lets answers that send keys to no widget reach its focused
    // field. The flag keeps a later tick from answering the same dialog twice.
    if (answered || dialog == nullptr || !dialog->isActiveWindow()) return;
    answered = true;
    answer(*dialog);
  });
  // With the watcher as its context, this timer is dropped when LoadPicture returns and cannot
  // close a later dialog.
  QTimer::singleShot(60'000, &watcher, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  watcher.start(20);
  QTest::mouseClick(window.loadPictureButton(), Qt::LeftButton);
  QVERIFY(answered);
}

// Keys sent to no widget go to the active window's focus, here the dialog.
void Cancel(QFileDialog&) { QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape); }

}  // namespace

class FileDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // The Chinese button texts that speaksChinese checks depend on these translations.
    QVERIFY(InstallQtTranslations());
  }
  // The home outlives the slots, so each test starts with neither folder and makes only what it
  // needs.
  void init() {
    QDir(Pictures()).removeRecursively();
    QDir(Desktop()).removeRecursively();
  }

  void speaksChinese() {
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    QString open, cancel;
    LoadPicture(window, [&](QFileDialog& dialog) {
      const auto* buttons = dialog.findChild<QDialogButtonBox*>();
      if (buttons != nullptr) {
        for (QAbstractButton* button : buttons->buttons()) {
          (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole ? open : cancel) =
              button->text();
        }
      }
      Cancel(dialog);
    });
    QVERIFY2(open.contains("打开"), qPrintable(open));
    QCOMPARE(cancel, QString("取消"));
  }

  void firstOpensInThePicturesFolder_data() {
    QTest::addColumn<bool>("hasPictures");
    QTest::newRow("Pictures folder") << true;
    QTest::newRow("no Pictures folder: the desktop") << false;
  }
  void firstOpensInThePicturesFolder() {
    QFETCH(bool, hasPictures);
    // The desktop always exists as the fallback when Pictures is missing.
    QVERIFY(QDir().mkpath(Desktop()));
    if (hasPictures) QVERIFY(QDir().mkpath(Pictures()));
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    QString shown;
    LoadPicture(window, [&](QFileDialog& dialog) {
      shown = dialog.directory().absolutePath();
      Cancel(dialog);
    });
    QCOMPARE(shown, hasPictures ? Pictures() : Desktop());
    QVERIFY(window.isVisible());
  }

  void laterOpensOnTheLastFileChosen() {
    QVERIFY(QDir().mkpath(Pictures()));
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath("mine.png");
    QImage picture(60, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(chosen, "PNG"));
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    // The file name box has the focus, so the path is typed there.
    LoadPicture(window, [&](QFileDialog&) {
      // Typed into the file name box, which has the focus, and confirmed.
      QTest::keyClicks(static_cast<QWidget*>(nullptr), chosen);
      QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    });
    QVERIFY(WaitUntilIdle(window));
    // The picture is one flat colour, so any point of the window that shows it must be dark green.
    QCOMPARE(QColor(Paint(&window).pixel(200, 300)), QColor(Qt::darkGreen));
    QString shown;
    QStringList selected;
    LoadPicture(window, [&](QFileDialog& dialog) {
      shown = dialog.directory().absolutePath();
      selected = dialog.selectedFiles();
      Cancel(dialog);
    });
    // The second dialog opens on the folder of the file chosen before, not on Pictures, which
    // exists too, and has that file already selected.
    QCOMPARE(shown, QDir(elsewhere.path()).absolutePath());
    QCOMPARE(selected, QStringList{chosen});
  }
};

int main(int argc, char** argv) {
  return test::ExecInTemporaryHome<FileDialogTest>(argc, argv, home);
}

#include "file_dialog_test.moc"
