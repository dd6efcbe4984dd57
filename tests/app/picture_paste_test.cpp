// SPDX-License-Identifier: MIT
// Pictures pasted into the window with Ctrl+V or Shift+Insert, as chat programs, screenshot
// tools and file managers leave them on the clipboard.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/window/main_window.h"
#include "app_test_support.h"
#include "tests/support/qr_pictures.h"

using namespace plakora;
using namespace plakora::test;

namespace {

// What the status line says once the window shows red.png, and after a good paste.
const QString kRedLoaded = QStringLiteral("已载入 red.png，图片中未识别到二维码");
// The status expected after picture data itself is pasted, as opposed to a copied file, whose own
// name appears in the status instead.
const QString kPasted = QStringLiteral("已载入 剪贴板中的图片，图片中未识别到二维码");

// True only when the file opened and every byte was written, so a short write fails the test at
// once rather than surfacing later as a load failure.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A window showing a red picture loaded through its dialog, active, the focus where it starts.
struct RedWindow {
  // Declaration order is initialization order: dir must exist before answers asks it for a path,
  // and answers before window receives a pointer to it. Destruction runs in reverse, so window
  // goes before the answers it points to.
  QTemporaryDir dir;
  QStringList answers{dir.filePath("red.png")};
  MainWindow window{std::make_unique<ScriptedFileChooser>(&answers)};
  // Writes red.png where the scripted dialog will point, then shows the window, clicks the load
  // button and checks that red is shown. The && chain stops at the first failing step. Afterwards
  // the focus rests on the load button.
  bool ready() {
    return WriteFile(answers.first(), SolidPictureBytes(Qt::red, "PNG")) &&
           ShowAndWaitForActivation(window) && ClickAndWait(window, window.loadPictureButton()) &&
           ShownColour(window) == "red";
  }
};

// QClipboard takes ownership of the mime data, so callers allocate it with new and never delete
// it.
void PutOnClipboard(QMimeData* mime) { QGuiApplication::clipboard()->setMimeData(mime); }

// What a desktop leaves on the clipboard when `copied` is copied: a blue picture, the file
// `blue` holding one (with or without its link or path as text), a folder, or a link alone.
QMimeData* CopiedFrom(const QString& copied, const QString& blue, const QString& folder) {
  // Each kind sets only its own formats; "text" sets none, leaving the caller to fill it. For
  // example, "file and link" gives the URL list {file of blue.png} plus that same file URL as
  // text, while "link" gives the text alone with no URL list.
  auto* mime = new QMimeData;
  if (copied == "picture") mime->setData("image/png", SolidPictureBytes(Qt::blue, "PNG"));
  if (copied.startsWith("file") || copied == "path") mime->setUrls({QUrl::fromLocalFile(blue)});
  if (copied == "file and link" || copied == "link") {
    mime->setText(QUrl::fromLocalFile(blue).toString());
  }
  // A native path with a trailing newline, as file managers copy it; "path" is not matched by the
  // link branch above, so nothing is overwritten.
  if (copied == "path") mime->setText(QDir::toNativeSeparators(blue) + "\n");
  if (copied == "folder") {
    mime->setUrls({QUrl::fromLocalFile(folder)});
    mime->setText(QUrl::fromLocalFile(folder).toString());
  }
  return mime;
}

}  // namespace

class PicturePasteTest : public QObject {
  Q_OBJECT
 private slots:
  // Sets the Fusion style before any test, so the widgets do not take their look from the
  // desktop's style.
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  void pastingTakesThePictureOnTheClipboard_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("status");
    const QKeySequence ctrlV(Qt::ControlModifier | Qt::Key_V);
    const QKeySequence shiftInsert(Qt::ShiftModifier | Qt::Key_Insert);
    QTest::newRow("png") << "image/png" << ctrlV << "blue" << kPasted;
    QTest::newRow("jpeg") << "image/jpeg" << ctrlV << "blue" << kPasted;
    QTest::newRow("bmp") << "image/bmp" << ctrlV << "blue" << kPasted;
    QTest::newRow("png, Shift+Insert") << "image/png" << shiftInsert << "blue" << kPasted;
    QTest::newRow("a copied file") << "file" << ctrlV << "blue"
                                   << "已载入 blue.png，图片中未识别到二维码";
    QTest::newRow("two copied files") << "two files" << ctrlV << "blue"
                                      << "已载入 blue.png，其余 1 项已忽略，图片中未识别到二维码";
    // The picture built for this row has 10,000 × 7,000 = 70,000,000 pixels, above the limit the
    // message names.
    QTest::newRow("too large") << "too large" << ctrlV << "red"
                               << "载入失败 -> 剪贴板中的图片，图片太大（最多 6710 万像素）";
    QTest::newRow("damaged") << "damaged" << ctrlV << "red"
                             << "载入失败 -> 剪贴板中的图片，图片已损坏";
    QTest::newRow("a copied folder") << "folder" << ctrlV << "red"
                                     << "载入失败 -> 剪贴板，其中没有图片";
    QTest::newRow("text") << "text" << ctrlV << "red"
                          << "载入失败 -> 剪贴板，其中没有图片";
  }
  // The focus must be on a widget that is not an edit box: as pastingInAnEditBoxPastesText shows,
  // in an edit box the keys paste text instead. The amount must keep its starting "10", since no
  // row may type into it.
  void pastingTakesThePictureOnTheClipboard() {
    QFETCH(QString, clipboard);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, shown);
    QFETCH(QString, status);
    RedWindow red;
    QVERIFY(red.ready());
    MainWindow& window = red.window;
    const QString blue = red.dir.filePath("blue.png");
    QVERIFY(WriteFile(blue, SolidPictureBytes(Qt::blue, "PNG")));
    QVERIFY(QDir(red.dir.path()).mkdir("folder"));

    auto* mime = new QMimeData;
    if (clipboard.startsWith("image/")) {
      // Each image MIME type is filled with bytes in the matching format, so the decoder is handed
      // what the type claims.
      const QByteArray format = clipboard == "image/png"    ? "PNG"
                                : clipboard == "image/jpeg" ? "JPG"
                                                            : "BMP";
      mime->setData(clipboard, SolidPictureBytes(Qt::blue, format.constData()));
    } else if (clipboard == "file") {
      mime->setUrls({QUrl::fromLocalFile(blue)});
    } else if (clipboard == "two files") {
      // The second file is red.png itself; only the first URL loads, and the status counts the
      // other as ignored.
      mime->setUrls({QUrl::fromLocalFile(blue), QUrl::fromLocalFile(red.answers.value(0))});
    } else if (clipboard == "folder") {
      mime->setUrls({QUrl::fromLocalFile(red.dir.filePath("folder"))});
    } else if (clipboard == "too large") {
      // 70 million pixels, one bit each in the file.
      QImage huge(10'000, 7'000, QImage::Format_Mono);
      // A uniform picture compresses to a small PNG, so the clipboard holds little while the
      // decoded size is what the limit judges.
      huge.fill(0);
      mime->setData("image/png", EncodedPicture(huge, "PNG"));
    } else if (clipboard == "damaged") {
      // The first 100 bytes keep a plausible PNG start but cut off the data, so the decoder
      // refuses it and the status reports a damaged picture.
      mime->setData("image/png", SolidPictureBytes(Qt::blue, "PNG").left(100));
    } else {
      // Text alone, a bare path with no URL list or picture data, so the paste finds no picture.
      mime->setText(red.dir.filePath("blue.png"));
    }
    PutOnClipboard(mime);

    QWidget* focus = QApplication::focusWidget();
    QCOMPARE(focus, window.loadPictureButton());  // clicked last
    QTest::keySequence(focus, keys);
    QVERIFY(WaitUntilIdle(window));
    QCOMPARE(ShownColour(window), shown);
    QCOMPARE(window.statusEdit()->text(), status);
    QCOMPARE(window.amountEdit()->text(), QString("10"));
  }

  // A pasted picture is searched for its codes as a loaded file is.
  void aPastedPictureIsSearchedForCodes() {
    RedWindow red;
    QVERIFY(red.ready());
    // A white 400 × 540 picture with one code drawn in the square from (100, 150) to (300, 350);
    // pictureQrCodes must return exactly its text.
    QImage picture(400, 540, QImage::Format_RGB32);
    picture.fill(Qt::white);
    DrawQrCode(picture, "wxp://pasted", QRectF(100, 150, 200, 200));
    auto* mime = new QMimeData;
    mime->setData("image/png", EncodedPicture(picture, "PNG"));
    PutOnClipboard(mime);
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
    QVERIFY(WaitUntilIdle(red.window));
    QCOMPARE(red.window.pictureQrCodes(), QStringList{"wxp://pasted"});
  }

  // The natural order: type the amount, click the poster, paste. The click shows nothing but
  // takes the keys from the amount box.
  void clickingThePosterThenPastingLoadsThePicture_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("status");
    QTest::newRow("picture") << "picture" << kPasted;
    QTest::newRow("copied file") << "file"
                                 << "已载入 blue.png，图片中未识别到二维码";
  }
  void clickingThePosterThenPastingLoadsThePicture() {
    QFETCH(QString, clipboard);
    QFETCH(QString, status);
    RedWindow red;
    QVERIFY(red.ready());
    MainWindow& window = red.window;
    const QString blue = red.dir.filePath("blue.png");
    QVERIFY(WriteFile(blue, SolidPictureBytes(Qt::blue, "PNG")));
    PutOnClipboard(CopiedFrom(clipboard, blue, red.dir.filePath("folder")));

    TypeAmount(window, "25");
    QCOMPARE(QApplication::focusWidget(), window.amountEdit());
    // The focus is put back in the amount box before each click, so each of the two points is
    // tested on its own for taking the keys away. The painted poster area, 384 × 520, must be
    // unchanged by the click.
    for (const QPoint at : {QPoint(300, 40), QPoint(200, 300)}) {  // the header, the picture
      window.amountEdit()->setFocus();
      const QImage before = Paint(&window).copy(0, 0, 384, 520);
      // childAt takes window coordinates, and mapFrom turns the point into the child's own, since
      // mouseClick expects coordinates local to its target.
      QTest::mouseClick(window.childAt(at), Qt::LeftButton, {},
                        window.childAt(at)->mapFrom(&window, at));
      QVERIFY(QApplication::focusWidget() != window.amountEdit());
      QCOMPARE(Paint(&window).copy(0, 0, 384, 520), before);
    }
    // Sent wherever the clicks left the focus, which is no longer the edit box, so the paste loads
    // the picture and the amount keeps "25".
    QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::ControlModifier | Qt::Key_V));
    QVERIFY(WaitUntilIdle(window));
    QCOMPARE(ShownColour(window), QString("blue"));
    QCOMPARE(window.statusEdit()->text(), status);
    QCOMPARE(window.amountEdit()->text(), QString("25"));
  }

  // Ctrl+V in the amount box, or its menu's 粘贴, with a picture and no text of its own: the
  // picture loads, and no file's link is typed into the amount; text of its own is typed.
  void pastingAPictureInTheAmountBoxLoadsIt_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("amount");
    const QString noPicture = "载入失败 -> 剪贴板，其中没有图片";
    // Every case runs twice, by keys and by the menu; addRow puts the suffix into the row name.
    for (const bool byMenu : {false, true}) {
      const char* how = byMenu ? ", by the menu" : "";
      QTest::addRow("picture%s", how) << "picture" << byMenu << "blue" << kPasted << "25";
      QTest::addRow("copied file, its link as text%s", how)
          << "file and link" << byMenu << "blue"
          << "已载入 blue.png，图片中未识别到二维码"
          << "25";
    }
    // The keys' way with text of its own is pastingInAnEditBoxPastesText.
    QTest::newRow("text of its own, by the menu")
        << "text" << true << "red" << kRedLoaded << "2599";
    QTest::newRow("copied file, its path as text") << "path" << false << "blue"
                                                   << "已载入 blue.png，图片中未识别到二维码"
                                                   << "25";
    // A folder, by URL and as link text, carries no picture; the amount must not receive the link.
    QTest::newRow("copied folder, its link as text")
        << "folder" << false << "red" << noPicture << "25";
    // A file URL given only as text, with no URL list, is not taken as a file, and the amount
    // stays as typed.
    QTest::newRow("a file's link alone") << "link" << false << "red" << noPicture << "25";
  }
  void pastingAPictureInTheAmountBoxLoadsIt() {
    QFETCH(QString, clipboard);
    QFETCH(bool, byMenu);
    QFETCH(QString, shown);
    QFETCH(QString, status);
    QFETCH(QString, amount);
    RedWindow red;
    QVERIFY(red.ready());
    MainWindow& window = red.window;
    const QString blue = red.dir.filePath("blue.png");
    QVERIFY(WriteFile(blue, SolidPictureBytes(Qt::blue, "PNG")));
    const QString folder = red.dir.filePath("folder");
    QVERIFY(QDir().mkpath(folder));
    QMimeData* mime = CopiedFrom(clipboard, blue, folder);
    // CopiedFrom leaves "text" empty, so text and picture data are both added here. The cursor is
    // at the end of the typed "25", so pasting "99" gives "2599" while the picture stays red.
    if (clipboard == "text") {
      mime->setText("99");
      mime->setData("image/png", SolidPictureBytes(Qt::blue, "PNG"));
    }
    PutOnClipboard(mime);
    TypeAmount(window, "25");
    QLineEdit* box = window.amountEdit();
    if (byMenu) {
      // A right click opens the box's own menu, whose 粘贴 is clicked.
      QTest::mouseClick(window.windowHandle(), Qt::RightButton, {},
                        box->mapTo(&window, box->rect().center()));
      QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
      QAction* paste = nullptr;
      // The menu entry's text may carry its shortcut after the name, hence the prefix match. tr
      // yields whatever translation is loaded.
      for (QAction* action : QApplication::activePopupWidget()->actions()) {
        if (action->text().startsWith(QLineEdit::tr("&Paste"))) paste = action;
      }
      // The entry must be enabled even for rows whose clipboard holds no text at all.
      QVERIFY(paste != nullptr && paste->isEnabled());
      paste->trigger();
    } else {
      QTest::keySequence(box, QKeySequence(Qt::ControlModifier | Qt::Key_V));
    }
    QVERIFY(WaitUntilIdle(window));
    QCOMPARE(ShownColour(window), shown);
    QCOMPARE(window.statusEdit()->text(), status);
    QCOMPARE(box->text(), amount);
  }

  // In an edit box the keys paste text, whatever else the clipboard holds.
  void pastingInAnEditBoxPastesText() {
    RedWindow red;
    QVERIFY(red.ready());
    auto* mime = new QMimeData;
    mime->setText("25");
    mime->setData("image/png", SolidPictureBytes(Qt::blue, "PNG"));
    PutOnClipboard(mime);
    QLineEdit* amount = red.window.amountEdit();
    amount->setFocus();
    // With everything selected, the pasted "25" replaces the box's text instead of being inserted
    // beside it.
    amount->selectAll();
    QTest::keySequence(amount, QKeySequence(Qt::ControlModifier | Qt::Key_V));
    QCOMPARE(amount->text(), QString("25"));
    // No load may start: busy is false, and both the picture and the status stay as red.png left
    // them.
    QVERIFY(!red.window.busy());
    QCOMPARE(ShownColour(red.window), QString("red"));
    QCOMPARE(red.window.statusEdit()->text(), kRedLoaded);
  }
};

// Expands to a main that creates the QApplication and runs every private slot. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(PicturePasteTest)
#include "picture_paste_test.moc"
