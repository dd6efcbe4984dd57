// SPDX-License-Identifier: MIT
// Generating and previewing poster files through the window, on a desktop in a temporary home.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

#include "app/controls/picture_box.h"
#include "app/controls/transparent_label.h"
#include "app/window/main_window.h"
#include "app_test_support.h"
#include "gated_picture_load_steps.h"
#include "runtime/files/file_error_reason.h"
#include "runtime/platform/shell_open.h"
#include "runtime/qr/find_qr_codes.h"
#include "tests/support/file_contents.h"
#include "tests/support/qr_pictures.h"

using namespace plakora;
using namespace plakora::test;

namespace {

QTemporaryDir* home = nullptr;

QString Desktop() { return home->filePath("Desktop"); }

// Two small codes in opposite corners of a phone-sized picture: the poster cannot show both
// readable, however the picture is placed.
QImage CodesTooFarApart() {
  QImage picture = test::GreenPicture(QSize(1242, 1678));
  test::DrawQrCode(picture, "wxp://f2f0plakora测试", QRectF(40, 40, 90, 90));
  test::DrawQrCode(picture, "wxp://f2f0plakora测试二", QRectF(1110, 1545, 90, 90));
  return picture;
}
QString Folder() { return Desktop() + "/微信收款码海报文件夹"; }
QString Poster(const QString& name) { return Folder() + "/" + name; }

void Generate(MainWindow& window) { QVERIFY(ClickAndWait(window, window.generateButton())); }

struct GeneratedPoster {
  QString status;
  QByteArray file;
};

// Loads `picture` through the load button from a PNG file and makes its poster with the
// generate button: the status line then, and the file written. Empty when the picture could
// not be saved or the window never showed.
GeneratedPoster GeneratePosterOf(const QImage& picture) {
  QTemporaryDir dir;
  const QString path = dir.filePath("mine.png");
  if (!picture.save(path, "PNG")) return {};
  QStringList answers = {path};
  MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
  if (!ShowAndWaitForExposure(window) || !ClickAndWait(window, window.loadPictureButton())) {
    return {};
  }
  Generate(window);
  return {window.statusEdit()->text(), ReadAll(Poster("1号设备10元.jpg"))};
}

// Records what the desktop was asked to open.
class OpenedUrls : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls.append(url); }
};

// Records what the desktop was asked to open, by file name, and refuses the names it is given.
class RecordingShell : public Shell {
 public:
  RecordingShell(QStringList* opened, QStringList refused)
      : opened_(opened), refused_(std::move(refused)) {}
  bool open(const QString& path) override {
    const QString name = QFileInfo(path).fileName();
    opened_->append(name);
    return !refused_.contains(name);
  }

 private:
  QStringList* opened_;
  QStringList refused_;
};

QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// A tmpfs over `dir` for the object's lifetime, unmounted however the test ends.
class TmpfsMount {
 public:
  TmpfsMount(const QString& dir, const char* options) : dir_(QFile::encodeName(dir)) {
    QDir().mkpath(dir);
    if (::mount("tmpfs", dir_.constData(), "tmpfs", 0, options) != 0) {
      failure_ = QString::fromLocal8Bit(std::strerror(errno));
    }
  }
  ~TmpfsMount() {
    if (failure_.isEmpty()) ::umount2(dir_.constData(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  // Empty once mounted; why not otherwise.
  const QString& failure() const { return failure_; }
  bool makeReadOnly() {
    return ::mount(nullptr, dir_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  // Writes `name` until the file system has no byte left.
  bool fill(const char* name) {
    const int fd = ::open((dir_ + '/' + name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const QByteArray block(4096, 'x');
    int lastErrno = 0;
    for (qsizetype size = block.size(); size > 0; size /= 2) {
      while (::write(fd, block.constData(), static_cast<std::size_t>(size)) == size) {
      }
      lastErrno = errno;
    }
    ::close(fd);
    return lastErrno == ENOSPC;
  }

 private:
  QByteArray dir_;
  QString failure_;
};

QString SolidPng(const QTemporaryDir& dir, const QString& name, QColor colour) {
  QImage image(120, 90, QImage::Format_RGB32);
  image.fill(colour);
  const QString path = dir.filePath(name);
  return image.save(path, "PNG") ? path : QString();
}

// A code drawn into the picture before it is loaded.
struct PlacedCode {
  QString text;
  QRectF symbol;  // in picture pixels
  test::QrText encoding = test::QrText::Utf8WithEci;
};

const QString kWeChatCode = QStringLiteral("wxp://f2f0测试");
const QString kUrlCode = QStringLiteral("https://qr.bankpay.cn/fkx17283ngcxtf2sbzjyae4");
const QString kAlipayCode = QStringLiteral("https://qr.alipay.com/fkx17283ngcxtf2sbzjyae4");
const QString kUnionPayCode = QStringLiteral("https://qr.95516.com/00010000/01234567890123456");
const QString kFriendCard = QStringLiteral("https://u.wechat.com/EAbCdEfGhIjKlMnOpQrStUv");
const QString kGroupCard = QStringLiteral("https://weixin.qq.com/g/AbCdEfGhIjKlMnOp");
const QString kPayingCode = QStringLiteral("134567890123456789");  // WeChat's 付款码
const QString kPayingRefusal = QStringLiteral("这是顾客付钱用的付款码，不是收款码，请勿给他人看");
// 110 bytes: a version 10 code at error correction level H.
const QString kLongUrlCode = kUrlCode + QStringLiteral("&t=") + QString(62, QLatin1Char('7'));

bool WriteProcFile(const char* path, const QByteArray& text) {
  const int fd = ::open(path, O_WRONLY);
  if (fd < 0) return false;
  const bool written =
      ::write(fd, text.constData(), static_cast<std::size_t>(text.size())) == text.size();
  ::close(fd);
  return written;
}

// Mounts made by the tests live in a mount namespace of their own, so none outlives the process
// even if it dies. Without root, a user namespace gives the right to mount there, as
// `unshare -rm` does, where the kernel allows it; elsewhere the mounting tests skip. Must run
// while the process has one thread.
void EnterPrivateMountNamespace() {
  const QByteArray uid = QByteArray::number(::geteuid());
  const QByteArray gid = QByteArray::number(::getegid());
  if (::unshare(CLONE_NEWNS) != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return;
    // Each id maps to itself, so the test's files keep their owner.
    if (!WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map", uid + ' ' + uid + " 1") ||
        !WriteProcFile("/proc/self/gid_map", gid + ' ' + gid + " 1")) {
      return;
    }
  }
  ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
}

}  // namespace

Q_DECLARE_METATYPE(QList<PlacedCode>)
Q_DECLARE_METATYPE(plakora::StatusKind)

class PosterGenerationTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }
  void init() { QDir(Folder()).removeRecursively(); }

  // The list shows device 1 from the start: picking it again names the poster the same way.
  void deviceOneHasOneNameBeforeAndAfterItIsPicked() {
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    Generate(window);
    QCOMPARE(window.statusEdit()->text(), QString("生成完毕 -> 1号设备10元，图片中未识别到二维码"));
    window.deviceCombo()->setFocus();
    QTest::keyClick(window.deviceCombo(), Qt::Key_Down);
    QTRY_COMPARE(window.deviceCombo()->currentIndex(), 1);
    QTest::keyClick(window.deviceCombo(), Qt::Key_Up);
    QTRY_COMPARE(window.deviceCombo()->currentIndex(), 0);
    QTest::qWait(0);
    Generate(window);
    QCOMPARE(window.statusEdit()->text(), QString("生成完毕 -> 1号设备10元，图片中未识别到二维码"));
    QCOMPARE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"1号设备10元.jpg"});
  }

  void deviceAndAmountNameTheFile() {
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    window.deviceCombo()->setFocus();
    QTest::keyClick(window.deviceCombo(), Qt::Key_Down);
    QTest::keyClick(window.deviceCombo(), Qt::Key_Down);
    QTRY_COMPARE(window.deviceCombo()->currentIndex(), 2);
    QTest::qWait(0);
    TypeAmount(window, "25");
    Generate(window);
    QCOMPARE(window.statusEdit()->text(), QString("生成完毕 -> 3号设备25元，图片中未识别到二维码"));
    QVERIFY(QFile::exists(Poster("3号设备25元.jpg")));
  }

  void emptyAmountAndRepeatedGenerateLeaveOneFileEach() {
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    TypeAmount(window, "");
    Generate(window);
    Generate(window);
    QCOMPARE(window.statusEdit()->text(), QString("生成完毕 -> 1号设备元，图片中未识别到二维码"));
    QCOMPARE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"1号设备元.jpg"});
  }

  // A number that asks for no payment is made, and warned of as a picture without a code is;
  // text is the merchant's own.
  void amountsNotAboveZeroAreWarnedOf_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("status");
    const QString noCode = "，图片中未识别到二维码";
    QTest::newRow("zero") << "0"
                          << "生成完毕 -> 1号设备0元，金额为零" + noCode;
    QTest::newRow("zero with decimals") << "0.00"
                                        << "生成完毕 -> 1号设备0.00元，金额为零" + noCode;
    QTest::newRow("negative") << "-5"
                              << "生成完毕 -> 1号设备-5元，金额为负数" + noCode;
    QTest::newRow("negative, full-width") << "－１.5元"
                                          << "生成完毕 -> 1号设备-1.5元，金额为负数" + noCode;
    QTest::newRow("minus zero") << "-0"
                                << "生成完毕 -> 1号设备-0元，金额为零" + noCode;
    QTest::newRow("above zero") << "0.01"
                                << "生成完毕 -> 1号设备0.01元" + noCode;
    QTest::newRow("thousands") << "1,000"
                               << "生成完毕 -> 1号设备1,000元" + noCode;
    QTest::newRow("text") << "面议"
                          << "生成完毕 -> 1号设备面议元" + noCode;
    QTest::newRow("text with a dash") << "5-10"
                                      << "生成完毕 -> 1号设备5-10元" + noCode;
  }
  void amountsNotAboveZeroAreWarnedOf() {
    QFETCH(QString, typed);
    QFETCH(QString, status);
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    TypeAmount(window, typed);
    Generate(window);
    QCOMPARE(window.statusEdit()->text(), status);
    QCOMPARE(window.status().kind, StatusKind::Warning);
    QVERIFY(QFile::exists(Poster(status.section(" -> ", 1).section(u'，', 0, 0) + ".jpg")));
  }

  void posterIsAJpegOfThePosterArea() {
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    Generate(window);
    const QByteArray bytes = ReadAll(Poster("1号设备10元.jpg"));
    QVERIFY(bytes.startsWith("\xFF\xD8\xFF"));
    const QImage poster = QImage::fromData(bytes, "JPG").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(poster.size(), QSize(384, 520));
    const QImage shown = Paint(&window).copy(0, 0, 384, 520);
    // Quality 95 without chroma subsampling: close to the window everywhere.
    qint64 error = 0;
    for (int y = 0; y < 520; ++y) {
      for (int x = 0; x < 384; ++x) {
        const QRgb a = poster.pixel(x, y), b = shown.pixel(x, y);
        error += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                 std::abs(qBlue(a) - qBlue(b));
      }
    }
    QVERIFY2(error / (384 * 520 * 3) < 3, qPrintable(QString::number(error)));
    QVERIFY(CountPixels(poster, {24, 9, 48, 52}, IsRed) > 40);
    QVERIFY(CountPixels(poster, {178, 20, 40, 40}, IsDark) > 30);
    QVERIFY(CountPixels(poster, {61, 390, 264, 32}, IsNearWhite) > 100);
  }

  // The amount label is 40 × 40 at (178, 20) in the header; its font is 37 px. A wider amount
  // may spread between the ink of "号设备" (to column 170) and of "元付款码" (from 229), centred
  // on the label: columns 171 to 224. There it is set closer and condensed before it shrinks,
  // so that common prices read: digits of five characters at least 16 px tall, of six 13 px.
  void amountIsDrawnWholeOrRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // the amount on the poster and in its name
    QTest::addColumn<bool>("asTyped");   // drawn at the label's own font size, as before
    QTest::addColumn<int>("inkHeight");  // at least, where it had to shrink
    QTest::addColumn<bool>("refused");

    struct Row {
      const char* name;
      const char* typed;
      const char* shown;
      bool asTyped;
      int inkHeight;
      bool refused;
    };
    const Row rows[] = {
        {"1 digit", "5", "5", true, 0, false},
        {"2 digits", "10", "10", true, 0, false},
        {"2 wide digits", "99", "99", true, 0, false},
        {"decimal", "9.9", "9.9", false, 23, false},
        {"3 digits", "100", "100", false, 26, false},
        {"3 wide digits", "888", "888", false, 26, false},
        {"4 digits", "1000", "1000", false, 22, false},
        {"thousands separator", "1,000", "1,000", false, 22, false},
        {"cents", "0.01", "0.01", false, 22, false},
        {"4 wide digits", "8888", "8888", false, 20, false},
        {"5 digits", "12345", "12345", false, 16, false},
        {"5 wide digits", "88888", "88888", false, 16, false},
        {"price with cents", "99.99", "99.99", false, 16, false},
        {"6 wide digits", "888888", "888888", false, 13, false},
        {"hundred with cents", "100.00", "100.00", false, 13, false},
        {"hundreds with cents", "199.99", "199.99", false, 13, false},
        {"full-width digits", "１０", "10", true, 0, false},
        {"2 CJK", "壹佰", "壹佰", false, 20, false},
        {"4 CJK", "壹仟贰佰", "壹仟贰佰", false, 12, false},
        {"7 CJK", "壹仟贰佰叁拾肆", "壹仟贰佰叁拾肆", false, 0, true},
        {"9 digits", "123456789", "123456789", false, 0, true},
        {"12 characters", "1234567890.5", "1234567890.5", false, 0, true},
    };
    for (const Row& row : rows) {
      QTest::newRow(row.name) << QString::fromUtf8(row.typed) << QString::fromUtf8(row.shown)
                              << row.asTyped << row.inkHeight << row.refused;
    }
  }
  void amountIsDrawnWholeOrRefused() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, asTyped);
    QFETCH(int, inkHeight);
    QFETCH(bool, refused);
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    TypeAmount(window, "");
    const QImage empty = Paint(&window);
    TypeAmount(window, typed);
    const QImage drawn = Paint(&window);
    const QRect label(178, 20, 40, 40);
    const QRect room(171, 20, 54, 40);
    const QString name = "1号设备" + shown + "元";
    Generate(window);
    if (refused) {
      QCOMPARE(window.statusEdit()->text(), "生成失败 -> " + name + "，金额太长");
      QVERIFY(Entries(Folder()).isEmpty());
      return;
    }
    QCOMPARE(window.statusEdit()->text(), "生成完毕 -> " + name + "，图片中未识别到二维码");
    QVERIFY(QFile::exists(Poster(name + ".jpg")));
    // Nothing outside the room changes, and no ink reaches its edges, where it would touch the
    // header's texts.
    const QRect ink = DifferenceBounds(drawn, empty, QRect(0, 0, 384, 80));
    const QString seen =
        QString("ink %1,%2 %3×%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height());
    QVERIFY(!ink.isNull());
    QVERIFY2(room.adjusted(1, 1, -1, -1).contains(ink), qPrintable(seen));
    // Centred as before.
    QVERIFY(std::abs((ink.left() - label.left()) - (label.right() - ink.right())) <= 2);
    QVERIFY2(ink.height() >= inkHeight, qPrintable(seen));
    if (asTyped) {
      // The cleaned amount in black, centred on the label, at the label's own font size.
      QImage expected = empty;
      QPainter painter(&expected);
      painter.setClipRect(room);
      painter.setFont(window.amountLabel()->font());
      painter.setPen(Qt::black);
      painter.drawText(room, Qt::AlignCenter | Qt::TextDontClip, shown);
      painter.end();
      QCOMPARE(drawn.copy(room), expected.copy(room));
    }
  }

  void refusedAmountsKeepTheEarlierPoster_data() {
    QTest::addColumn<QString>("amount");
    for (const char* c : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"}) {
      QTest::newRow(c) << QString("1%1").arg(QLatin1String(c));
    }
    QTest::newRow("control character") << QString("1\t2");
    QTest::newRow("delete character") << QString(
        "1\x7f"
        "2");
    QTest::newRow("name too long") << QString(240, u'1');
  }
  void refusedAmountsKeepTheEarlierPoster() {
    QFETCH(QString, amount);
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    TypeAmount(window, "1");
    Generate(window);
    const QByteArray earlier = ReadAll(Poster("1号设备1元.jpg"));
    QVERIFY(!earlier.isEmpty());
    window.amountEdit()->setText(amount);
    Generate(window);
    QVERIFY2(window.statusEdit()->text().startsWith("生成失败 -> 1号设备" + amount + "元，"),
             qPrintable(window.statusEdit()->text()));
    QCOMPARE(ReadAll(Poster("1号设备1元.jpg")), earlier);
    QCOMPARE(QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"1号设备1元.jpg"});
  }

  void unwritablePlacesFailWithAReason() {
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    // A directory where the poster file should be.
    QVERIFY(QDir().mkpath(Poster("1号设备10元.jpg")));
    Generate(window);
    QVERIFY(window.statusEdit()->text().startsWith("生成失败 -> 1号设备10元，"));
    QVERIFY(QFileInfo(Poster("1号设备10元.jpg")).isDir());
    // A file where the poster folder should be.
    QDir(Folder()).removeRecursively();
    QFile blocker(Folder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Generate(window);
    QCOMPARE(window.statusEdit()->text(), QString("生成失败 -> 1号设备10元，无法创建文件夹"));
    QFile::remove(Folder());
  }

  // Each fault hits the second poster of the same name; the first, when there is one, must
  // come through byte for byte and no temporary file may stay behind.
  void fileSystemFaultsFailWithAReason_data() {
    QTest::addColumn<bool>("onDesktop");  // the tmpfs is the desktop, else the poster folder
    QTest::addColumn<bool>("earlierPoster");
    QTest::addColumn<bool>("full");  // filled up, else made read-only
    QTest::addColumn<QString>("reason");
    QTest::newRow("poster folder read-only") << false << false << false << "无法写入文件";
    QTest::newRow("poster folder read-only with an earlier poster")
        << false << true << false << "无法写入文件";
    QTest::newRow("desktop read-only without a poster folder")
        << true << false << false << "无法创建文件夹";
    QTest::newRow("desktop read-only with an earlier poster")
        << true << true << false << "无法写入文件";
    QTest::newRow("poster folder full with an earlier poster")
        << false << true << true << "磁盘空间不足";
    QTest::newRow("desktop full without a poster folder")
        << true << false << true << "磁盘空间不足";
  }
  void fileSystemFaultsFailWithAReason() {
    QFETCH(bool, onDesktop);
    QFETCH(bool, earlierPoster);
    QFETCH(bool, full);
    QFETCH(QString, reason);
    TmpfsMount disk(onDesktop ? Desktop() : Folder(), "size=512k,mode=0755");
    // Without a mount, a full disk is the error a write gets from one, at the window's write.
    const bool injected = !disk.failure().isEmpty();
    if (injected && !full) {
      QSKIP(qPrintable("mounting a tmpfs needs root or a user namespace: " + disk.failure()));
    }
    if (injected) qInfo("no tmpfs (%s): the full disk is injected", qPrintable(disk.failure()));
    const auto diskFull = std::make_shared<std::atomic<bool>>(false);
    MainWindow window(std::make_unique<DialogFileChooser>(), std::make_shared<DecodingLoadSteps>(),
                      std::make_unique<DesktopShell>(),
                      [diskFull](const QString& path, ByteView bytes) {
                        if (*diskFull)
                          return FileWriteResult{FileErrorReason(QFileDevice::ResourceError)};
                        return WriteFileAtomically(path, bytes);
                      });
    QVERIFY(ShowAndWaitForExposure(window));
    TypeAmount(window, "1");
    QByteArray earlier;
    if (earlierPoster) {
      Generate(window);
      QCOMPARE(window.statusEdit()->text(),
               QString("生成完毕 -> 1号设备1元，图片中未识别到二维码"));
      earlier = ReadAll(Poster("1号设备1元.jpg"));
      QVERIFY(!earlier.isEmpty());
    }
    if (injected) {
      *diskFull = true;
    } else {
      QVERIFY(full ? disk.fill("filler") : disk.makeReadOnly());
    }
    const QStringList desktopBefore = Entries(Desktop());
    const QStringList folderBefore = Entries(Folder());

    Generate(window);
    QCOMPARE(window.statusEdit()->text(), "生成失败 -> 1号设备1元，" + reason);
    QCOMPARE(ReadAll(Poster("1号设备1元.jpg")), earlier);
    // The poster folder is made before the writing starts and may stay, empty.
    const auto withoutFolder = [](QStringList entries) {
      entries.removeOne("微信收款码海报文件夹");
      return entries;
    };
    QCOMPARE(withoutFolder(Entries(Desktop())), withoutFolder(desktopBefore));
    QCOMPARE(Entries(Folder()), folderBefore);
  }

  void missingDesktopIsCreatedWithItsParents() {
    QDir(Desktop()).removeRecursively();
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    Generate(window);
    QVERIFY(QFile::exists(Poster("1号设备10元.jpg")));
  }

  void posterLoadsBackAsBasePicture() {
    QStringList answers;
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
    QVERIFY(ShowAndWaitForExposure(window));
    Generate(window);
    answers << Poster("1号设备10元.jpg");
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    // The built-in picture has no code, nor has its poster: said as it loads.
    QCOMPARE(window.statusEdit()->text(), QString("已载入 1号设备10元.jpg，图片中未识别到二维码"));
    QCOMPARE(window.status().kind, StatusKind::Warning);
    QVERIFY(window.baseBox()->hasPicture());
  }

  void posterIsCheckedForTheQrCodeOfThePicture_data() {
    QTest::addColumn<QRectF>("symbol");  // where the code goes in a 1242 × 1678 picture
    QTest::addColumn<QString>("status");
    QTest::newRow("clear code where the poster leaves room")
        << QRectF(340, 580, 560, 560) << "生成完毕 -> 1号设备10元";
    // The picture is placed so that header and caption leave the code clear.
    QTest::newRow("code under the header strip")
        << QRectF(400, 20, 220, 220) << "生成完毕 -> 1号设备10元";
    QTest::newRow("code under the caption")
        << QRectF(480, 1250, 180, 180) << "生成完毕 -> 1号设备10元";
    QTest::newRow("no code") << QRectF() << "生成完毕 -> 1号设备10元，图片中未识别到二维码";
  }
  void posterIsCheckedForTheQrCodeOfThePicture() {
    QFETCH(QRectF, symbol);
    QFETCH(QString, status);
    QImage picture = test::GreenPicture(QSize(1242, 1678));
    if (!symbol.isNull()) test::DrawQrCode(picture, "wxp://f2f0plakora测试", symbol);
    QCOMPARE(GeneratePosterOf(picture).status, status);
  }

  void codesThatCannotAllBeShownAreReportedLost() {
    QCOMPARE(GeneratePosterOf(CodesTooFarApart()).status,
             QString("生成完毕 -> 1号设备10元，图片中有两个不同的微信收款码，二维码无法识别"));
  }

  // What the written poster file still shows, read back as a customer's phone would: codes
  // under the header strip or the caption, or too small once stretched, are placed clear.
  void posterFileKeepsWhatThePosterShows_data() {
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QList<PlacedCode>>("codes");
    QTest::addColumn<QStringList>("onPoster");  // in reading order
    // A 1242 × 1678 picture shrinks by about 0.31 both ways: its rows 258-1258 land between the
    // header strip and the caption.
    const QSize phone(1242, 1678);
    QTest::newRow("WeChat code in the middle")
        << phone << QList<PlacedCode>{{kWeChatCode, {321, 539, 600, 600}}}
        << QStringList{kWeChatCode};
    QTest::newRow("URL in the middle")
        << phone << QList<PlacedCode>{{kUrlCode, {321, 539, 600, 600}}} << QStringList{kUrlCode};
    QTest::newRow("UTF-8 without ECI in the middle")
        << phone
        << QList<PlacedCode>{{kWeChatCode, {321, 539, 600, 600}, test::QrText::Utf8WithoutEci}}
        << QStringList{kWeChatCode};
    QTest::newRow("under the header strip")
        << phone << QList<PlacedCode>{{kWeChatCode, {521, 20, 200, 200}}}
        << QStringList{kWeChatCode};
    QTest::newRow("under the caption")
        << phone << QList<PlacedCode>{{kWeChatCode, {480, 1250, 180, 180}}}
        << QStringList{kWeChatCode};
    // 57 modules of 2 px would become about 19 poster pixels stretched.
    QTest::newRow("too small for the poster")
        << QSize(2400, 3200) << QList<PlacedCode>{{kLongUrlCode, {1140, 1540, 114, 114}}}
        << QStringList{kLongUrlCode};
    QTest::newRow("no code") << phone << QList<PlacedCode>{} << QStringList{};
    // Reading order goes by centres: the small code starts lower but its centre is higher.
    QTest::newRow("two codes, higher centre first")
        << phone
        << QList<PlacedCode>{{kUrlCode, {100, 300, 600, 600}}, {kWeChatCode, {800, 340, 300, 300}}}
        << QStringList{kWeChatCode, kUrlCode};
    QTest::newRow("same code twice") << phone
                                     << QList<PlacedCode>{{kWeChatCode, {720, 300, 400, 400}},
                                                          {kWeChatCode, {120, 800, 400, 400}}}
                                     << QStringList{kWeChatCode};
  }
  void posterFileKeepsWhatThePosterShows() {
    QFETCH(QSize, pictureSize);
    QFETCH(QList<PlacedCode>, codes);
    QFETCH(QStringList, onPoster);
    QImage picture = test::GreenPicture(pictureSize);
    QStringList placed;
    for (const PlacedCode& code : codes) {
      test::DrawQrCode(picture, code.text, code.symbol, code.encoding);
      if (!placed.contains(code.text)) placed.append(code.text);
    }
    // Every code reads in the picture itself, so any loss is the poster's.
    QStringList inPicture = FindQrCodes(picture);
    inPicture.sort();
    placed.sort();
    QCOMPARE(inPicture, placed);

    const QByteArray poster = GeneratePosterOf(picture).file;
    QVERIFY(!poster.isEmpty());
    QCOMPARE(FindQrCodesInPicture(ByteBuffer(poster.begin(), poster.end())), onPoster);
  }

  // The codes checked are always those of the picture on the poster: a failed load keeps them,
  // a new picture replaces them.
  void qrCodesFollowThePictureShown() {
    QTemporaryDir dir;
    QVERIFY(CodesTooFarApart().save(dir.filePath("coded.png"), "PNG"));
    QVERIFY(test::GreenPicture(QSize(1242, 1678)).save(dir.filePath("plain.png"), "PNG"));
    QFile damaged(dir.filePath("damaged.png"));
    QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("not a picture") > 0);
    damaged.close();
    QStringList answers = {dir.filePath("coded.png"), dir.filePath("damaged.png"),
                           dir.filePath("plain.png")};
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
    QVERIFY(ShowAndWaitForExposure(window));
    const QString lost = "生成完毕 -> 1号设备10元，图片中有两个不同的微信收款码，二维码无法识别";
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    Generate(window);
    QCOMPARE(window.statusEdit()->text(), lost);
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    QVERIFY(window.statusEdit()->text().startsWith("载入失败 -> damaged.png"));
    Generate(window);
    QCOMPARE(window.statusEdit()->text(), lost);
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    Generate(window);
    QCOMPARE(window.statusEdit()->text(), QString("生成完毕 -> 1号设备10元，图片中未识别到二维码"));
  }

  // 生成图片 pressed while a picture loads makes the poster of that picture once it is in,
  // with the device and amount of the click; the window stays usable meanwhile.
  void generateDuringALoadWaitsForThePicture() {
    QTemporaryDir dir;
    QStringList answers = {SolidPng(dir, "blue.png", QColor(0, 0, 255))};
    auto work = std::make_shared<GatedWork>();
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers), work);
    QVERIFY(ShowAndWaitForExposure(window));
    TypeAmount(window, "25");
    QTest::mouseClick(window.loadPictureButton(), Qt::LeftButton);
    QVERIFY(window.busy());
    QCOMPARE(window.cursor().shape(), Qt::BusyCursor);
    QTest::mouseClick(window.generateButton(), Qt::LeftButton);
    TypeAmount(window, "30");  // typed after the click: not this poster's amount
    QVERIFY(!QFile::exists(Poster("1号设备25元.jpg")));
    work->release();
    QVERIFY(WaitUntilIdle(window));
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(window.statusEdit()->text(), QString("生成完毕 -> 1号设备25元，图片中未识别到二维码"));
    const QImage poster = QImage(Poster("1号设备25元.jpg")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(qBlue(poster.pixel(200, 500)) > 240 && qRed(poster.pixel(200, 500)) < 15);
    QVERIFY(!QFile::exists(Poster("1号设备30元.jpg")));
    QCOMPARE(window.amountLabel()->caption(), QString("30"));
    // Its pixels are those of the click too: the same poster made now, with 25 typed again,
    // has the same bytes, though the controls showed 30 when it was drawn.
    const QByteArray ofTheClick = ReadAll(Poster("1号设备25元.jpg"));
    TypeAmount(window, "25");
    QVERIFY(ClickAndWait(window, window.generateButton()));
    QCOMPARE(ReadAll(Poster("1号设备25元.jpg")), ofTheClick);
  }

  void generateDuringAFailingLoadMakesNoPoster_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("status");
    // The failure, then that the poster ordered on it was not made.
    QTest::newRow("not a picture") << "notes.txt"
                                   << "载入失败 -> notes.txt，无法识别为图片，海报未生成";
    QTest::newRow("paying code") << "付款码.png"
                                 << "载入失败 -> 付款码.png，" + kPayingRefusal + "，海报未生成";
  }
  void generateDuringAFailingLoadMakesNoPoster() {
    QFETCH(QString, name);
    QFETCH(QString, status);
    QTemporaryDir dir;
    if (name.endsWith(".png")) {
      QImage picture = test::GreenPicture(QSize(1242, 1678));
      test::DrawQrCode(picture, kPayingCode, QRectF(340, 580, 560, 560));
      QVERIFY(picture.save(dir.filePath(name), "PNG"));
    } else {
      QFile text(dir.filePath(name));
      QVERIFY(text.open(QIODevice::WriteOnly) && text.write("no picture") > 0);
    }
    QStringList answers = {dir.filePath(name)};
    auto work = std::make_shared<GatedWork>();
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers), work);
    QVERIFY(ShowAndWaitForExposure(window));
    QTest::mouseClick(window.loadPictureButton(), Qt::LeftButton);
    QTest::mouseClick(window.generateButton(), Qt::LeftButton);
    work->release();
    QVERIFY(WaitUntilIdle(window));
    QCOMPARE(window.statusEdit()->text(), status);
    QVERIFY(Entries(Folder()).isEmpty());
  }

  // The code customers pay with never becomes a poster: the picture and codes shown before
  // stay, and so do their posters.
  void aPayingCodeIsRefusedAndThePictureBeforeStays() {
    QTemporaryDir dir;
    QImage collect = test::GreenPicture(QSize(1242, 1678));
    test::DrawQrCode(collect, kWeChatCode, QRectF(340, 580, 560, 560));
    QImage paying = test::GreenPicture(QSize(1242, 1678));
    test::DrawQrCode(paying, kPayingCode, QRectF(340, 580, 560, 560));
    QVERIFY(collect.save(dir.filePath("收款码.png"), "PNG"));
    QVERIFY(paying.save(dir.filePath("付款码.png"), "PNG"));
    QStringList answers = {dir.filePath("收款码.png"), dir.filePath("付款码.png")};
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
    QVERIFY(ShowAndWaitForExposure(window));
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    const QImage shown = window.baseBox()->shownPicture();
    QVERIFY(ClickAndWait(window, window.loadPictureButton()));
    QCOMPARE(window.statusEdit()->text(), "载入失败 -> 付款码.png，" + kPayingRefusal);
    QCOMPARE(window.status().kind, StatusKind::Failure);
    QCOMPARE(window.pictureQrCodes(), QStringList{kWeChatCode});
    QCOMPARE(window.baseBox()->shownPicture(), shown);
    Generate(window);
    QCOMPARE(window.statusEdit()->text(), QString("生成完毕 -> 1号设备10元"));
    const QByteArray poster = ReadAll(Poster("1号设备10元.jpg"));
    QCOMPARE(FindQrCodesInPicture(ByteBuffer(poster.begin(), poster.end())),
             QStringList{kWeChatCode});
  }

  // A picture without a WeChat Pay code makes posters that say what it holds instead, before
  // anything the scan check finds; beside a WeChat Pay code other codes say nothing.
  void codesOtherThanWeChatPayAreNamed_data() {
    QTest::addColumn<QList<PlacedCode>>("codes");  // in a 1242 × 1678 picture
    QTest::addColumn<QString>("warning");          // after "生成完毕 -> 1号设备10元"
    const QRectF middle(340, 580, 560, 560);
    QTest::newRow("WeChat Pay") << QList<PlacedCode>{{kWeChatCode, middle}} << "";
    QTest::newRow("Alipay") << QList<PlacedCode>{{kAlipayCode, middle}}
                            << "，图片中是支付宝收款码，不是微信收款码";
    QTest::newRow("UnionPay") << QList<PlacedCode>{{kUnionPayCode, middle}}
                              << "，图片中是云闪付收款码，不是微信收款码";
    QTest::newRow("contact card") << QList<PlacedCode>{{kFriendCard, middle}}
                                  << "，图片中是加好友二维码，不是收款码";
    QTest::newRow("group card") << QList<PlacedCode>{{kGroupCard, middle}}
                                << "，图片中是群二维码，不是收款码";
    QTest::newRow("UnionPay paying code") << QList<PlacedCode>{{"6212345678901234567", middle}}
                                          << "，图片中可能是付款码，请勿给他人看";
    QTest::newRow("two-in-one stand") << QList<PlacedCode>{{kAlipayCode, {100, 560, 480, 480}},
                                                           {kWeChatCode, {660, 560, 480, 480}}}
                                      << "";
    QTest::newRow("unknown beside Alipay")
        << QList<PlacedCode>{{kAlipayCode, {100, 560, 480, 480}}, {kUrlCode, {660, 560, 480, 480}}}
        << "";
    QTest::newRow("Alipay codes too far apart")
        << QList<PlacedCode>{{kAlipayCode, {40, 40, 90, 90}},
                             {kAlipayCode + "2", {1110, 1545, 90, 90}}}
        << "，图片中是支付宝收款码，不是微信收款码，二维码无法识别";
  }
  void codesOtherThanWeChatPayAreNamed() {
    QFETCH(QList<PlacedCode>, codes);
    QFETCH(QString, warning);
    QImage picture = test::GreenPicture(QSize(1242, 1678));
    for (const PlacedCode& code : codes) test::DrawQrCode(picture, code.text, code.symbol);
    const GeneratedPoster made = GeneratePosterOf(picture);
    QCOMPARE(made.status, "生成完毕 -> 1号设备10元" + warning);
  }

  // A second load replaces the first, which stops; one decode runs at a time.
  // The second load comes while the first is held in its decode: the window cancels the first
  // and decodes the second only once the first has let go, one picture's memory at a time.
  void aSecondLoadReplacesTheFirst() {
    QTemporaryDir dir;
    QStringList answers = {SolidPng(dir, "blue.png", QColor(0, 0, 255)),
                           SolidPng(dir, "red.png", QColor(255, 0, 0))};
    auto work = std::make_shared<GatedWork>();
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers), work);
    QVERIFY(ShowAndWaitForExposure(window));
    QSignalSpy statusTexts(window.statusEdit(), &QLineEdit::textChanged);
    QTest::mouseClick(window.loadPictureButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(work->started(), 1, kWorkLimitMs);
    QTest::mouseClick(window.loadPictureButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(work->heldDecodeCancelled(), kWorkLimitMs);
    QCOMPARE(work->started(), 1);
    work->release();
    // The second picture's QR codes come last, from the thread that loaded both: whatever the
    // first load left to deliver has been delivered by then.
    QVERIFY(WaitUntilIdle(window));
    QCOMPARE(work->started(), 2);
    const QRgb shown = Paint(&window).pixel(200, 500);
    QVERIFY(qRed(shown) > 240 && qBlue(shown) < 15);
    QCOMPARE(work->cancelled(), 1);
    QCOMPARE(work->mostAtOnce(), 1);
    // Nothing of the replaced load reached the window, not even as a failure.
    for (const QList<QVariant>& text : statusTexts) {
      QVERIFY2(!text.front().toString().startsWith("载入失败"),
               qPrintable(text.front().toString()));
    }
  }

  // The status text stays as it is; a warning or a failure shows in red, and the whole text is
  // the box's tooltip, however little of it fits the box.
  void statusLineShowsItsState_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("red");
    QTest::newRow("poster written")
        << QStringList{"load clear.png", "amount 25", "generate"} << false;
    QTest::newRow("poster without a QR code") << QStringList{"amount 25", "generate"} << true;
    QTest::newRow("amount refused") << QStringList{"amount 1/", "generate"} << true;
    QTest::newRow("picture not read") << QStringList{"load damaged.png"} << true;
    QTest::newRow("QR code lost") << QStringList{"load coded.png", "generate"} << true;
    QTest::newRow("written after a failure")
        << QStringList{"load clear.png", "amount 1/", "generate", "amount 2", "generate"} << false;
    // The merchant's own note in the box is theirs: plain, whatever it says.
    QTest::newRow("typed over a failure")
        << QStringList{"amount 1/", "generate", "type note"} << false;
    QTest::newRow("typed like a warning")
        << QStringList{"type 生成完毕 -> 1号设备10元，二维码太小"} << false;
  }
  // Nothing has happened yet, so nothing is said: no success before a poster was made.
  void statusLineStartsEmpty() {
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    QCOMPARE(window.statusEdit()->text(), QString());
    const QImage shown = Paint(window.statusEdit());
    QCOMPARE(CountPixels(shown, shown.rect().adjusted(4, 4, -4, -4), IsDark), 0);
  }

  void statusLineShowsItsState() {
    QFETCH(QStringList, steps);
    QFETCH(bool, red);
    QTemporaryDir dir;
    // A code where the poster leaves it readable, codes the poster loses, and no picture.
    const auto makeFixture = [&dir](const QString& name) {
      const QString path = dir.filePath(name);
      if (name == "damaged.png") {
        QFile damaged(path);
        return damaged.open(QIODevice::WriteOnly) && damaged.write("not a picture") > 0;
      }
      if (name != "clear.png") return CodesTooFarApart().save(path, "PNG");
      QImage picture = test::GreenPicture(QSize(1242, 1678));
      test::DrawQrCode(picture, "wxp://f2f0plakora测试", QRectF(340, 580, 560, 560));
      return picture.save(path, "PNG");
    };
    QStringList answers;
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
    QVERIFY(ShowAndWaitForExposure(window));
    for (const QString& step : steps) {
      const QString argument = step.section(' ', 1);
      if (step.startsWith("amount")) TypeAmount(window, argument);
      if (step == "generate") Generate(window);
      if (step.startsWith("type")) {
        window.statusEdit()->setFocus();
        window.statusEdit()->selectAll();
        QTest::keyClick(window.statusEdit(), Qt::Key_Delete);
        QInputMethodEvent commit;
        commit.setCommitString(argument);
        QCoreApplication::sendEvent(window.statusEdit(), &commit);
        QCOMPARE(window.statusEdit()->text(), argument);
      }
      if (step.startsWith("load")) {
        QVERIFY(makeFixture(argument));
        answers << dir.filePath(argument);
        QVERIFY(ClickAndWait(window, window.loadPictureButton()));
      }
    }
    QLineEdit* status = window.statusEdit();
    const QImage shown = Paint(status);
    const auto isReddish = [](QRgb p) {
      return qRed(p) > 120 && qRed(p) - std::max(qGreen(p), qBlue(p)) > 80;
    };
    QCOMPARE(CountPixels(shown, shown.rect(), isReddish) > 0, red);
    QCOMPARE(CountPixels(shown, shown.rect(), IsDark) > 0, !red);

    const QPoint inside = status->rect().center();
    QHelpEvent help(QEvent::ToolTip, inside, status->mapToGlobal(inside));
    QApplication::sendEvent(status, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), status->text());
    QToolTip::hideText();
  }

  // A line longer than the box shows the words that matter: a warning's or a failure's reason,
  // where the line ends, all of it when it fits the box; a line without one, its start. A load
  // says at once what the picture's codes make of its posters.
  void statusLineShowsItsReason_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("shown");  // what the box must show whole, by its font's metrics
    QTest::addColumn<StatusKind>("kind");
    QTest::newRow("poster warned of") << QStringList{"amount 12345", "generate"}
                                      << "生成完毕 -> 1号设备12345元，图片中未识别到二维码"
                                      << "图片中未识别到二维码" << StatusKind::Warning;
    QTest::newRow("poster failed") << QStringList{"amount 1/", "generate"}
                                   << "生成失败 -> 1号设备1/元，金额含有文件名不允许的字符 /"
                                   << "不允许的字符 /" << StatusKind::Failure;
    QTest::newRow("picture warned of") << QStringList{"load 群二维码图片.png"}
                                       << "已载入 群二维码图片.png，图片中是群二维码，不是收款码"
                                       << "不是收款码" << StatusKind::Warning;
    QTest::newRow("poster written") << QStringList{"load 收款码.png", "amount 12345.67", "generate"}
                                    << "生成完毕 -> 1号设备12345.67元"
                                    << "生成完毕 ->" << StatusKind::Done;
    QTest::newRow("picture loaded")
        << QStringList{"load 我的微信收款码海报底图.png"} << "已载入 我的微信收款码海报底图.png"
        << "已载入 我的" << StatusKind::Done;
  }
  void statusLineShowsItsReason() {
    QFETCH(QStringList, steps);
    QFETCH(QString, status);
    QFETCH(QString, shown);
    QFETCH(StatusKind, kind);
    QTemporaryDir dir;
    QStringList answers;
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers));
    QVERIFY(ShowAndWaitForExposure(window));
    for (const QString& step : steps) {
      const QString argument = step.section(' ', 1);
      if (step.startsWith("amount")) TypeAmount(window, argument);
      if (step == "generate") Generate(window);
      if (step.startsWith("load")) {
        QImage picture = test::GreenPicture(QSize(1242, 1678));
        test::DrawQrCode(picture, argument.startsWith("群") ? kGroupCard : kWeChatCode,
                         QRectF(340, 580, 560, 560));
        answers << dir.filePath(argument);
        QVERIFY(picture.save(answers.last(), "PNG"));
        QVERIFY(ClickAndWait(window, window.loadPictureButton()));
        QTRY_VERIFY_WITH_TIMEOUT(window.readyForPoster(), 30'000);
      }
    }
    QLineEdit* line = window.statusEdit();
    QCOMPARE(line->text(), status);
    QCOMPARE(window.status().kind, kind);
    const QFontMetrics metrics = line->fontMetrics();
    QVERIFY2(metrics.horizontalAdvance(status) > line->width(), "the line fits the box whole");
    // Laid out as painted: where the cursor stands and where the text's characters fall.
    Paint(line);
    // The cursor stands in the middle of the rectangle Qt gives for it.
    const int cursorX =
        qRound(QRectF(line->inputMethodQuery(Qt::ImCursorRectangle).toRect()).center().x());
    const int textX = cursorX - metrics.horizontalAdvance(status.left(line->cursorPosition()));
    const qsizetype at = status.indexOf(shown);
    QVERIFY(at >= 0);
    const int left = textX + metrics.horizontalAdvance(status.left(at));
    const int right = textX + metrics.horizontalAdvance(status.left(at + shown.size()));
    // Inside the frame and the margin the box keeps clear of text.
    const int inset = line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, line) + 2;
    const QRect visible = line->contentsRect().adjusted(inset, 0, -inset, 0);
    QVERIFY2(left >= visible.left() && right <= visible.right() + 1,
             qPrintable(QString("%1 to %2 outside %3 to %4")
                            .arg(left)
                            .arg(right)
                            .arg(visible.left())
                            .arg(visible.right())));
  }

  // Through the desktop's own shell: the folder first, made when missing, then the poster
  // when there is one.
  void previewOpensTheFolderThenThePoster_data() {
    QTest::addColumn<bool>("generated");
    QTest::newRow("poster made") << true;
    QTest::newRow("no poster yet, no desktop folder") << false;
  }
  void previewOpensTheFolderThenThePoster() {
    QFETCH(bool, generated);
    QDir(Desktop()).removeRecursively();
    OpenedUrls opened;
    QDesktopServices::setUrlHandler("file", &opened, "open");
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    TypeAmount(window, "7");
    if (generated) Generate(window);
    QTest::mouseClick(window.previewButton(), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("file");
    QList<QUrl> asked = {QUrl::fromLocalFile(Folder())};
    if (generated) asked << QUrl::fromLocalFile(Poster("1号设备7元.jpg"));
    QCOMPARE(opened.urls, asked);
    QVERIFY(QFileInfo(Folder()).isDir());
  }

  // The folder is opened (made first when missing), the poster only when it exists; what the
  // desktop could not open is said.
  void previewSaysWhatTheDesktopCouldNotOpen_data() {
    QTest::addColumn<bool>("generated");
    QTest::addColumn<QStringList>("refused");  // what the desktop cannot open
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("status");
    const QString folder = "微信收款码海报文件夹";
    const QString file = "1号设备10元.jpg";
    QTest::newRow("no poster yet, no desktop folder")
        << false << QStringList{} << QStringList{folder} << "";
    QTest::newRow("poster made") << true << QStringList{} << QStringList{folder, file}
                                 << "生成完毕 -> 1号设备10元，图片中未识别到二维码";
    QTest::newRow("folder refused") << true << QStringList{folder} << QStringList{folder, file}
                                    << "预览失败 -> 1号设备10元，无法打开文件夹";
    QTest::newRow("poster refused") << true << QStringList{file} << QStringList{folder, file}
                                    << "预览失败 -> 1号设备10元，无法打开文件";
    QTest::newRow("both refused") << true << QStringList{folder, file} << QStringList{folder, file}
                                  << "预览失败 -> 1号设备10元，无法打开文件夹和文件";
    QTest::newRow("folder refused, no poster yet")
        << false << QStringList{folder} << QStringList{folder}
        << "预览失败 -> 1号设备10元，无法打开文件夹";
  }
  void previewSaysWhatTheDesktopCouldNotOpen() {
    QFETCH(bool, generated);
    QFETCH(QStringList, refused);
    QFETCH(QStringList, asked);
    QFETCH(QString, status);
    QDir(Desktop()).removeRecursively();
    QStringList opened;
    QStringList answers;
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers),
                      std::make_shared<DecodingLoadSteps>(),
                      std::make_unique<RecordingShell>(&opened, refused));
    QVERIFY(ShowAndWaitForExposure(window));
    if (generated) Generate(window);
    QTest::mouseClick(window.previewButton(), Qt::LeftButton);
    QCOMPARE(opened, asked);
    QVERIFY(QFileInfo(Folder()).isDir());
    QCOMPARE(window.statusEdit()->text(), status);
  }

  void previewWithoutAPosterFolderAsksForNothing() {
    QVERIFY(QDir().mkpath(Desktop()));
    QFile blocker(Folder());  // a file where the folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QStringList opened;
    QStringList answers;
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers),
                      std::make_shared<DecodingLoadSteps>(),
                      std::make_unique<RecordingShell>(&opened, QStringList{}));
    QVERIFY(ShowAndWaitForExposure(window));
    QTest::mouseClick(window.previewButton(), Qt::LeftButton);
    QVERIFY(opened.isEmpty());
    QCOMPARE(window.statusEdit()->text(), QString("预览失败 -> 1号设备10元，无法创建文件夹"));
    QFile::remove(Folder());
  }
};

int main(int argc, char** argv) {
  EnterPrivateMountNamespace();
  return test::ExecInTemporaryHome<PosterGenerationTest>(argc, argv, home);
}

#include "poster_generation_test.moc"
