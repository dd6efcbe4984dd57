// SPDX-License-Identifier: MIT
// Print posters as a print shop gets them: larger JPEGs drawn afresh, not enlarged, and a PDF
// whose pages a PDF reader shows at the asked size with the amount as text and a code that
// WeChat reads.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cmath>

#include "runtime/qr/find_qr_codes.h"
#include "tests/app/qr_engines.h"
#include "tests/batch/batch_runner.h"
#include "tests/batch/poppler_tools.h"
#include "tests/support/qr_pictures.h"

using namespace plakora::test;

namespace {

const QString kPayment = QStringLiteral("wxp://f2f0plakora打印");

// Brightness, 0 to 255.
int Grey(QRgb pixel) { return qGray(pixel); }

// Pixels near an edge of `picture`: where brightness changes by more than `step` within
// `reach` pixels. Text and picture edges land a pixel or two apart when drawn at another size.
QImage EdgesNear(const QImage& picture, int step, int reach) {
  QImage edges(picture.size(), QImage::Format_Grayscale8);
  edges.fill(0);
  for (int y = 1; y < picture.height() - 1; ++y) {
    for (int x = 1; x < picture.width() - 1; ++x) {
      const int here = Grey(picture.pixel(x, y));
      if (std::abs(here - Grey(picture.pixel(x + 1, y))) <= step &&
          std::abs(here - Grey(picture.pixel(x, y + 1))) <= step) {
        continue;
      }
      for (int dy = -reach; dy <= reach; ++dy) {
        const int row = std::clamp(y + dy, 0, picture.height() - 1);
        uchar* line = edges.scanLine(row);
        for (int dx = -reach; dx <= reach; ++dx)
          line[std::clamp(x + dx, 0, picture.width() - 1)] = 1;
      }
    }
  }
  return edges;
}

// How sharp the picture is in `area`: the mean squared brightness step between neighbours.
double Sharpness(const QImage& picture, const QRect& area) {
  double sum = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x < area.right(); ++x) {
      const int step = Grey(picture.pixel(x + 1, y)) - Grey(picture.pixel(x, y));
      sum += step * step;
    }
  }
  return sum / (area.width() * area.height());
}

}  // namespace

class PrintPostersTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    for (const char* tool : {"pdfinfo", "pdftoppm", "pdftotext", "pdfimages"}) {
      QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
               "poppler-utils is missing: scripts/setup --tests installs it");
    }
  }

  // The scale-3 poster is the scale-1 one drawn three times larger: everything in the same
  // place, only edges may differ, and those are sharper than an enlargement's.
  void scaleThreeIsTheWindowsPosterDrawnLarger() {
    QTemporaryDir work;
    const QString picture = QrPicture(work.path(), kPayment);
    QVERIFY(!picture.isEmpty());
    for (const char* scale : {"1", "3"}) {
      const BatchRun run = RunBatch({"--picture", picture, "--devices", "4", "--amount", "250",
                                     "--scale", scale, "--out", work.filePath(scale)},
                                    work.filePath("home"));
      QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    }
    const QImage small(work.filePath("1/4号设备250元.jpg"));
    const QImage large(work.filePath("3/4号设备250元.jpg"));
    QCOMPARE(small.size(), QSize(384, 520));
    QCOMPARE(large.size(), QSize(1152, 1560));

    const QImage enlarged =
        small.scaled(large.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage edges = EdgesNear(enlarged, 12, 6);
    qint64 away = 0;
    qint64 differing = 0;
    for (int y = 0; y < large.height(); ++y) {
      for (int x = 0; x < large.width(); ++x) {
        if (edges.constScanLine(y)[x] != 0) continue;
        ++away;
        if (std::abs(Grey(large.pixel(x, y)) - Grey(enlarged.pixel(x, y))) > 16) ++differing;
      }
    }
    // Away from edges the two agree: a text or picture out of place would show here.
    QVERIFY2(away > large.width() * large.height() / 2, qPrintable(QString::number(away)));
    QVERIFY2(differing * 1000 < away, qPrintable(QString("%1 of %2").arg(differing).arg(away)));

    // Drawn at their size, not enlarged: the header's texts, the caption over the picture, and
    // the picture's own QR code, resampled from the picture file.
    for (const QRect& area :
         {QRect(60, 20, 1050, 190), QRect(300, 1160, 560, 100), QRect(330, 550, 500, 500)}) {
      QVERIFY2(
          Sharpness(large, area) > 1.4 * Sharpness(enlarged, area),
          qPrintable(
              QString("%1 against %2").arg(Sharpness(large, area)).arg(Sharpness(enlarged, area))));
    }
    QCOMPARE(WeChatReads(work.filePath("3/4号设备250元.jpg")), QStringList{kPayment});
  }

  // A code fine on a counter card is too small on a badge: the printed size decides.
  void tooSmallMeansTooSmallOnPaper_data() {
    QTest::addColumn<QString>("printWidth");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("9 cm card") << "90" << 0;
    QTest::newRow("2 cm badge") << "20" << 3;
  }
  void tooSmallMeansTooSmallOnPaper() {
    QFETCH(QString, printWidth);
    QFETCH(int, exitCode);
    QTemporaryDir work;
    const QString picture = QrPicture(work.path(), kPayment);
    const BatchRun run =
        RunBatch({"--picture", picture, "--devices", "1", "--scale", "2", "--print-width",
                  printWidth, "--out", work.filePath("out"), "--pdf", work.filePath("a.pdf")},
                 work.filePath("home"));
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.out + run.err));
    const bool tooSmall = exitCode == 3;
    QCOMPARE(run.out.contains("1号设备10元.jpg：二维码太小"), tooSmall);
    QCOMPARE(run.out.contains("第 1 页 1号设备10元：二维码太小"), tooSmall);
  }

  void pdfHasAPagePerPosterAtItsPrintedSize_data() {
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QSizeF>("pageMm");
    QTest::addColumn<QSizeF>("posterMm");
    QTest::newRow("default: 9 cm, a page of its own")
        << QStringList{} << QSizeF(90, 121.875) << QSizeF(90, 121.875);
    QTest::newRow("12 cm on A4") << QStringList{"--print-width", "120", "--page", "a4"}
                                 << QSizeF(210, 297) << QSizeF(120, 162.5);
  }
  void pdfHasAPagePerPosterAtItsPrintedSize() {
    QFETCH(QStringList, layout);
    QFETCH(QSizeF, pageMm);
    QFETCH(QSizeF, posterMm);
    QTemporaryDir work;
    const QString picture = QrPicture(work.path(), kPayment);
    // Into the posters' folder, which the run itself makes.
    const QString pdf = work.filePath("out/海报.pdf");
    const BatchRun run =
        RunBatch(QStringList{"--picture", picture, "--devices", "2,5", "--amounts", "10,38",
                             "--out", work.filePath("out"), "--pdf", pdf} +
                     layout,
                 work.filePath("home"));
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    QVERIFY2(run.out.contains("已生成 PDF，共 4 页：" + QDir::toNativeSeparators(pdf)),
             qPrintable(run.out));

    const PdfInfo info = ReadPdfInfo(pdf);
    QCOMPARE(info.pages, 4);
    // Pages are whole points.
    QVERIFY2(
        std::abs(info.pageSize.width() - pageMm.width() * kPointsPerMm) <= 1 &&
            std::abs(info.pageSize.height() - pageMm.height() * kPointsPerMm) <= 1,
        qPrintable(QString("%1 x %2 pts").arg(info.pageSize.width()).arg(info.pageSize.height())));

    // The third page is 5号设备10元, as a reader shows it at 150 dpi.
    const QString prefix = work.filePath("page");
    RunTool("pdftoppm", {"-r", "150", "-png", "-f", "3", "-l", "3", "-singlefile", pdf, prefix});
    const QImage page(prefix + ".png");
    QVERIFY(!page.isNull());
    QCOMPARE(WeChatReads(prefix + ".png"), QStringList{kPayment});
    const QString text = RunTool("pdftotext", {"-f", "3", "-l", "3", pdf, "-"});
    QVERIFY2(text.contains("10") && text.contains("5") && !text.contains("38"), qPrintable(text));
    QVERIFY(RunTool("pdftotext", {"-f", "4", "-l", "4", pdf, "-"}).contains("38"));

    // The poster fills its place on the page, centred: white paper around it on A4 only.
    const double dotsPerMm = 150 / 25.4;
    const QSizeF poster = posterMm * dotsPerMm;
    const QPointF topLeft((page.width() - poster.width()) / 2,
                          (page.height() - poster.height()) / 2);
    // Near the header's bottom-left corner: its light blue.
    const QRgb header =
        page.pixel((topLeft + QPointF(poster.width() * 0.02, poster.height() * 0.13)).toPoint());
    QVERIFY2(qBlue(header) > qRed(header) + 30, qPrintable(QString::number(header, 16)));
    if (pageMm != posterMm) {
      QCOMPARE(page.pixel(5, 5), qRgb(255, 255, 255));
      // Nothing of the window beyond the poster's edges, its header row included.
      for (const QPointF& beside :
           {QPointF(-4, poster.height() / 2), QPointF(-4, 10), QPointF(poster.width() + 4, 10),
            QPointF(poster.width() + 4, poster.height() / 2)}) {
        QCOMPARE(page.pixel((topLeft + beside).toPoint()), qRgb(255, 255, 255));
      }
    }
  }

  // A picture not made for the layout is composed for print as for the screen: its code drawn
  // anew at the print scale, flat, in the built-in design's panel; in the PDF as shapes, so that
  // no picture on the page holds the code and the page still reads at a printer's resolution.
  void aComposedPosterPrintsAsComposed() {
    QTemporaryDir work;
    const QString picture = work.filePath("card.jpg");
    QVERIFY(RotatedCard(kPayment, 15).save(picture, "JPG", 92));
    const QString pdf = work.filePath("card.pdf");
    const BatchRun run = RunBatch({"--picture", picture, "--devices", "1", "--amount", "10",
                                   "--scale", "3", "--out", work.filePath("3"), "--pdf", pdf},
                                  work.filePath("home"));
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    const QString poster = work.filePath("3/1号设备10元.jpg");
    QCOMPARE(WeChatReads(poster), QStringList{kPayment});
    const QImage large = QImage(poster).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(large.size(), QSize(1152, 1560));
    const auto near = [](QRgb pixel, QRgb colour) {
      return std::abs(qRed(pixel) - qRed(colour)) < 12 &&
             std::abs(qGreen(pixel) - qGreen(colour)) < 12 &&
             std::abs(qBlue(pixel) - qBlue(colour)) < 12;
    };
    // The built-in design: green below the header, the white panel around the code.
    QVERIFY(near(large.pixel(3 * 200, 3 * 84), qRgb(34, 171, 57)));
    QVERIFY(near(large.pixel(3 * 45, 3 * 230), qRgb(255, 255, 255)));
    // Its modules drawn flat at the print scale, not enlarged: next to no grey inside the code.
    const std::vector<plakora::FoundQrCode> read = plakora::LocateQrCodes(large).codes;
    QCOMPARE(read.size(), std::size_t(1));
    QVERIFY2(MidToneShare(large, read.front().corners) < 0.02,
             qPrintable(QString::number(MidToneShare(large, read.front().corners))));

    const QString prefix = work.filePath("page");
    RunTool("pdftoppm", {"-r", "600", "-png", "-singlefile", pdf, prefix});
    QCOMPARE(WeChatReads(prefix + ".png"), QStringList{kPayment});
    // The pictures the page holds, each on its own: none of them is the code.
    const QString images = work.filePath("images");
    QVERIFY(QDir().mkpath(images));
    RunTool("pdfimages", {"-png", pdf, images + "/image"});
    const QStringList extracted = QDir(images).entryList({"*.png"}, QDir::Files);
    QVERIFY(!extracted.isEmpty());
    for (const QString& image : extracted) {
      QVERIFY2(WeChatReads(QDir(images).filePath(image)).isEmpty(), qPrintable(image));
    }
  }

  // A long price is drawn condensed; the PDF keeps it as text, as wide as on the poster file.
  void aCondensedAmountKeepsItsWidthInThePdf() {
    QTemporaryDir work;
    const QString pdf = work.filePath("out/海报.pdf");
    const BatchRun run = RunBatch(
        {"--devices", "1", "--amount", "88888", "--out", work.filePath("out"), "--pdf", pdf},
        work.filePath("home"));
    QVERIFY2(run.exitCode == 3, qPrintable(run.out + run.err));
    const QString prefix = work.filePath("page");
    RunTool("pdftoppm",
            {"-scale-to-x", "384", "-scale-to-y", "520", "-png", "-singlefile", pdf, prefix});
    // The columns between 号设备 and 元付款码 that hold dark ink.
    const auto inkColumns = [](const QImage& poster) {
      int left = 384;
      int right = -1;
      for (int y = 20; y < 60; ++y) {
        for (int x = 171; x < 225; ++x) {
          if (qGray(poster.pixel(x, y)) < 80) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
        }
      }
      return right - left + 1;
    };
    const int onPoster = inkColumns(QImage(work.filePath("out/1号设备88888元.jpg")));
    const int onPage = inkColumns(QImage(prefix + ".png"));
    QVERIFY2(onPoster > 40 && std::abs(onPage - onPoster) <= 3,
             qPrintable(QString("%1 px on the poster, %2 on the page").arg(onPoster).arg(onPage)));
  }
};

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrintPostersTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "print_posters_test.moc"
