// SPDX-License-Identifier: MIT
// The poster's scan check against WeChat's own engine: pictures with QR codes of every kind
// go through the window's load and generate buttons, and the engine reads the file written.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/window/main_window.h"
#include "app_test_support.h"
#include "runtime/qr/poster_qr_check.h"
#include "tests/app/qr_engines.h"
#include "tests/support/qr_pictures.h"

using namespace plakora;
using namespace plakora::test;

namespace {

const QString kShort = QStringLiteral("wxp://f2f0k3Yx0lYgR1Cq9nJ2uXz7aQw");
const QString kLong = QStringLiteral(
    "https://qr.bankpay.cn/fkx17283ngcxtf2sbzjyae4&t="
    "77777777777777777777777777777777777777777777777777777777777777");
constexpr QSize kPicture{1242, 1678};
// Where a poster picture made for the layout has its code.
constexpr QPointF kMiddle{621, 740};
// The picture is stretched to the 390 × 520 box: a module shrinks least across.
constexpr double kStretch = std::min(390.0 / 1242, 520.0 / 1678);
// Pixels per module within this of the limit may go either way: the check measures the code's
// corners on whole pixels.
constexpr double kSizeTolerance = 0.1;
const QString kDone = QStringLiteral("生成完毕 -> 1号设备10元");

QTemporaryDir* home = nullptr;

QString PosterFile() { return home->filePath("Desktop/微信收款码海报文件夹/1号设备10元.jpg"); }

}  // namespace

class PosterQrAgreementTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    window_ = std::make_unique<MainWindow>(std::make_unique<ScriptedFileChooser>(&answers_));
    QVERIFY(ShowAndWaitForExposure(*window_));
  }
  void cleanupTestCase() { window_.reset(); }

  void verdictFollowsWeChat_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("modulePixels");  // on the poster
    QTest::addColumn<double>("phase");         // of the code against the pixels, in modules
    QTest::addColumn<int>("grey");             // of the dark modules, on white
    QTest::addColumn<int>("blur");             // radius in picture pixels
    QTest::addColumn<int>("quality");          // of the picture's JPEG; 0 for PNG
    QTest::addColumn<QPointF>("centre");       // of the code, in picture pixels
    // The picture's colour and its code's quiet zone, and the modules' ink: invalid for the usual
    // green picture with a white quiet zone and modules of `grey`.
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QColor>("ink");

    struct Row {
      const char* name;
      const QString& text;
      double modulePixels, phase;
      int grey, blur, quality;
      QPointF centre = kMiddle;
      QColor ground = {};
      QColor ink = {};
    };
    const QColor black(0, 0, 0), white(255, 255, 255), red(200, 16, 32), gold(240, 190, 60);
    const Row rows[] = {
        // Sizes across the limit.
        {"short 1.2 px", kShort, 1.2, 0, 0, 0, 0},
        {"short 1.5 px", kShort, 1.5, 0, 0, 0, 0},
        {"short 1.5 px shifted", kShort, 1.5, 0.33, 0, 0, 0},
        {"short 1.8 px", kShort, 1.8, 0.67, 0, 0, 0},
        {"short 2.1 px", kShort, 2.1, 0, 0, 0, 0},
        {"short 2.5 px", kShort, 2.5, 0.33, 0, 0, 0},
        {"short 3.2 px", kShort, 3.2, 0, 0, 0, 0},
        {"long 1.4 px", kLong, 1.4, 0.33, 0, 0, 0},
        {"long 1.6 px", kLong, 1.6, 0, 0, 0, 0},
        {"long 2.0 px", kLong, 2.0, 0.67, 0, 0, 0},
        {"long 2.4 px", kLong, 2.4, 0, 0, 0, 0},
        {"long 3.0 px", kLong, 3.0, 0.33, 0, 0, 0},
        // Faint codes.
        {"short grey 120", kShort, 3.2, 0, 120, 0, 0},
        {"short grey 160", kShort, 3.2, 0, 160, 0, 0},
        {"short grey 170", kShort, 3.2, 0.33, 170, 0, 0},
        {"short grey 200", kShort, 3.0, 0, 200, 0, 0},
        {"short grey 170 2.5 px", kShort, 2.5, 0.67, 170, 0, 0},
        {"long grey 160", kLong, 2.6, 0, 160, 0, 0},
        {"long grey 170 2.4 px", kLong, 2.4, 0.33, 170, 0, 0},
        {"long grey 190", kLong, 3.0, 0.67, 190, 0, 0},
        {"long grey 200 2.2 px", kLong, 2.2, 0, 200, 0, 0},
        // Blurred pictures.
        {"short blur 1", kShort, 2.4, 0, 0, 1, 0},
        {"short blur 3", kShort, 1.9, 0.33, 0, 3, 0},
        {"long blur 2", kLong, 2.2, 0.67, 0, 2, 0},
        {"long blur 5", kLong, 2.6, 0, 0, 5, 0},
        // JPEG pictures.
        {"short quality 90", kShort, 1.5, 0, 0, 0, 90},
        {"short quality 30", kShort, 2.3, 0.67, 0, 0, 30},
        {"long quality 50", kLong, 1.8, 0.33, 0, 0, 50},
        {"long quality 30", kLong, 2.8, 0, 0, 0, 30},
        // Everything at once.
        {"short grey 160 blur 2 quality 50", kShort, 2.4, 0, 160, 2, 50},
        {"long grey 180 blur 3 quality 30", kLong, 2.8, 0.33, 180, 3, 30},
        {"long grey 200 blur 5 quality 30", kLong, 4.0, 0, 200, 5, 30},
        {"short grey 120 blur 1 quality 70", kShort, 1.9, 0.67, 120, 1, 70},
        // Codes the header or the caption would cover: the picture is fitted around them.
        {"short under the header", kShort, 3.0, 0, 0, 0, 0, {621, 120}},
        {"long under the header", kLong, 2.5, 0.33, 0, 0, 90, {300, 150}},
        {"short under the caption", kShort, 2.6, 0, 0, 0, 0, {621, 1300}},
        {"long at the right edge", kLong, 2.4, 0.67, 0, 0, 0, {1200, 700}},
        {"short under the header grey 160 blur 2", kShort, 2.8, 0, 160, 2, 70, {900, 100}},
        {"long under the caption grey 190", kLong, 3.0, 0.33, 190, 0, 0, {500, 1350}},
        // Light codes on dark grounds, festive gold on red, pale grey on white.
        {"short inverted", kShort, 3.0, 0, 0, 0, 0, kMiddle, black, white},
        {"short inverted 2.0 px", kShort, 2.0, 0.33, 0, 0, 0, kMiddle, black, white},
        {"long inverted blur 2 quality 50", kLong, 2.6, 0, 0, 2, 50, kMiddle, black, white},
        {"short inverted under the header", kShort, 2.8, 0, 0, 0, 0, {621, 120}, black, white},
        {"short gold on red", kShort, 3.0, 0, 0, 0, 0, kMiddle, red, gold},
        {"short gold on red 2.1 px", kShort, 2.1, 0.67, 0, 0, 0, kMiddle, red, gold},
        {"long gold on red quality 70", kLong, 2.6, 0.33, 0, 0, 70, kMiddle, red, gold},
        {"short bright gold on red", kShort, 3.0, 0, 0, 0, 0, kMiddle, QColor(214, 40, 40),
         QColor(255, 215, 0)},
        {"short dark red on gold", kShort, 3.0, 0, 0, 0, 0, kMiddle, gold, red},
        {"short grey 210 on white", kShort, 3.0, 0, 0, 0, 0, kMiddle, white, QColor(210, 210, 210)},
        {"short grey 220 on white", kShort, 3.0, 0.33, 0, 0, 0, kMiddle, white,
         QColor(220, 220, 220)},
        {"long grey 220 on white quality 70", kLong, 2.6, 0, 0, 0, 70, kMiddle, white,
         QColor(220, 220, 220)},
        {"short grey 230 on white", kShort, 3.0, 0, 0, 0, 0, kMiddle, white, QColor(230, 230, 230)},
        {"short grey 240 on white", kShort, 3.0, 0, 0, 0, 0, kMiddle, white, QColor(240, 240, 240)},
        {"short grey 245 on white", kShort, 3.0, 0, 0, 0, 0, kMiddle, white, QColor(245, 245, 245)},
        {"short grey 250 on white", kShort, 3.0, 0, 0, 0, 0, kMiddle, white, QColor(250, 250, 250)},
        {"long grey 240 on white quality 70", kLong, 2.6, 0, 0, 0, 70, kMiddle, white,
         QColor(240, 240, 240)},
        {"short grey 220", kShort, 3.0, 0, 220, 0, 0},
        {"short grey 230", kShort, 3.0, 0, 230, 0, 0},
    };
    for (const Row& row : rows) {
      QTest::newRow(row.name) << row.text << row.modulePixels << row.phase << row.grey << row.blur
                              << row.quality << row.centre << row.ground << row.ink;
    }
  }

  // Silent only where the engine reads the code; never "lost" where the engine and zbar both
  // read it; "too small" exactly below the limit, as the engine measures the code on the poster
  // (a code the poster would have covered or shrunk is shown larger than drawn).
  void verdictFollowsWeChat() {
    QFETCH(QString, text);
    QFETCH(double, modulePixels);
    QFETCH(double, phase);
    QFETCH(int, grey);
    QFETCH(int, blur);
    QFETCH(int, quality);
    QFETCH(QPointF, centre);
    QFETCH(QColor, ground);
    QFETCH(QColor, ink);

    QImage picture = GreenPicture(kPicture);
    if (ground.isValid()) picture.fill(ground);
    const double module = modulePixels / kStretch;
    QImage probe(1, 1, QImage::Format_RGB32);
    const int modules = DrawQrCode(probe, text, {0, 0, 1, 1});
    const double side = modules * module;
    const QPointF corner = centre - QPointF(side, side) / 2 + QPointF(phase, phase) * module;
    DrawQrCode(picture, text, {corner, QSizeF(side, side)}, QrText::Utf8WithEci,
               ink.isValid() ? ink : QColor(grey, grey, grey),
               ground.isValid() ? ground : QColor(Qt::white));
    picture = Blurred(picture, blur);
    QTemporaryDir dir;
    const QString path = dir.filePath(quality > 0 ? "mine.jpg" : "mine.png");
    // PNG without compression: quick to write and to read.
    QVERIFY(quality > 0 ? picture.save(path, "JPEG", quality) : picture.save(path, "PNG", 100));

    answers_ = {path};
    QVERIFY(ClickAndWait(*window_, window_->loadPictureButton()));
    QVERIFY(ClickAndWait(*window_, window_->generateButton()));
    const QString status = window_->statusEdit()->text();
    QVERIFY2(status.startsWith(kDone), qPrintable(status));
    const QString note = status.mid(kDone.size());

    bool weChat = false;
    double posterModule = modulePixels;
    for (const WeChatCode& code : WeChatFinds(PosterFile())) {
      if (code.text != text) continue;
      weChat = true;
      posterModule = code.side / modules;
    }
    const bool zbar = ZbarReads(PosterFile()).contains(text);
    const QString seen =
        QStringLiteral("status \"%1\", WeChat %2, zbar %3")
            .arg(status,
                 weChat ? QStringLiteral("reads %1 px modules").arg(posterModule, 0, 'f', 2)
                        : QStringLiteral("reads nothing"),
                 zbar ? "reads" : "reads nothing");
    if (!weChat) QVERIFY2(!note.isEmpty(), qPrintable("silent on a code WeChat misses: " + seen));
    if (weChat && zbar) {
      QVERIFY2(!note.contains(QStringLiteral("无法识别")) &&
                   !note.contains(QStringLiteral("未识别到二维码")),
               qPrintable("a readable code called lost: " + seen));
    }
    if (note == PosterQrNote(PosterQrVerdict::TooSmall)) {
      QVERIFY2(posterModule < kSmallestSafeModulePixels + kSizeTolerance, qPrintable(seen));
    }
    if (note.isEmpty()) {
      QVERIFY2(posterModule >= kSmallestSafeModulePixels - kSizeTolerance,
               qPrintable("small code not flagged: " + seen));
    }
  }

 private:
  QStringList answers_;
  std::unique_ptr<MainWindow> window_;
};

int main(int argc, char** argv) {
  return test::ExecInTemporaryHome<PosterQrAgreementTest>(argc, argv, home);
}

#include "poster_qr_agreement_test.moc"
