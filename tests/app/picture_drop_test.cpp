// SPDX-License-Identifier: MIT
// Pictures handed to the window besides its open-file dialog: dropped on it, or named on the
// command line.
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include "app/controls/picture_box.h"
#include "app/window/argument_picture.h"
#include "app/window/main_window.h"
#include "app_test_support.h"

using namespace plakora;
using namespace plakora::test;

namespace {

// What the status line says once the window shows red.png, and after a good load.
const QString kRedLoaded = QStringLiteral("已载入 red.png，图片中未识别到二维码");
const QString kBlueLoaded = QStringLiteral("已载入 blue.png，图片中未识别到二维码");

// The pictures and other things a merchant hands over: blue pictures, a green one, a red one
// the window shows before, a text file and a folder.
struct Things {
  QTemporaryDir dir;
  Things() {
    Write("blue.png", SolidPictureBytes(Qt::blue, "PNG"));
    Write("收款码.jpg", SolidPictureBytes(Qt::blue, "JPG"));
    Write("green.png", SolidPictureBytes(Qt::green, "PNG"));
    Write("red.png", SolidPictureBytes(Qt::red, "PNG"));
    Write("notes.txt", "not a picture\n");
    QDir(dir.path()).mkdir("folder");
  }
  void Write(const QString& name, const QByteArray& bytes) const {
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  }
  QString path(const QString& name) const { return dir.filePath(name); }
};

// Drags `mime` over the window to `at` as the platform hands a drag to it, then drops it there
// even when the cursor refused it, to show that such a drop changes nothing either. Whether
// the cursor offered the drop.
bool DragAndDrop(MainWindow& window, QPoint at, const QMimeData& mime) {
  QWindow* handle = window.windowHandle();
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
  QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &enter);
  QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &move);
  QDropEvent drop(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &drop);
  return move.isAccepted();
}

QPoint CentreOf(MainWindow& window, QWidget* control) {
  return control->mapTo(&window, control->rect().center());
}

// A window showing red.png, loaded through its dialog; `answers` scripts the dialog after it.
struct RedWindow {
  QStringList answers;
  ScriptedFileChooser* chooser;
  MainWindow window;
  explicit RedWindow(const Things& things)
      : answers({things.path("red.png")}), window([this] {
          auto owned = std::make_unique<ScriptedFileChooser>(&answers);
          chooser = owned.get();
          return owned;
        }()) {}
  bool ready() {
    return ShowAndWaitForExposure(window) && ClickAndWait(window, window.loadPictureButton()) &&
           ShownColour(window) == "red";
  }
};

}  // namespace

class PictureDropTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  // Files are named in the temporary folder; names with a scheme are web links.
  void dropsLoadPicturesAndRefuseTheRest_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QByteArray>("dataFormat");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("status");
    const QString link = QStringLiteral("https://pay.invalid/code.png");
    const QByteArray none;
    QTest::newRow("one file") << "poster" << QStringList{"blue.png"} << none << "" << true << "blue"
                              << kBlueLoaded;
    // File managers offer the file's path as text too, which the box would take.
    QTest::newRow("one file on the amount box") << "amount" << QStringList{"blue.png"} << none
                                                << "blue.png" << true << "blue" << kBlueLoaded;
    QTest::newRow("on a button") << "button" << QStringList{"blue.png"} << none << "" << true
                                 << "blue" << kBlueLoaded;
    QTest::newRow("Chinese name") << "poster" << QStringList{"收款码.jpg"} << none << "" << true
                                  << "blue"
                                  << "已载入 收款码.jpg，图片中未识别到二维码";
    QTest::newRow("two files") << "poster" << QStringList{"blue.png", "green.png"} << none << ""
                               << true << "blue"
                               << "已载入 blue.png，其余 1 项已忽略，图片中未识别到二维码";
    QTest::newRow("a folder, then a file")
        << "poster" << QStringList{"folder", "blue.png"} << none << "" << true << "blue"
        << "已载入 blue.png，其余 1 项已忽略，图片中未识别到二维码";
    QTest::newRow("a file that is no picture")
        << "poster" << QStringList{"notes.txt"} << none << "" << true << "red"
        << "载入失败 -> notes.txt，无法识别为图片";
    QTest::newRow("a folder") << "poster" << QStringList{"folder"} << none << "" << false << "red"
                              << kRedLoaded;
    QTest::newRow("a folder on the amount box")
        << "amount" << QStringList{"folder"} << none << "" << false << "red" << kRedLoaded;
    QTest::newRow("a web link") << "poster" << QStringList{link} << none << link << false << "red"
                                << kRedLoaded;
    QTest::newRow("a web link on the amount box")
        << "amount" << QStringList{link} << none << link << false << "red" << kRedLoaded;
    QTest::newRow("plain text") << "poster" << QStringList{} << none << "blue.png" << false << "red"
                                << kRedLoaded;
    QTest::newRow("picture data") << "poster" << QStringList{} << QByteArray("image/png") << ""
                                  << true << "blue"
                                  << "已载入 拖入的图片，图片中未识别到二维码";
    QTest::newRow("picture data with its web link")
        << "poster" << QStringList{link} << QByteArray("image/jpeg") << "" << true << "blue"
        << "已载入 拖入的图片，图片中未识别到二维码";
    QTest::newRow("damaged picture data")
        << "poster" << QStringList{} << QByteArray("image/bmp") << "" << true << "red"
        << "载入失败 -> 拖入的图片，图片已损坏";
  }
  void dropsLoadPicturesAndRefuseTheRest() {
    QFETCH(QString, target);
    QFETCH(QStringList, urls);
    QFETCH(QByteArray, dataFormat);
    QFETCH(QString, text);
    QFETCH(bool, offered);
    QFETCH(QString, shown);
    QFETCH(QString, status);
    const Things things;
    RedWindow red(things);
    QVERIFY(red.ready());
    MainWindow& window = red.window;

    QMimeData mime;
    QList<QUrl> list;
    for (const QString& url : urls) {
      list << (url.contains(':') ? QUrl(url) : QUrl::fromLocalFile(things.path(url)));
    }
    if (!list.isEmpty()) mime.setUrls(list);
    if (!text.isEmpty()) mime.setText(text);
    if (!dataFormat.isEmpty()) {
      QByteArray data = SolidPictureBytes(Qt::blue, dataFormat == "image/jpeg" ? "JPG" : "PNG");
      // A BMP cut short: the decoder, not the drop, refuses it.
      if (dataFormat == "image/bmp") data = SolidPictureBytes(Qt::blue, "BMP").left(200);
      mime.setData(QString::fromLatin1(dataFormat), data);
    }
    const QPoint at = target == "amount"   ? CentreOf(window, window.amountEdit())
                      : target == "button" ? CentreOf(window, window.generateButton())
                                           : QPoint(200, 300);
    QCOMPARE(DragAndDrop(window, at, mime), offered);
    // The picture shown, and its codes read, as after the dialog.
    QVERIFY(WaitUntilIdle(window));
    QCOMPARE(ShownColour(window), shown);
    QCOMPARE(window.statusEdit()->text(), status);
    QCOMPARE(window.amountEdit()->text(), QString("10"));
  }

  // As after the dialog: it opens on the dropped file next.
  void theDialogOffersTheDroppedFileNext() {
    const Things things;
    RedWindow red(things);
    QVERIFY(red.ready());
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(things.path("收款码.jpg"))});
    QVERIFY(DragAndDrop(red.window, QPoint(200, 300), mime));
    QVERIFY(WaitUntilIdle(red.window));
    QVERIFY(ClickAndWait(red.window, red.window.loadPictureButton()));  // cancelled
    QCOMPARE(red.chooser->offered.last(), things.path("收款码.jpg"));
  }

  // Text dragged into the amount box is typed there; the poster's picture stays.
  void textDroppedOnTheAmountBoxIsTheBoxsOwn() {
    const Things things;
    RedWindow red(things);
    QVERIFY(red.ready());
    QMimeData mime;
    mime.setText("5");
    QVERIFY(DragAndDrop(red.window, CentreOf(red.window, red.window.amountEdit()), mime));
    QCOMPARE(red.window.amountEdit()->text().size(), 3);
    QVERIFY(red.window.amountEdit()->text().contains('5'));
    QCOMPARE(ShownColour(red.window), QString("red"));
  }

  // Paths are taken from the folder the program was started in unless absolute; "%dir" is
  // the temporary folder.
  void argumentsLoadTheFirstFile_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("startFolder");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("status");
    QTest::newRow("absolute") << QStringList{"%dir/blue.png"} << "%dir/folder"
                              << "blue" << kBlueLoaded;
    QTest::newRow("relative") << QStringList{"blue.png"} << "%dir"
                              << "blue" << kBlueLoaded;
    QTest::newRow("relative, Chinese name") << QStringList{"../收款码.jpg"} << "%dir/folder"
                                            << "blue"
                                            << "已载入 收款码.jpg，图片中未识别到二维码";
    QTest::newRow("further arguments")
        << QStringList{"blue.png", "green.png", "-style"} << "%dir"
        << "blue"
        << "已载入 blue.png，其余 2 个参数已忽略，图片中未识别到二维码";
    QTest::newRow("a folder, then a file")
        << QStringList{"folder", "", "blue.png"} << "%dir"
        << "blue"
        << "已载入 blue.png，其余 1 个参数已忽略，图片中未识别到二维码";
    QTest::newRow("a file that is no picture") << QStringList{"notes.txt"} << "%dir"
                                               << "red"
                                               << "载入失败 -> notes.txt，无法识别为图片";
    QTest::newRow("a missing file") << QStringList{"gone.png", "-style"} << "%dir"
                                    << "red"
                                    << "载入失败 -> gone.png，文件不存在";
    QTest::newRow("a folder") << QStringList{"folder"} << "%dir"
                              << "red"
                              << "载入失败 -> folder，这是一个文件夹";
    QTest::newRow("none") << QStringList{} << "%dir"
                          << "red" << kRedLoaded;
  }
  void argumentsLoadTheFirstFile() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, startFolder);
    QFETCH(QString, shown);
    QFETCH(QString, status);
    const Things things;
    arguments.replaceInStrings("%dir", things.dir.path());
    startFolder.replace("%dir", things.dir.path());
    RedWindow red(things);
    QVERIFY(red.ready());
    OpenArgumentPicture(red.window, ArgumentPaths(arguments, startFolder));
    QVERIFY(WaitUntilIdle(red.window));
    QCOMPARE(ShownColour(red.window), shown);
    QCOMPARE(red.window.statusEdit()->text(), status);
  }
};

QTEST_MAIN(PictureDropTest)
#include "picture_drop_test.moc"
