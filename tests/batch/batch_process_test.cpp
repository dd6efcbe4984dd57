// SPDX-License-Identifier: MIT
// plakora-batch as a merchant runs it, next to the window driven through its own controls:
// the same names and the same bytes, and refused command lines that write nothing.
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include "app/controls/picture_box.h"
#include "app/window/main_window.h"
#include "tests/app/app_test_support.h"
#include "tests/batch/batch_runner.h"
#include "tests/support/file_contents.h"
#include "tests/support/qr_pictures.h"

using namespace plakora;
using namespace plakora::test;

namespace {

// The window's temporary home, handed to ExecInTemporaryHome in main; WindowFolder dereferences
// it, so it must be set before any test that reads the window's output runs.
QTemporaryDir* home = nullptr;  // the window's
// The folder name that both the window and plakora-batch's default output use under Desktop. The
// defaults, print-folder and PDF tests build their expected relative paths from it.
const QString kFolderName = QStringLiteral("微信收款码海报文件夹");

// Where the window saves posters: the same folder name under the Desktop of the window's temporary
// home, not the home given to each batch run.
QString WindowFolder() { return home->filePath("Desktop/" + kFolderName); }

// A camera-like landscape: sky, hills, noise, not a flat colour anywhere.
QString JpegPhoto(const QString& dir) {
  // A 1600 × 1200 picture with no QR code in it. This is why the "JPEG photo" row expects the same
  // no-code warning as the built-in picture.
  QImage photo(1600, 1200, QImage::Format_RGB32);
  QPainter painter(&photo);
  QLinearGradient sky(0, 0, 0, 1200);
  sky.setColorAt(0, QColor(90, 150, 220));
  sky.setColorAt(0.6, QColor(220, 200, 170));
  sky.setColorAt(1, QColor(60, 110, 40));
  painter.fillRect(photo.rect(), sky);
  painter.setBrush(QColor(40, 90, 50));
  painter.drawEllipse(QRect(-300, 700, 1400, 900));
  painter.setBrush(QColor(200, 60, 40));
  painter.drawEllipse(QRect(1100, 150, 220, 220));
  painter.end();
  // A fixed seed of 15 makes the noise, and so the saved JPEG, the same on every run. The batch
  // and the window therefore load identical bytes.
  QRandomGenerator noise(15);
  for (int y = 0; y < photo.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < photo.width(); ++x) {
      // bounded(17) gives 0..16, so d runs from −8 to +8. The same offset goes to all three
      // channels of a pixel, which shifts its brightness only.
      const int d = static_cast<int>(noise.bounded(17)) - 8;
      const QRgb p = row[x];
      // Clamping keeps near-black or near-white pixels in 0..255. For example, a red of 250 with d
      // = +8 would otherwise give 258.
      row[x] = qRgb(std::clamp(qRed(p) + d, 0, 255), std::clamp(qGreen(p) + d, 0, 255),
                    std::clamp(qBlue(p) + d, 0, 255));
    }
  }
  const QString path = dir + "/photo.jpg";
  return photo.save(path, "JPG", 88) ? path : QString();
}

// A flat grey baseline JPEG of any size in a few bytes per 8 × 8 block: one-bit Huffman codes
// for "no change" and "end of block", so its scan is all zero bytes.
QByteArray FlatGreyJpeg(int width, int height) {
  // Builds a byte array from ints by truncating each to a char. Values above 127, such as 0xFF,
  // therefore land as the same raw byte.
  const auto bytes = [](std::initializer_list<int> values) {
    QByteArray made;
    for (const int value : values) made.append(static_cast<char>(value));
    return made;
  };
  // A JPEG segment's length field counts its body plus its own two bytes, written big-endian. A
  // body of 9 bytes therefore gets length 11, written as 0x00 0x0B.
  const auto segment = [&bytes](int marker, const QByteArray& body) {
    const auto length = static_cast<int>(body.size()) + 2;
    return bytes({0xFF, marker, length >> 8, length & 0xFF}) + body;
  };
  // Class, one code of one bit, its symbol 0: DC "no change" or AC "end of block".
  const auto oneCodeTable = [&bytes](int tableClass) {
    // Sixteen code-length counts follow the class byte: one code of length 1, then fifteen zeros,
    // then the one symbol, 0.
    return bytes({tableClass, 1}) + QByteArray(15, 0) + bytes({0});
  };
  // The image is split into 8 × 8 blocks, rounding up at the edges. For 33000 × 8200 that is 4125
  // × 1025 = 4,228,125 blocks. Using qint64 keeps the product from overflowing int for larger
  // sizes.
  const qint64 blocks = qint64{(width + 7) / 8} * ((height + 7) / 8);
  // Each block costs two one-bit codes, so the scan takes blocks × 2 bits, rounded up to whole
  // bytes. For 33000 × 8200: (8,456,250 + 7) / 8 = 1,057,032 zero bytes. Every code is a 0 bit, so
  // no 0xFF byte needs stuffing.
  return bytes({0xFF, 0xD8}) + segment(0xDB, bytes({0}) + QByteArray(64, 1)) +
         segment(0xC0,
                 bytes({8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 1, 1, 0x11, 0})) +
         segment(0xC4, oneCodeTable(0x00)) + segment(0xC4, oneCodeTable(0x10)) +
         segment(0xDA, bytes({1, 1, 0x00, 0, 63, 0})) + QByteArray((blocks * 2 + 7) / 8, 0) +
         bytes({0xFF, 0xD9});
}

}  // namespace

// Runs the plakora-batch program through RunBatch and inspects its exit code, stdout, stderr and
// files. In some tests it also drives a MainWindow with keys and clicks and compares the window's
// saved posters byte for byte with the batch's.
class BatchProcessTest : public QObject {
  Q_OBJECT
 private slots:
  // The Fusion style is set once, before any window is created, for every test in this class.
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  // Three amounts as a merchant types them: one to be cleaned, one given whole.
  void postersAreTheWindowsByteForByte_data() {
    // Rows with an empty picture pass no --picture to the batch and load nothing in the window, so
    // both fall back to the built-in picture.
    QTest::addColumn<QString>("picture");  // "": the built-in one
    // Exit 0 when every poster is made without a warning; exit 3 when posters are made but carry
    // the warning in the next column.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("warning");
    QTest::newRow("built-in picture") << "" << 3 << "图片中未识别到二维码";
    QTest::newRow("PNG with a QR code") << "qr" << 0 << "";
    QTest::newRow("JPEG photo") << "photo" << 3 << "图片中未识别到二维码";
  }
  void postersAreTheWindowsByteForByte() {
    QFETCH(QString, picture);
    QFETCH(int, exitCode);
    QFETCH(QString, warning);
    QTemporaryDir work;
    QString picturePath;
    if (picture == "qr") picturePath = QrPicture(work.path());
    if (picture == "photo") picturePath = JpegPhoto(work.path());
    // A named picture must have been written, or the comparison below would silently use the
    // built-in picture instead.
    QVERIFY(picture.isEmpty() || !picturePath.isEmpty());

    const QString out = work.filePath("海报");
    // "10,２５元" is a list, and its second amount has full-width digits and a unit. " 9.9" is a
    // single amount with a leading space. The file names below show them as 10, 25 and 9.9.
    QStringList arguments = {"--devices", "1-5",  "--amounts", "10,２５元",
                             "--amount",  " 9.9", "--out",     out};
    if (!picturePath.isEmpty()) arguments << "--picture" << picturePath;
    const BatchRun run = RunBatch(arguments, work.filePath("home"));
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.out + run.err));
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));  // no terminal: no progress lines
    // 15 is 5 devices times 3 amounts. The folder is printed in native separators, so the check
    // holds on Windows too.
    QVERIFY(run.out.startsWith("已生成 15 张海报，保存在 " + QDir::toNativeSeparators(out)));

    QStringList names;
    for (int device = 1; device <= 5; ++device) {
      for (const char* amount : {"10", "25", "9.9"}) {
        // Device-major order, the same order in which the window loop below generates them, so
        // names[made++] names the poster just made.
        names << QString("%1号设备%2元.jpg").arg(device).arg(QLatin1String(amount));
      }
    }
    QStringList sorted = names;
    sorted.sort();
    // FilesBelow is compared against a sorted list, so the order in which the batch wrote the
    // files does not matter.
    QCOMPARE(FilesBelow(out), sorted);
    for (const QString& name : names) {
      // With a warning, each poster's line is its name, a full-width colon, then the warning. With
      // no warning, no name may be followed by that colon at all.
      QCOMPARE(run.out.contains(name + "：" + warning), !warning.isEmpty());
    }
    QVERIFY(FilesBelow(work.filePath("home")).isEmpty());

    // The window, as a user works it: load the picture, pick each device, type each amount.
    QDir(WindowFolder()).removeRecursively();
    // The scripted chooser answers the load button with this path. When the path is empty the
    // button is never clicked, so the answer goes unused.
    QStringList answers = {picturePath};
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
    QVERIFY(ShowAndWaitForExposure(window));
    if (!picturePath.isEmpty()) {
      QVERIFY(ClickAndWait(window, window.loadPictureButton()));
      // Loading must succeed before generating; otherwise the window would use its built-in
      // picture and differ from the batch.
      QVERIFY(window.baseBox()->hasPicture());
    }
    QComboBox* devices = window.deviceCombo();
    qsizetype made = 0;
    for (int index = 0; index < 5; ++index) {
      devices->setFocus();
      // Each Down press moves one step from the current device. The first device is taken as the
      // combo box's starting pick, and QTRY_COMPARE confirms it.
      if (index > 0) QTest::keyClick(devices, Qt::Key_Down);
      QTRY_COMPARE(devices->currentIndex(), index);
      QTest::qWait(0);  // the window takes the pick as a posted event
      // The window is given the raw text the merchant typed, unlike the batch's parsed arguments.
      // It must clean them to the same 10, 25 and 9.9.
      for (const char* typed : {"10", "２５元", " 9.9"}) {
        TypeAmount(window, QString::fromUtf8(typed));
        QVERIFY(ClickAndWait(window, window.generateButton()));
        const QString name = names[made++];
        const QByteArray windowBytes = ReadAll(WindowFolder() + "/" + name);
        QVERIFY2(!windowBytes.isEmpty(), qPrintable(name));
        // The posters must be identical bytes, not just look alike, so the batch and the window
        // must encode the same pixels with the same settings.
        QVERIFY2(windowBytes == ReadAll(out + "/" + name), qPrintable(name + " differs"));
      }
    }
  }

  // A themed desktop gives the window another button face than plakora-batch, which has no
  // desktop: neither's posters follow it.
  void postersDoNotFollowTheDesktopTheme() {
    QTemporaryDir work;
    const QString out = work.filePath("out");
    // No --picture is given, so the built-in picture has no code and the exit is 3. The window
    // below loads no picture either.
    const BatchRun run =
        RunBatch({"--devices", "4", "--amounts", "30", "--out", out}, work.filePath("home"));
    QVERIFY2(run.exitCode == 3, qPrintable(run.out + run.err));

    // The original palette is kept so that later tests' windows are made with it again.
    const QPalette original = QApplication::palette();
    QPalette themed = original;
    for (const QPalette::ColorRole role : {QPalette::Button, QPalette::Window}) {
      // Button and Window both get the same dark grey, the roles a theme would change on the
      // window's controls.
      themed.setColor(role, QColor(60, 63, 65));
    }
    QApplication::setPalette(themed);
    QDir(WindowFolder()).removeRecursively();
    {
      // The block destroys the window before the palette is restored, so the poster is made
      // entirely under the themed palette.
      MainWindow window;
      QVERIFY(ShowAndWaitForExposure(window));
      QComboBox* devices = window.deviceCombo();
      devices->setFocus();
      // Three presses from the first device reach index 3, the fourth device, which matches the
      // batch's --devices 4 and the file name 4号设备30元.jpg.
      for (int down = 0; down < 3; ++down) QTest::keyClick(devices, Qt::Key_Down);
      QTRY_COMPARE(devices->currentIndex(), 3);
      QTest::qWait(0);  // the window takes the pick as a posted event
      TypeAmount(window, "30");
      QVERIFY(ClickAndWait(window, window.generateButton()));
    }
    QApplication::setPalette(original);
    const QByteArray windowBytes = ReadAll(WindowFolder() + "/4号设备30元.jpg");
    QVERIFY(!windowBytes.isEmpty());
    // A poster made under the dark palette must equal the batch's. Any themed colour reaching the
    // poster would break this.
    QVERIFY(windowBytes == ReadAll(out + "/4号设备30元.jpg"));
  }

  // The display's scale, as the desktop or QT_SCALE_FACTOR sets it, changes no poster: its
  // texts are hinted as at 100 %.
  void postersDoNotDependOnTheDisplayScale() {
    QTemporaryDir work;
    // The same QR picture serves every scale, so the exit is 0 and only the scale can make the
    // posters differ.
    const QString picture = QrPicture(work.path());
    QByteArray atOne;
    for (const char* scale : {"1", "1.25", "1.5", "1.75"}) {
      const QString out = work.filePath(QString::fromLatin1(scale));
      // The child process inherits this environment. Unsetting it right after the run keeps it
      // from reaching later runs and this test process.
      qputenv("QT_SCALE_FACTOR", scale);
      const BatchRun run =
          RunBatch({"--devices", "3", "--amounts", "1000", "--picture", picture, "--out", out},
                   work.filePath("home"));
      qunsetenv("QT_SCALE_FACTOR");
      QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
      const QByteArray poster = ReadAll(out + "/3号设备1000元.jpg");
      QVERIFY(!poster.isEmpty());
      // The first scale, 1, sets the reference that every other scale must match.
      if (atOne.isEmpty()) atOne = poster;
      QVERIFY2(poster == atOne, scale);
    }
  }

  // A poster that cannot be named is not made; the others are, and their warnings still show.
  void refusedAmountsFailTheirPostersOnly() {
    QTemporaryDir work;
    const BatchRun run =
        RunBatch({"--devices", "2,1", "--amounts", "10,1/2", "--out", work.path()}, work.path());
    // Exit 1 when some poster failed, even though the others were written.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(FilesBelow(work.path()), QStringList({"1号设备10元.jpg", "2号设备10元.jpg"}));
    QVERIFY(run.out.startsWith("已生成 2 张海报（共 4 张）"));
    // The warning about the built-in picture's missing code still shows for a poster that was
    // made.
    QVERIFY(run.out.contains("2号设备10元.jpg：图片中未识别到二维码"));
    // Failed posters are named without .jpg because no file exists for them. They are listed in
    // the order the devices were given, 2 before 1.
    QVERIFY(run.out.contains("2号设备1/2元：金额含有文件名不允许的字符 /"));
    QVERIFY(run.out.contains("1号设备1/2元：金额含有文件名不允许的字符 /"));
  }

  // As a Chinese input method types a list in 全部生成.bat's line of amounts.
  void fullWidthCommasPartAmounts() {
    QTemporaryDir work;
    const BatchRun run =
        RunBatch({"--devices", "1", "--amounts", "10，20、50", "--out", work.path()}, work.path());
    // Exit 3 rather than 0, because with no --picture the built-in picture has no code.
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(FilesBelow(work.path()),
             QStringList({"1号设备10元.jpg", "1号设备20元.jpg", "1号设备50元.jpg"}));
    QVERIFY2(run.out.startsWith("已生成 3 张海报"), qPrintable(run.out));
  }

  // A poster that asks for no payment is made with a warning: exit 3 though its code reads.
  void amountsNotAboveZeroAreWarnedOf() {
    QTemporaryDir work;
    const QString out = work.filePath("out");
    const BatchRun run = RunBatch({"--devices", "1", "--amounts", "10,0,-5", "--picture",
                                   QrPicture(work.path()), "--out", out},
                                  work.filePath("home"));
    // Exit 3 even though the QR code reads, because 0 and −5 each get a warning.
    QCOMPARE(run.exitCode, 3);
    // Posters for 0 and −5 are still written. The names are in sorted order, so "-5" comes before
    // "0".
    QCOMPARE(FilesBelow(out),
             QStringList({"1号设备-5元.jpg", "1号设备0元.jpg", "1号设备10元.jpg"}));
    // section("\n", 1) drops the first summary line. The warnings follow in the order the amounts
    // were given, and 10 has none.
    QCOMPARE(run.out.section("\n", 1), QString("带警告的海报：\n"
                                               "  1号设备0元.jpg：金额为零\n"
                                               "  1号设备-5元.jpg：金额为负数\n"));
  }

  // Every poster of a picture without a WeChat Pay code says what the picture holds instead.
  void codesOtherThanWeChatPayAreNamed_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("warning");
    QTest::newRow("WeChat Pay") << "wxp://f2f0plakora批量"
                                << "";
    QTest::newRow("Alipay") << "https://qr.alipay.com/fkx17283ngcxtf2sbzjyae4"
                            << "图片中是支付宝收款码，不是微信收款码";
    QTest::newRow("UnionPay") << "https://qr.95516.com/00010000/01234567890123456"
                              << "图片中是云闪付收款码，不是微信收款码";
    QTest::newRow("contact card") << "https://u.wechat.com/EAbCdEfGhIjKlMnOpQrStUv"
                                  << "图片中是加好友二维码，不是收款码";
    QTest::newRow("group card") << "https://weixin.qq.com/g/AbCdEfGhIjKlMnOp"
                                << "图片中是群二维码，不是收款码";
    // The UnionPay paying-code row expects a warning with exit 3, unlike the WeChat paying code in
    // the bad-argument rows, which is refused outright with exit 2.
    QTest::newRow("UnionPay paying code") << "6212345678901234567"
                                          << "图片中可能是付款码，请勿给他人看";
  }
  void codesOtherThanWeChatPayAreNamed() {
    QFETCH(QString, code);
    QFETCH(QString, warning);
    QTemporaryDir work;
    const QString out = work.filePath("out");
    const BatchRun run =
        RunBatch({"--devices", "1,2", "--picture", QrPicture(work.path(), code), "--out", out},
                 work.filePath("home"));
    QVERIFY2(run.exitCode == (warning.isEmpty() ? 0 : 3), qPrintable(run.out + run.err));
    QCOMPARE(FilesBelow(out), QStringList({"1号设备10元.jpg", "2号设备10元.jpg"}));
    for (const char* name : {"1号设备10元.jpg", "2号设备10元.jpg"}) {
      // Every poster of the picture carries the same warning, as the comment above the data says.
      QCOMPARE(run.out.contains(QString::fromUtf8(name) + "：" + warning), !warning.isEmpty());
    }
  }

  // With nothing written, the summary names no folder it was saved in: it says why.
  void noPosterWrittenSaysWhy_data() {
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("summary");
    // Both posters fail for the same reason, so the reason goes on the summary line itself. Two
    // devices times one amount gives a total of 2.
    QTest::newRow("one reason") << QStringList{"--amounts", "1/2"}
                                << "没有生成任何海报（共 2 张）：金额含有文件名不允许的字符 /\n";
    // Two different reasons are listed one per failed poster, device-major in the given order 2
    // then 1, for 2 × 2 = 4 posters.
    QTest::newRow("two reasons") << QStringList{"--amounts", "1/2,3:4"}
                                 << "没有生成任何海报（共 4 张）：\n"
                                    "  2号设备1/2元：金额含有文件名不允许的字符 /\n"
                                    "  2号设备3:4元：金额含有文件名不允许的字符 :\n"
                                    "  1号设备1/2元：金额含有文件名不允许的字符 /\n"
                                    "  1号设备3:4元：金额含有文件名不允许的字符 :\n";
  }
  void noPosterWrittenSaysWhy() {
    QFETCH(QStringList, amounts);
    QFETCH(QString, summary);
    QTemporaryDir work;
    const BatchRun run =
        RunBatch(QStringList{"--devices", "2,1", "--out", work.filePath("out")} + amounts,
                 work.filePath("home"));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, summary);
    // Checking the whole work folder shows that neither the home nor the --out folder was created.
    QVERIFY(FilesBelow(work.path()).isEmpty());
  }

  void defaultsAreEveryDeviceAtTenYuanOnTheDesktop() {
    QTemporaryDir batchHome;
    // With only --quiet, the batch makes all five devices at 10 yuan into the Desktop folder under
    // the home it was given. The built-in picture gives exit 3.
    const BatchRun run = RunBatch({"--quiet"}, batchHome.path());
    QCOMPARE(run.exitCode, 3);
    QStringList expected;
    for (int device = 1; device <= 5; ++device) {
      expected << QString("Desktop/%1/%2号设备10元.jpg").arg(kFolderName).arg(device);
    }
    QCOMPARE(FilesBelow(batchHome.path()), expected);
  }

  // Print posters have the screen posters' names, so they go to a folder of their own.
  void printPostersGoBesideTheScreenPosters() {
    QTemporaryDir batchHome;
    // With --scale 2, the poster goes into the 打印 subfolder beside where the screen posters would
    // go. It does not overwrite a screen poster of the same name.
    const BatchRun run = RunBatch({"--devices", "2", "--scale", "2"}, batchHome.path());
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(FilesBelow(batchHome.path()),
             QStringList({QString("Desktop/%1/打印/2号设备10元.jpg").arg(kFolderName)}));
    // The front entry is the only file. 768 × 1040 is twice the 384-pixel screen width used in the
    // resolution test.
    QCOMPARE(QImage(batchHome.filePath(FilesBelow(batchHome.path()).front())).size(),
             QSize(768, 1040));
  }

  // --pdf without a file, as 打印海报.bat gives it: the PDF goes beside the posters it holds.
  void aPdfWithoutANameGoesBesideThePosters_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder");
    QTest::newRow("print posters") << QStringList{"--scale", "2", "--pdf"} << kFolderName + "/打印";
    // --pdf followed by another option must not take "--scale" as its file name. The PDF still
    // lands in the print folder.
    QTest::newRow("before another option")
        << QStringList{"--pdf", "--scale", "2"} << kFolderName + "/打印";
    QTest::newRow("screen posters") << QStringList{"--pdf"} << kFolderName;
  }
  void aPdfWithoutANameGoesBesideThePosters() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    QTemporaryDir batchHome;
    const BatchRun run = RunBatch(QStringList{"--devices", "2"} + arguments, batchHome.path());
    QVERIFY2(run.exitCode == 3, qPrintable(run.out + run.err));
    // The PDF's default name is 打印海报.pdf, inside the folder of the posters it holds.
    const QString pdf = "Desktop/" + folder + "/打印海报.pdf";
    QCOMPARE(FilesBelow(batchHome.path()),
             QStringList({"Desktop/" + folder + "/2号设备10元.jpg", pdf}));
    // One device and one amount give one poster, so one page. The path is printed in native
    // separators.
    QVERIFY2(run.out.contains("已生成 PDF，共 1 页：" +
                              QDir::toNativeSeparators(batchHome.filePath(pdf))),
             qPrintable(run.out));
  }

  // The same orders give the same PDF, but for the date it was made: the order of its fonts
  // must not change from run to run.
  void theSameOrdersGiveTheSamePdf() {
    QTemporaryDir work;
    QString first;
    // Four runs with the same arguments; each must equal the first once its creation date is
    // removed.
    for (int run = 0; run < 4; ++run) {
      const QString pdf = work.filePath(QString("%1.pdf").arg(run));
      const BatchRun made = RunBatch({"--devices", "1,2", "--amounts", "10,88888", "--pdf", pdf,
                                      "--out", work.filePath("posters")},
                                     work.path());
      QVERIFY2(made.exitCode == 3, qPrintable(made.out + made.err));
      QFile file(pdf);
      QVERIFY(file.open(QIODevice::ReadOnly));
      // Reading as Latin-1 maps each byte to one character, so binary PDF content compares
      // exactly. Only the /CreationDate entry is removed.
      const QString undated = QString::fromLatin1(file.readAll())
                                  .remove(QRegularExpression("/CreationDate \\(D:[0-9Z+'-]*\\)"));
      if (run == 0) first = undated;
      QVERIFY2(undated == first, qPrintable(QString("run %1").arg(run)));
    }
  }

  // A print shop's program places a print poster at its printed width without asking: the
  // JFIF header says its dots per inch. Screen posters keep the header without a unit.
  void printPostersTellTheirResolution_data() {
    QTest::addColumn<QStringList>("print");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("dotsPerInch");  // 0: no unit, a 1:1 aspect ratio
    // Screen posters are 384 pixels wide. Density 0 means the header's unit byte is 0 and both
    // densities are 1.
    QTest::newRow("screen") << QStringList{} << 384 << 0;
    // The dots per inch follow from width and print width in millimetres: 768 × 25.4 / 90 = 216.7,
    // so 217. Likewise 1152 → 325.1 → 325 and 1536 → 433.5 → 433. For 120 mm: 1152 × 25.4 / 120 =
    // 243.8 → 244.
    QTest::newRow("scale 2, 9 cm") << QStringList{"--scale", "2"} << 768 << 217;
    QTest::newRow("scale 3, 9 cm") << QStringList{"--scale", "3"} << 1152 << 325;
    QTest::newRow("scale 4, 9 cm") << QStringList{"--scale", "4"} << 1536 << 433;
    QTest::newRow("scale 3, 12 cm")
        << QStringList{"--scale", "3", "--print-width", "120"} << 1152 << 244;
  }
  void printPostersTellTheirResolution() {
    QFETCH(QStringList, print);
    QFETCH(int, width);
    QFETCH(int, dotsPerInch);
    QTemporaryDir work;
    const QString out = work.filePath("out");
    const BatchRun run =
        RunBatch(QStringList{"--devices", "5", "--out", out} + print, work.filePath("home"));
    QVERIFY2(run.exitCode == 3, qPrintable(run.out + run.err));
    const QByteArray jpeg = ReadAll(out + "/5号设备10元.jpg");
    QCOMPARE(QImage::fromData(jpeg).width(), width);
    // SOI, then APP0: length, "JFIF\0", version, unit, horizontal and vertical density.
    QVERIFY(jpeg.startsWith(QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01", 12)));
    const auto byte = [&jpeg](int at) { return static_cast<unsigned char>(jpeg[at]); };
    // Bytes 14–15 are the horizontal density, big-endian. For example 0x00 0xD9 gives 217.
    const int density = byte(14) * 256 + byte(15);
    // Byte 13 is the unit: 1 for dots per inch on print posters, 0 for no unit on screen posters.
    QCOMPARE(byte(13), dotsPerInch > 0 ? 1 : 0);
    QCOMPARE(density, dotsPerInch > 0 ? dotsPerInch : 1);
    // Bytes 16–17, the vertical density, must equal the horizontal one, so pixels are square.
    QCOMPARE(byte(16) * 256 + byte(17), density);
  }

  // A picture that loads for the screen but is too large to be decoded at four times its
  // box's size fails its print posters with the reason; its screen's picture enlarged would
  // be no print poster.
  void aPrintPictureThatCannotBeMadeFailsThePrintPosters() {
    QTemporaryDir work;
    // At a quarter of its size, which covers 4 × 390 × 520, it needs more pixels than allowed;
    // for the screen an eighth does.
    const QString picture = work.filePath("wide.jpg");
    QFile file(picture);
    // 33000 × 8200 is about 270.6 million pixels. A quarter is 8250 × 2050, about 16.9 million; an
    // eighth is 4125 × 1025, about 4.2 million.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(FlatGreyJpeg(33000, 8200)) > 0);
    file.close();
    const QString out = work.filePath("out");
    const BatchRun screen =
        RunBatch({"--devices", "2", "--picture", picture, "--out", out}, work.filePath("home"));
    // The screen poster is still made with exit 3, as the built-in-code warning applies: the
    // picture has no QR code.
    QVERIFY2(screen.exitCode == 3, qPrintable(screen.out + screen.err));
    QCOMPARE(FilesBelow(out), QStringList{"2号设备10元.jpg"});

    const QString printOut = work.filePath("print");
    const BatchRun print =
        RunBatch({"--devices", "2", "--picture", picture, "--scale", "4", "--out", printOut},
                 work.filePath("home"));
    // Exit 1 with the reason as the summary, rather than an enlarged screen picture being used for
    // the print poster.
    QVERIFY2(print.exitCode == 1, qPrintable(print.out + print.err));
    QCOMPARE(print.out,
             "没有生成任何海报（共 1 张）：无法生成打印尺寸的图片（图片太大或内存不足）\n");
    QVERIFY(FilesBelow(printOut).isEmpty());
  }

  void badArgumentsAreNamedAndWriteNothing_data() {
    // {dir} is replaced with the prepared folder in both the arguments and the expected message.
    QTest::addColumn<QStringList>("arguments");  // {dir} is an empty folder of the test's
    QTest::addColumn<QString>("message");        // after "plakora-batch: "
    QTest::newRow("unknown option") << QStringList{"--colour", "red"} << "未知的选项 --colour";
    QTest::newRow("positional argument") << QStringList{"photo.jpg"} << "多余的参数“photo.jpg”";
    QTest::newRow("missing value") << QStringList{"--devices"} << "--devices 后面缺少值";
    // A value starting with -- is read as the next option, not as the value, so --out is reported
    // as missing its value.
    QTest::newRow("option instead of a value")
        << QStringList{"--out", "--quiet"} << "--out 后面缺少值";
    QTest::newRow("value for a switch") << QStringList{"--quiet=yes"} << "--quiet 不带值";
    QTest::newRow("option twice") << QStringList{"--out", "{dir}/a", "--out", "{dir}/b"}
                                  << "--out 只能给一次";
    QTest::newRow("device 0") << QStringList{"--devices", "0"}
                              << "--devices “0”：没有 0 号设备，设备编号是 1 到 5";
    QTest::newRow("device 6 in a range")
        << QStringList{"--devices", "1-6"} << "--devices “1-6”：没有 6 号设备";
    QTest::newRow("backward range")
        << QStringList{"--devices", "5-3"} << "--devices “5-3”：范围“5-3”从大到小，请写作 3-5";
    QTest::newRow("device name") << QStringList{"--devices", "一"}
                                 << "--devices “一”：“一”不是设备编号，也不是 1-3 这样的范围";
    QTest::newRow("no devices") << QStringList{"--devices", ""} << "--devices “”：没有设备编号";
    QTest::newRow("empty amount in a list")
        << QStringList{"--amounts", "10,,20"}
        << "--amounts “10,,20”：第 2 个金额是空的（空金额请用 --amount \"\"）";
    // An amount after a comma that starts with 0 is taken as a thousands group. The message offers
    // both --amount with the whole text and the list form without the comma.
    QTest::newRow("thousands separator in amounts")
        << QStringList{"--amounts", "1,000"}
        << "--amounts “1,000”：第 2 个金额“000”以 0 开头，逗号像是千位分隔符："
           "“1,000”是一个金额时请用 --amount \"1,000\"，或在 --amounts 中写作 1000";
    QTest::newRow("thousands separators in a list")
        << QStringList{"--amounts", "10,2,050,000"}
        << "--amounts “10,2,050,000”：第 3 个金额“050”以 0 开头，逗号像是千位分隔符："
           "“2,050,000”是一个金额时请用 --amount \"2,050,000\"，或在 --amounts 中写作 2050000";
    // Full-width commas are checked the same way, and the suggestion repeats the merchant's own
    // comma.
    QTest::newRow("thousands separator typed full-width")
        << QStringList{"--amounts", "10，1，000"}
        << "--amounts “10，1，000”：第 3 个金额“000”以 0 开头，逗号像是千位分隔符："
           "“1，000”是一个金额时请用 --amount \"1，000\"，或在 --amounts 中写作 1000";
    QTest::newRow("empty picture name")
        << QStringList{"--picture="}
        << "--picture 后面缺少文件名（用 .bat 文件时，请把带有收款二维码的图片拖到它的图标上）";
    QTest::newRow("missing picture")
        << QStringList{"--picture", "{dir}/无.jpg"} << "--picture “{dir}/无.jpg”：文件不存在";
    QTest::newRow("picture is a folder")
        << QStringList{"--picture", "{dir}"} << "--picture “{dir}”：这是一个文件夹";
    QTest::newRow("picture is text") << QStringList{"--picture", "{dir}/note.txt"}
                                     << "--picture “{dir}/note.txt”：无法识别为图片";
    QTest::newRow("damaged picture")
        << QStringList{"--picture", "{dir}/cut.png"} << "--picture “{dir}/cut.png”：图片已损坏";
    QTest::newRow("WeChat paying code")
        << QStringList{"--picture", "{dir}/付款码.png"}
        << "--picture “{dir}/付款码.png”：这是顾客付钱用的付款码，不是收款码，请勿给他人看";
    QTest::newRow("out is a file") << QStringList{"--out", "{dir}/note.txt"}
                                   << "--out “{dir}/note.txt”：这是一个文件，不是文件夹";
    // The folder cannot be created because note.txt is a file.
    QTest::newRow("out below a file") << QStringList{"--out", "{dir}/note.txt/海报"}
                                      << "--out “{dir}/note.txt/海报”：无法创建文件夹";
    QTest::newRow("scale 0") << QStringList{"--scale", "0"}
                             << "--scale “0”：放大倍数是 1 到 4 的整数";
    QTest::newRow("scale 5") << QStringList{"--scale=5"} << "--scale “5”：放大倍数是 1 到 4 的整数";
    QTest::newRow("scale in words")
        << QStringList{"--scale", "abc"} << "--scale “abc”：放大倍数是 1 到 4 的整数";
    QTest::newRow("fractional scale")
        << QStringList{"--scale", "2.5"} << "--scale “2.5”：放大倍数是 1 到 4 的整数";
    QTest::newRow("print width 0") << QStringList{"--pdf", "{dir}/a.pdf", "--print-width", "0"}
                                   << "--print-width “0”：印刷宽度是 20 到 1000 毫米之间的数";
    QTest::newRow("absurd print width")
        << QStringList{"--scale", "2", "--print-width", "1e9"}
        << "--print-width “1e9”：印刷宽度是 20 到 1000 毫米之间的数";
    QTest::newRow("print width in words")
        << QStringList{"--pdf", "{dir}/a.pdf", "--print-width", "宽"}
        << "--print-width “宽”：印刷宽度是 20 到 1000 毫米之间的数";
    QTest::newRow("print width for screen posters")
        << QStringList{"--print-width", "120"} << "--print-width 只用于 --pdf 或 --scale 2 以上";
    QTest::newRow("poster wider than A4")
        << QStringList{"--pdf", "{dir}/a.pdf", "--page", "a4", "--print-width", "250"}
        << "--print-width “250”：海报在 A4 纸上放不下（最宽 210 毫米）";
    QTest::newRow("other paper") << QStringList{"--pdf", "{dir}/a.pdf", "--page", "a3"}
                                 << "--page “a3”：纸张只能是 a4、a5、letter 或 poster";
    QTest::newRow("poster wider than A5")
        << QStringList{"--pdf", "{dir}/a.pdf", "--page", "a5", "--size", "a4"}
        << "--size “a4”：海报在 A5 纸上放不下（最宽 148 毫米）";
    // Home printers leave 6 mm; gutters hold the crop marks: A6 is too wide for four to A4.
    QTest::newRow("four A6 to A4")
        << QStringList{"--pdf", "{dir}/a.pdf", "--page", "a4", "--per-page", "4", "--size", "a6"}
        << "--size “a6”：A4 纸每页 4 张时每张最宽 94.5 毫米，放不下 105 毫米宽的海报";
    QTest::newRow("bleed takes room")
        << QStringList{"--pdf",   "{dir}/a.pdf", "--page",        "a4", "--per-page", "4",
                       "--bleed", "3",           "--print-width", "90"}
        << "--print-width “90”：A4 纸每页 4 张、出血 3 毫米时每张最宽 88.5 毫米，"
           "放不下 90 毫米宽的海报";
    QTest::newRow("too many to a sheet")
        << QStringList{"--pdf", "{dir}/a.pdf", "--page", "a5", "--per-page", "40"}
        << "--per-page “40”：A5 纸上放不下 40 张海报（每张至少 20 毫米宽）";
    QTest::newRow("several to a page of their own")
        << QStringList{"--pdf", "{dir}/a.pdf", "--per-page", "4"}
        << "--per-page 要和 --page a4、a5 或 letter 一起用";
    QTest::newRow("per page without a PDF")
        << QStringList{"--scale", "3", "--per-page", "4"} << "--per-page 只用于 --pdf";
    QTest::newRow("bleed without a PDF")
        << QStringList{"--scale", "3", "--bleed", "3"} << "--bleed 只用于 --pdf";
    QTest::newRow("per page 0") << QStringList{"--pdf", "{dir}/a.pdf", "--per-page", "0"}
                                << "--per-page “0”：每页张数是 1 到 100 的整数";
    QTest::newRow("bleed 6") << QStringList{"--pdf", "{dir}/a.pdf", "--bleed", "6"}
                             << "--bleed “6”：出血是 0 到 5 毫米之间的数";
    QTest::newRow("negative bleed") << QStringList{"--pdf", "{dir}/a.pdf", "--bleed=-1"}
                                    << "--bleed “-1”：出血是 0 到 5 毫米之间的数";
    QTest::newRow("unknown size") << QStringList{"--pdf", "{dir}/a.pdf", "--size", "b5"}
                                  << "--size “b5”：尺寸写作 a6、a5、a4、10x15cm 或 <宽>x<高>mm";
    QTest::newRow("size too small")
        << QStringList{"--pdf", "{dir}/a.pdf", "--size", "15x20mm"}
        << "--size “15x20mm”：海报在这个尺寸中宽 14.8 毫米，印刷宽度应在 20 到 1000 毫米之间";
    QTest::newRow("size and print width")
        << QStringList{"--pdf", "{dir}/a.pdf", "--size", "a6", "--print-width", "90"}
        << "--size 和 --print-width 只能用一个";
    QTest::newRow("size for screen posters")
        << QStringList{"--size", "a6"} << "--size 只用于 --pdf 或 --scale 2 以上";
    QTest::newRow("page without a PDF") << QStringList{"--page", "a4"} << "--page 只用于 --pdf";
    QTest::newRow("empty PDF name") << QStringList{"--pdf="} << "--pdf 后面缺少文件名";
    QTest::newRow("PDF into a missing folder")
        << QStringList{"--pdf", "{dir}/无/海报.pdf"}
        << "--pdf “{dir}/无/海报.pdf”：文件夹“{dir}/无”不存在";
    QTest::newRow("PDF is a folder")
        << QStringList{"--pdf", "{dir}"} << "--pdf “{dir}”：这是一个文件夹";
  }
  void badArgumentsAreNamedAndWriteNothing() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir work;
    const QString dir = work.filePath("given");
    QVERIFY(QDir().mkpath(dir));
    QFile note(dir + "/note.txt");
    // note.txt serves as a non-picture for --picture and as a file in the way for --out and --pdf.
    QVERIFY(note.open(QIODevice::WriteOnly) && note.write("收款 10 元") > 0);
    note.close();
    QImage green = test::GreenPicture(QSize(200, 300));
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && green.save(&buffer, "PNG"));
    QFile cut(dir + "/cut.png");
    // Half of a valid PNG's bytes makes a file that is recognised as PNG but cannot be fully
    // decoded, for the "damaged picture" row.
    QVERIFY(cut.open(QIODevice::WriteOnly) && cut.write(png.left(png.size() / 2)) > 0);
    cut.close();
    // A QR holding this digit string, which the "WeChat paying code" row expects to be refused as
    // a paying code.
    QVERIFY(QFile::rename(QrPicture(dir, "134567890123456789"), dir + "/付款码.png"));
    const QStringList before = FilesBelow(work.path());

    for (QString& argument : arguments) argument.replace("{dir}", dir);
    const BatchRun run = RunBatch(arguments, work.filePath("home"));
    // Exit 2 for refused arguments, distinct from 1 (posters failed) and 3 (warnings).
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    const QString expected = "plakora-batch: " + QString(message).replace("{dir}", dir);
    QVERIFY2(run.err.contains(expected), qPrintable(run.err));
    // Usage helps with a mistake in the arguments, not with a picture that cannot be used.
    QCOMPARE(run.err.contains("用 plakora-batch --help 查看用法。"),
             !message.startsWith("--picture “"));
    QCOMPARE(FilesBelow(work.path()), before);
  }

  void helpAndVersion() {
    QTemporaryDir work;
    // Help and version are run with an empty home, which must stay empty.
    BatchRun run = RunBatch({"--help"}, work.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("用法：plakora-batch [选项]\n"));
    for (const char* option : {"--picture", "--devices", "--amounts", "--amount", "--out",
                               "--scale", "--pdf", "--print-width", "--size", "--page",
                               "--per-page", "--bleed", "--quiet", "--help", "--version"}) {
      QVERIFY2(run.out.contains(QLatin1String(option)), option);
    }
    // Read as prose: after the usage line, a blank line ends a sentence or a list, never a
    // line in the middle of a sentence.
    const QStringList paragraphs = run.out.split("\n\n");
    // The first paragraph holds the usage line, so it is skipped.
    for (const QString& paragraph : paragraphs.mid(1)) {
      const QString last = paragraph.split(u'\n', Qt::SkipEmptyParts).last();
      // The last non-empty line of each paragraph must end with 。 or be an indented list item.
      QVERIFY2(last.endsWith(u'。') || last.startsWith("  "), qPrintable(paragraph));
    }
    run = RunBatch({"--version"}, work.path());
    QCOMPARE(run.exitCode, 0);
    // PLAKORA_VERSION is a string literal pasted next to the prefix at compile time.
    QCOMPARE(run.out, QString("plakora-batch " PLAKORA_VERSION "\n"));
    QVERIFY(FilesBelow(work.path()).isEmpty());
  }

  // A progress line per poster on a terminal, none with --quiet; `script` gives the terminal.
  void progressLinesOnlyOnATerminal() {
    // Without script(1) there is no way to give the batch a terminal, so the test is skipped
    // rather than failed.
    if (QStandardPaths::findExecutable("script").isEmpty()) QSKIP("no script(1) for a terminal");
    QTemporaryDir work;
    const auto onTerminal = [&](const QString& extra) {
      // Paths are single-quoted for the shell, and stderr is merged into stdout, so progress lines
      // are captured wherever they are printed.
      const QString command = QString("'%1' --devices 1-2 --amounts 10,20 --out '%2' %3 2>&1")
                                  .arg(PLAKORA_BATCH, work.path(), extra);
      QProcess script;
      // -q suppresses script's own messages, -e passes on the command's exit status, and -c runs
      // the command. /dev/null discards the typescript file.
      script.start("script", {"-qec", command, "/dev/null"});
      script.waitForFinished(120'000);
      // The terminal ends lines with CR LF, so CRs are removed before splitting on LF.
      return QString::fromLocal8Bit(script.readAllStandardOutput()).remove(u'\r');
    };
    // Posters finish on several threads, so the lines count up in the order they finish.
    const QString shown = onTerminal("");
    // Only lines beginning "[n/4] " count. Other output, such as the summary, is ignored.
    QStringList progress = shown.split(u'\n').filter(QRegularExpression(R"(^\[\d/4\] )"));
    QCOMPARE(progress.size(), 4);
    for (int i = 0; i < progress.size(); ++i) {
      // The counter follows finishing order, so the i-th line must say i+1 whichever poster it
      // names.
      QVERIFY2(progress[i].startsWith(QString("[%1/4] ").arg(i + 1)), qPrintable(shown));
      QVERIFY2(progress[i].endsWith("元.jpg 警告：图片中未识别到二维码"), qPrintable(shown));
      // The second space-separated field is the poster's file name.
      progress[i] = progress[i].section(u' ', 1, 1);
    }
    // Sorting removes the thread-dependent order before comparing with all four names.
    progress.sort();
    QCOMPARE(progress, QStringList({"1号设备10元.jpg", "1号设备20元.jpg", "2号设备10元.jpg",
                                    "2号设备20元.jpg"}));
    // With --quiet the same run shows no progress line.
    QVERIFY(!onTerminal("--quiet").contains("[1/4]"));
  }
};

int main(int argc, char** argv) {
  // The test class runs inside a temporary home, and `home` is passed so that WindowFolder has a
  // home to read.
  return test::ExecInTemporaryHome<BatchProcessTest>(argc, argv, home);
}

#include "batch_process_test.moc"
