// SPDX-License-Identifier: MIT
// Editing the poster through the window: device, amount and base picture.
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include "app/controls/background_label.h"
#include "app/controls/picture_box.h"
#include "app/controls/transparent_label.h"
#include "app/window/main_window.h"
#include "app_test_support.h"
#include "tests/runtime/picture/picture_fixtures.h"
#include "tests/support/qr_pictures.h"

using namespace plakora;
using namespace plakora::test;

namespace {

// Picks list item `index` the way a user does: open the list, move to the item, confirm.
void PickDevice(MainWindow& window, int index) {
  QComboBox* combo = window.deviceCombo();
  combo->showPopup();
  QWidget* popup = QApplication::activePopupWidget();
  QVERIFY(popup != nullptr);
  QWidget* list = popup->focusWidget() ? popup->focusWidget() : popup;
  // Home moves the list to the first item whatever is selected now, so exactly `index` presses of
  // Down land on item `index`; keys go to the popup's focused child, the list itself, when it has
  // one.
  QTest::keyClick(list, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
}

QString SolidPicture(const QTemporaryDir& dir, const QString& name, QColor colour,
                     const char* format) {
  QImage image(120, 90, QImage::Format_RGB32);
  image.fill(colour);
  const QString path = dir.filePath(name);
  // The format is passed explicitly, so the encoding comes from `format` and not from the
  // extension in `name`; loadingAPictureShowsItStretched relies on this to write a PNG called
  // picture.txt or photo.jpg.
  image.save(path, format);
  return path;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // True only when the file opens and every byte is written; a short write counts as failure.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool WriteBytes(const QString& path, const ByteBuffer& bytes) {
  // Views the ByteBuffer's bytes as chars so the QByteArray overload does the writing.
  return WriteBytes(path, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<qsizetype>(bytes.size())));
}

quint32 Crc32(const char* data, int size) {
  quint32 crc = 0xFFFFFFFF;
  for (int i = 0; i < size; ++i) {
    crc ^= static_cast<quint8>(data[i]);
    // (0 - (crc & 1)) is all ones when the low bit is set and zero otherwise, so the reflected
    // polynomial is XORed in only when a one bit is shifted out, without a branch; this is the
    // CRC-32 that PNG chunks carry.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

void PutBigEndian(QByteArray& bytes, int at, quint32 value) {
  // Most significant byte first, as PNG stores integers: 20000 is 0x00004E20, so the four bytes
  // become 00 00 4E 20.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// A PNG of one pixel whose header claims the given size.
QByteArray PngHeaderOnly(quint32 width, quint32 height) {
  QImage one(1, 1, QImage::Format_RGB32);
  one.fill(Qt::white);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  one.save(&buffer, "PNG");
  // IHDR's type and data are bytes 12 to 28, width and height first; its CRC follows.
  PutBigEndian(png, 16, width);
  PutBigEndian(png, 20, height);
  // The CRC covers the chunk type and its 13 data bytes, 17 bytes from offset 12, and sits at 29
  // right after them; without rewriting it a decoder would reject the chunk before ever seeing the
  // claimed size.
  PutBigEndian(png, 29, Crc32(png.constData() + 12, 17));
  return png;
}

// Half of the file at `from`, written to `to`.
bool CutCopy(const QString& from, const QString& to) {
  QFile source(from);
  QFile target(to);
  if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = source.readAll();
  // An empty source fails; otherwise the first size / 2 bytes are kept, so a 101-byte file leaves
  // 50.
  return !bytes.isEmpty() && target.write(bytes.left(bytes.size() / 2)) == bytes.size() / 2;
}

// Answers from a script, and deletes the file named `vanishing` after choosing it, as another
// program might between the dialog closing and the file being read.
class VanishingFileChooser : public ScriptedFileChooser {
 public:
  VanishingFileChooser(QStringList* answers, QString vanishing)
      : ScriptedFileChooser(answers), vanishing_(std::move(vanishing)) {}
  QString chooseFileToOpen(QWidget* parent, const QString& previous) override {
    const QString path = ScriptedFileChooser::chooseFileToOpen(parent, previous);
    // Compares only the file name, and only after the scripted answer is taken; a cancel gives an
    // empty path whose name never matches, so nothing is removed.
    if (QFileInfo(path).fileName() == vanishing_) QFile::remove(path);
    return path;
  }

 private:
  QString vanishing_;
};

}  // namespace

class PosterEditingTest : public QObject {
  Q_OBJECT
 private slots:
  // One fixed style for every test, so the pixels checked at fixed coordinates below do not depend
  // on the platform's style.
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  // `index` counts from zero, while the label's digit and the device text count from one.
  void pickingADeviceSetsDigitAndText_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("digit");
    QTest::addColumn<QString>("deviceText");
    QTest::newRow("first") << 0 << "1"
                           << "1号设备";
    QTest::newRow("third") << 2 << "3"
                           << "3号设备";
    QTest::newRow("fifth") << 4 << "5"
                           << "5号设备";
  }
  void pickingADeviceSetsDigitAndText() {
    QFETCH(int, index);
    QFETCH(QString, digit);
    QFETCH(QString, deviceText);
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    PickDevice(window, index);
    // QTRY because the pick reaches the window only after the list has finished with the key
    // press.
    QTRY_COMPARE(window.deviceLabel()->caption(), digit);
    QTRY_COMPARE(window.currentDeviceText(), deviceText);
  }

  // The list reports a pick as a posted event, so the window takes it once the list is done
  // with the key press, not from inside it.
  void aPickIsTakenAfterTheListHasHandledIt() {
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    PickDevice(window, 3);
    // Checked straight after the Return key: the posted pick has not been handled yet, so the
    // label still shows the starting device.
    QCOMPARE(window.deviceLabel()->caption(), QString("1"));
    QTRY_COMPARE(window.deviceLabel()->caption(), QString("4"));
  }

  // The window starts on device 1; moving to 2 and back shows that picking the first item again
  // restores its text instead of leaving the previous one.
  void pickingDeviceOneAgainKeepsItsText() {
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    QCOMPARE(window.currentDeviceText(), QString("1号设备"));
    PickDevice(window, 1);
    QTRY_COMPARE(window.currentDeviceText(), QString("2号设备"));
    PickDevice(window, 0);
    QTRY_COMPARE(window.currentDeviceText(), QString("1号设备"));
    QCOMPARE(window.deviceLabel()->caption(), QString("1"));
  }

  // The device label is 48 × 52 at (24, 9); every digit is drawn whole, all at one size.
  void deviceDigitsLieWholeInsideTheLabel() {
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    // Right edge 71 and bottom 60; adjusted(1, 1, -1, -1) below narrows it to 25..70 by 10..59, so
    // ink touching the label's border fails.
    const QRect label(24, 9, 48, 52);
    // A pixel counts as digit ink when its red exceeds its blue by more than 40.
    const auto reddish = [](QRgb p) { return qRed(p) - qBlue(p) > 40; };
    QList<QRect> inks;
    for (int index = 0; index < 5; ++index) {
      PickDevice(window, index);
      QTRY_COMPARE(window.deviceLabel()->caption(), QString::number(index + 1));
      const QImage client = Paint(&window);
      QRect ink;
      for (int y = label.top(); y <= label.bottom(); ++y) {
        for (int x = label.left(); x <= label.right(); ++x) {
          // Uniting one-pixel rects builds the bounding box of all reddish pixels; it stays null
          // when none is found, and a null rect is not contained, so a digit with no ink fails
          // too.
          if (reddish(client.pixel(x, y))) ink |= QRect(x, y, 1, 1);
        }
      }
      QVERIFY2(label.adjusted(1, 1, -1, -1).contains(ink), qPrintable(QString::number(index + 1)));
      inks << ink;
    }
    // One size: the digits share their height and baseline.
    for (const QRect& ink : inks) {
      // Every digit is compared with digit 1: bottoms within one pixel, heights within two.
      QVERIFY(std::abs(ink.bottom() - inks[0].bottom()) <= 1);
      QVERIFY(std::abs(ink.height() - inks[0].height()) <= 2);
    }
  }

  // `shown` is the header caption after cleaning: outer ASCII and ideographic spaces are trimmed,
  // full-width digits, points and commas become ASCII, and a leading yen sign or a trailing 元 is
  // dropped, even with a space between, but 元 between digits stays.
  void amountIsCleanedAsPeopleTypeIt_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole number") << "25"
                                  << "25";
    QTest::newRow("decimal") << "12.50"
                             << "12.50";
    QTest::newRow("letters and inner space") << "a b"
                                             << "a b";
    QTest::newRow("file-name characters") << "a/b:c"
                                          << "a/b:c";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("outer spaces") << "  25 "
                                  << "25";
    QTest::newRow("ideographic spaces") << "　25　"
                                        << "25";
    QTest::newRow("full-width digits") << "１０"
                                       << "10";
    QTest::newRow("full-width point") << "１２．５"
                                      << "12.5";
    QTest::newRow("ideographic full stop") << "12。5"
                                           << "12.5";
    QTest::newRow("full-width comma") << "1，000"
                                      << "1,000";
    QTest::newRow("yen sign") << "¥10"
                              << "10";
    QTest::newRow("full-width yen sign and space") << "￥ 10"
                                                   << "10";
    QTest::newRow("trailing yuan") << "10元"
                                   << "10";
    QTest::newRow("yuan after a space") << "10 元"
                                        << "10";
    QTest::newRow("yuan alone") << "元"
                                << "";
    QTest::newRow("yuan inside stays") << "1元5"
                                       << "1元5";
  }
  void amountIsCleanedAsPeopleTypeIt() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    TypeAmount(window, typed);
    QCOMPARE(window.amountLabel()->caption(), shown);
    // Only the caption is cleaned; the edit box keeps exactly what was typed.
    QCOMPARE(window.amountEdit()->text(), typed);
  }

  void shorterAmountLeavesNoTrace() {
    MainWindow reference;
    QVERIFY(ShowAndWaitForExposure(reference));
    TypeAmount(reference, "1");

    MainWindow edited;
    QVERIFY(ShowAndWaitForExposure(edited));
    TypeAmount(edited, "8888");
    // The wider amount really changes the painting, so the later equality cannot pass just because
    // nothing was drawn.
    QVERIFY(Paint(&edited) != Paint(&reference));
    TypeAmount(edited, "1");
    const QRect header(0, 0, 384, 80);
    // After shrinking from 8888 back to 1, the 384 × 80 header must match a window that only ever
    // showed 1, so no pixels of the longer text may remain.
    QCOMPARE(Paint(&edited).copy(header), Paint(&reference).copy(header));
  }

  void ampersandUnderlinesTheNextCharacter() {
    MainWindow a;
    MainWindow b;
    for (MainWindow* w : {&a, &b}) {
      QVERIFY(ShowAndWaitForExposure(*w));
    }
    TypeAmount(a, "&&");
    TypeAmount(b, "&");
    // "&&" shows one ampersand; a lone "&" shows nothing.
    QVERIFY(CountPixels(Paint(&a), {178, 20, 40, 40}, IsDark) > 0);
    // Both windows look at the same 40 × 40 area: one dark mark for "&&", none at all for the lone
    // "&".
    QCOMPARE(CountPixels(Paint(&b), {178, 20, 40, 40}, IsDark), 0);
  }

  // Whatever the file's name says, its content decides how it is read.
  void loadingAPictureShowsItStretched_data() {
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("png") << QByteArray("PNG") << "picture.txt";
    QTest::newRow("jpeg") << QByteArray("JPG") << "picture.txt";
    QTest::newRow("bmp") << QByteArray("BMP") << "picture.txt";
    QTest::newRow("png named as a jpeg") << QByteArray("PNG") << "photo.jpg";
    QTest::newRow("jpeg named as a png") << QByteArray("JPG") << "photo.png";
  }
  void loadingAPictureShowsItStretched() {
    QFETCH(QByteArray, format);
    QFETCH(QString, fileName);
    QTemporaryDir dir;
    QStringList answers = {SolidPicture(dir, fileName, QColor(0, 0, 255), format.constData())};
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
    QVERIFY(ShowAndWaitForExposure(window));
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    const QImage client = Paint(&window);
    const QRgb below = client.pixel(200, 500);
    // A 120 × 90 picture reaching (200, 500) and below is stretched over the box rather than drawn
    // at its own size.
    QVERIFY(IsBlue(below));
    const QRgb rightEdge = client.pixel(383, 100);
    // Column 383 is the last of the 384-pixel client width; pure blue there means the picture
    // fills the box to its right edge.
    QVERIFY(qBlue(rightEdge) > 240 && qRed(rightEdge) < 15);
  }

  void anAnimatedPictureStartsPlaying() {
    QTemporaryDir dir;
    const QString path = dir.filePath("animation.gif");
    QVERIFY(WriteBytes(path, GifOfFrames(qRgb(255, 0, 0), qRgb(0, 0, 255), 1)));
    QStringList answers = {path};
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
    QVERIFY(ShowAndWaitForExposure(window));
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    // The red first frame gives way to the blue second one.
    QTRY_VERIFY(IsBlue(Paint(&window).pixel(200, 300)));
  }

  // A GIF of a payment code alone is placed so the header leaves the code clear; its later
  // frames are drawn in the same place, not stretched over the whole box.
  void anAnimatedCodeKeepsItsPlacement() {
    QImage code(100, 100, QImage::Format_RGB32);
    code.fill(Qt::white);
    DrawQrCode(code, QStringLiteral("wxp://f2f0animated"), QRectF(10, 10, 80, 80));
    // Frame one: black on white. Frame two: black on red.
    GifPicture white{
        .width = 100,
        .height = 100,
        .palette = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 0)}};
    for (int y = 0; y < 100; ++y) {
      // Dark pixels of the drawn code map to palette index 0, black, and all others to 1, white.
      for (int x = 0; x < 100; ++x) white.indices.push_back(qGray(code.pixel(x, y)) < 128 ? 0 : 1);
    }
    GifPicture red = white;
    // Only white becomes red, index 2; the black modules keep index 0, so both frames hold the
    // same code.
    for (std::uint8_t& index : red.indices) index = index == 1 ? 2 : index;

    QTemporaryDir dir;
    const QString path = dir.filePath("code.gif");
    QVERIFY(WriteBytes(path, GifOfPictures(white, red, 1)));
    QStringList answers = {path};
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
    QVERIFY(ShowAndWaitForExposure(window));
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    // The code is found in the loaded GIF, which is what makes the window place the picture
    // instead of stretching it.
    QCOMPARE(window.pictureQrCodes(), QStringList{"wxp://f2f0animated"});
    // The red frame shows: its light modules fill much of the box between header and caption,
    // while below the placed picture the colour measured on the first frame stays. Stretched,
    // the frame's red margin would reach the poster's bottom.
    const auto redFrameShown = [&] {
      const QImage poster = Paint(&window);
      // More than 5000 red pixels between y 80 and 389 prove the second frame is drawn; (200, 505)
      // staying non-red proves it was not stretched to the poster's bottom.
      return CountPixels(poster, QRect(0, 80, 384, 310), IsRed) > 5000 &&
             !IsRed(poster.pixel(200, 505));
    };
    QTRY_VERIFY(redFrameShown());
  }

  void failedLoadsKeepThePicture_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("status");
    QTest::newRow("cancel") << ""
                            << "已载入 blue.png，图片中未识别到二维码";
    QTest::newRow("text file") << "notes.txt"
                               << "载入失败 -> notes.txt，无法识别为图片";
    QTest::newRow("empty file") << "empty.png"
                                << "载入失败 -> empty.png，无法识别为图片";
    QTest::newRow("missing file") << "gone.png"
                                  << "载入失败 -> gone.png，文件不存在";
    QTest::newRow("directory") << "folder"
                               << "载入失败 -> folder，这是一个文件夹";
    QTest::newRow("truncated jpeg") << "cut.jpg"
                                    << "载入失败 -> cut.jpg，图片已损坏";
    QTest::newRow("truncated png") << "cut.png"
                                   << "载入失败 -> cut.png，图片已损坏";
    QTest::newRow("too large") << "huge.png"
                               << "载入失败 -> huge.png，图片太大（最多 6710 万像素）";
    QTest::newRow("format we do not read") << "photo.heic"
                                           << "载入失败 -> photo.heic，不支持的图片格式 HEIC";
    QTest::newRow("no read permission") << "locked.png"
                                        << "载入失败 -> locked.png，无法打开文件";
    QTest::newRow("vanishes after choosing") << "vanishing.png"
                                             << "载入失败 -> vanishing.png，文件不存在";
  }
  void failedLoadsKeepThePicture() {
    QFETCH(QString, choice);
    QFETCH(QString, status);
    QTemporaryDir dir;
    // Every fixture is made in every row, so the one named by `choice` exists whichever row runs.
    QFile text(dir.filePath("notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    text.close();
    QFile empty(dir.filePath("empty.png"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QVERIFY(CutCopy(SolidPicture(dir, "whole.jpg", Qt::green, "JPG"), dir.filePath("cut.jpg")));
    QVERIFY(CutCopy(SolidPicture(dir, "whole.png", Qt::green, "PNG"), dir.filePath("cut.png")));
    const QString locked = SolidPicture(dir, "locked.png", Qt::green, "PNG");
    // Only the owner's write bit is left, so a normal user cannot open the file for reading.
    QVERIFY(QFile::setPermissions(locked, QFile::WriteOwner));
    // If it still opens, the current user ignores permission bits, and this row is handed to a run
    // as nobody instead.
    if (choice == "locked.png" && QFile(locked).open(QIODevice::ReadOnly)) {
      // This user reads files whatever their permission bits (root): the row runs as nobody.
      const UnprivilegedRun run = RunCurrentRowAsNobody();
      // The run is skipped when it reports a reason in `skipped`, and fails with its output when
      // it did not pass.
      if (!run.skipped.isEmpty()) QSKIP(qPrintable("root reads any file, and " + run.skipped));
      QVERIFY2(run.passed, qPrintable(run.output));
      return;
    }
    SolidPicture(dir, "vanishing.png", Qt::green, "PNG");
    // 20000 × 20000 claims 400,000,000 pixels, well above the limit named in the expected status.
    QVERIFY(WriteBytes(dir.filePath("huge.png"), PngHeaderOnly(20000, 20000)));
    QVERIFY(WriteBytes(dir.filePath("photo.heic"), QByteArray("\0\0\0\x18"
                                                              "ftypheic\0\0\0\0mif1heic",
                                                              24)));

    // Three loads in order: blue as a known good state, then the row's choice, then red; an empty
    // choice makes the second answer an empty path, which the window handles as a cancel.
    QStringList answers = {SolidPicture(dir, "blue.png", QColor(0, 0, 255), "PNG"),
                           choice.isEmpty() ? QString() : dir.filePath(choice),
                           SolidPicture(dir, "red.png", QColor(255, 0, 0), "PNG")};
    // Only the file named vanishing.png is deleted, and only once it has been chosen, so its row
    // reaches the window as a path that no longer exists.
    MainWindow window(std::make_unique<VanishingFileChooser>(&answers, "vanishing.png"));
    QVERIFY(ShowAndWaitForExposure(window));
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    // Saved after the first load, so the failed load can be compared against the blue state.
    const QString statusBefore = window.statusEdit()->text();
    const QImage before = Paint(&window);
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    QCOMPARE(window.statusEdit()->text(), status);
    // The 384 × 440 area from y 80 holds the picture; it must be pixel for pixel the same as
    // before the failure.
    QCOMPARE(Paint(&window).copy(0, 80, 384, 440), before.copy(0, 80, 384, 440));
    QVERIFY(window.baseBox()->hasPicture());
    // The window still works: the next good picture is shown, and says so over the failure.
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    const QRgb below = Paint(&window).pixel(200, 500);
    QVERIFY(qRed(below) > 240 && qBlue(below) < 15);
    // The first status is checked only at the end so that a failure here does not hide whether the
    // window recovered.
    QCOMPARE(statusBefore, QString("已载入 blue.png，图片中未识别到二维码"));
    QCOMPARE(window.statusEdit()->text(), QString("已载入 red.png，图片中未识别到二维码"));
  }

  // Two loads: the first chooses p.png, the second is cancelled; the chooser records what it was
  // offered each time.
  void dialogOffersTheLastChosenFile() {
    QTemporaryDir dir;
    const QString picture = SolidPicture(dir, "p.png", Qt::red, "PNG");
    QStringList answers = {picture, QString()};
    auto chooser = std::make_unique<ScriptedFileChooser>(&answers);
    // The raw pointer is taken before ownership moves into the window and stays valid while the
    // window lives.
    ScriptedFileChooser* seen = chooser.get();
    MainWindow window(std::move(chooser));
    QVERIFY(ShowAndWaitForExposure(window));
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    // Nothing is offered the first time, and the previously chosen file is offered the second
    // time.
    QCOMPARE(seen->offered, QStringList({QString(), picture}));
  }
};

QTEST_MAIN(PosterEditingTest)
#include "poster_editing_test.moc"
