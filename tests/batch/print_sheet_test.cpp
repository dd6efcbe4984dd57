// SPDX-License-Identifier: MIT
// Posters laid out for cutting, as a PDF reader shows the sheet: each in its place at its size,
// crop marks on its trim lines outside it, the bleed continuing its edges, and a code WeChat
// reads on every poster of a 300 dpi raster.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <optional>

#include "tests/app/qr_engines.h"
#include "tests/batch/batch_runner.h"
#include "tests/batch/poppler_tools.h"

using namespace plakora::test;

namespace {

const QString kPayment = QStringLiteral("wxp://f2f0plakora裁切");
constexpr double kRasterDpi = 300;
// The positions and sizes a print shop can rely on.
constexpr double kToleranceMm = 0.2;

double Px(double mm) { return mm * kRasterDpi / 25.4; }
double Mm(double px) { return px * 25.4 / kRasterDpi; }

QRgb At(const QImage& page, double xMm, double yMm) {
  return page.pixel(static_cast<int>(Px(xMm)), static_cast<int>(Px(yMm)));
}
bool Dark(QRgb pixel) { return qGray(pixel) < 100; }
bool Paper(QRgb pixel) { return qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245; }
QString Colour(QRgb pixel) {
  return QString("rgb(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}
bool Alike(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) < 16 && std::abs(qGreen(a) - qGreen(b)) < 16 &&
         std::abs(qBlue(a) - qBlue(b)) < 16;
}

// The middle of the dark pixels on a line from `fromMm` 3 mm long along `x` or down `y`: where
// a crop mark crossing the line lies, in mm; none when nothing dark crosses it.
std::optional<double> MarkAcross(const QImage& page, QPointF fromMm, bool alongX) {
  double sum = 0;
  int count = 0;
  for (int step = 0; step < static_cast<int>(Px(3)); ++step) {
    const QPointF at = fromMm + (alongX ? QPointF(Mm(step), 0) : QPointF(0, Mm(step)));
    if (Dark(At(page, at.x(), at.y()))) {
      sum += alongX ? at.x() : at.y();
      ++count;
    }
  }
  if (count == 0) return std::nullopt;
  return sum / count + Mm(0.5);  // a pixel's middle, not its corner
}

}  // namespace

class PrintSheetTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    for (const char* tool : {"pdfinfo", "pdftoppm", "pdftotext"}) {
      QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
               "poppler-utils is missing: scripts/setup --tests installs it");
    }
  }

  // Six posters, three devices with two amounts each; the trimmed posters of a page as the
  // layout puts them, in mm from the page's top-left corner.
  void postersLieInTheirPlacesWithMarksAndBleed_data() {
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<double>("bleed");
    QTest::addColumn<QSizeF>("pageMm");
    QTest::addColumn<QList<QRectF>>("places");
    QTest::addColumn<QString>("said");
    const double w4 = 94.5;
    const double h4 = w4 * 520 / 384;
    QTest::newRow("four to A4, as large as they fit")
        << QStringList{"--page", "a4", "--per-page", "4"} << 0.0 << QSizeF(210, 297)
        << QList<QRectF>{{9, 19.03125, w4, h4},
                         {106.5, 19.03125, w4, h4},
                         {9, 150, w4, h4},
                         {106.5, 150, w4, h4}}
        << "PDF 用 A4 纸竖放，每页 4 张（2 列 × 2 行），海报 94.5 × 128 毫米，无出血";
    const double wb = 88.5;
    const double hb = wb * 520 / 384;
    QTest::newRow("four to A4 with 3 mm of bleed")
        << QStringList{"--page", "a4", "--per-page", "4", "--bleed", "3"} << 3.0 << QSizeF(210, 297)
        << QList<QRectF>{{12, 24.15625, wb, hb},
                         {109.5, 24.15625, wb, hb},
                         {12, 153, wb, hb},
                         {109.5, 153, wb, hb}}
        << "海报 88.5 × 119.8 毫米，出血 3 毫米";
    // Upright, A4 takes two posters at most 101.9 mm wide: the sheet is turned.
    const double h6 = 105.0 * 520 / 384;
    QTest::newRow("two A6 to A4, turned")
        << QStringList{"--page", "a4", "--per-page", "2", "--size", "a6"} << 0.0 << QSizeF(297, 210)
        << QList<QRectF>{{42, 33.90625, 105, h6}, {150, 33.90625, 105, h6}}
        << "印刷尺寸 a6（105 × 148 毫米）：海报按宽度放入，105 × 142.2 毫米";
  }
  void postersLieInTheirPlacesWithMarksAndBleed() {
    QFETCH(QStringList, layout);
    QFETCH(double, bleed);
    QFETCH(QSizeF, pageMm);
    QFETCH(QList<QRectF>, places);
    QFETCH(QString, said);
    QTemporaryDir work;
    const QString picture = QrPicture(work.path(), kPayment);
    const QString pdf = work.filePath("sheet.pdf");
    const BatchRun run =
        RunBatch(QStringList{"--picture", picture, "--devices", "1-3", "--amounts", "10,20",
                             "--out", work.filePath("out"), "--pdf", pdf, "--quiet"} +
                     layout,
                 work.filePath("home"));
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    QVERIFY2(run.out.contains(said), qPrintable(run.out));

    const int perPage = static_cast<int>(places.size());
    const int pages = (6 + perPage - 1) / perPage;
    const PdfInfo info = ReadPdfInfo(pdf);
    QCOMPARE(info.pages, pages);
    QVERIFY2(
        std::abs(info.pageSize.width() - pageMm.width() * kPointsPerMm) <= 1 &&
            std::abs(info.pageSize.height() - pageMm.height() * kPointsPerMm) <= 1,
        qPrintable(QString("%1 x %2 pts").arg(info.pageSize.width()).arg(info.pageSize.height())));

    for (int p = 1; p <= pages; ++p) {
      const QString prefix = work.filePath(QString("page%1").arg(p));
      const QString number = QString::number(p);
      RunTool("pdftoppm", {"-r", QString::number(kRasterDpi), "-png", "-f", number, "-l", number,
                           "-singlefile", pdf, prefix});
      const QImage page(prefix + ".png");
      QVERIFY(!page.isNull());
      const QString words = RunTool("pdftotext", {"-bbox", "-f", number, "-l", number, pdf, "-"});
      for (int slot = 0; slot < perPage; ++slot) {
        const int order = (p - 1) * perPage + slot;
        const QRectF trim = places[slot];
        const QString where = QString("page %1, place %2").arg(p).arg(slot + 1);
        if (order >= 6) {
          QVERIFY2(Paper(At(page, trim.center().x(), trim.center().y())), qPrintable(where));
          continue;
        }
        checkPlace(page, trim, bleed, where);
        checkBleed(page, trim, bleed, where);
        // Device by device, each device's amounts in the order given.
        const QString device = QString::number(order / 2 + 1);
        const QString amount = order % 2 == 0 ? "10" : "20";
        const QStringList inside = WordsInside(words, trim);
        QVERIFY2(inside.contains(device) && inside.contains(amount),
                 qPrintable(where + ": " + inside.join(' ')));
        const QString poster = work.filePath(QString("poster%1.png").arg(order));
        const QRectF cut(Px(trim.x() - 2), Px(trim.y() - 2), Px(trim.width() + 4),
                         Px(trim.height() + 4));
        QVERIFY(page.copy(cut.toRect()).save(poster));
        QVERIFY2(WeChatReads(poster) == QStringList{kPayment}, qPrintable(where));
      }
    }
  }

 private:
  // The crop marks give the trim: each lies on a trim line, beyond the bleed, outside the
  // poster, and the four of two opposite corners say where all four edges are.
  void checkPlace(const QImage& page, const QRectF& trim, double bleed, const QString& where) {
    const double out = bleed + 1.5;  // half way along a mark
    const std::optional<double> top =
        MarkAcross(page, QPointF(trim.left() - out, trim.top() - 1.5), false);
    const std::optional<double> left =
        MarkAcross(page, QPointF(trim.left() - 1.5, trim.top() - out), true);
    const std::optional<double> bottom =
        MarkAcross(page, QPointF(trim.right() + out, trim.bottom() - 1.5), false);
    const std::optional<double> right =
        MarkAcross(page, QPointF(trim.right() - 1.5, trim.bottom() + out), true);
    QVERIFY2(top && left && bottom && right, qPrintable(where + ": a crop mark is missing"));
    const QRectF measured(QPointF(*left, *top), QPointF(*right, *bottom));
    const auto near = [](double a, double b) { return std::abs(a - b) <= kToleranceMm; };
    QVERIFY2(near(measured.left(), trim.left()) && near(measured.top(), trim.top()) &&
                 near(measured.width(), trim.width()) && near(measured.height(), trim.height()),
             qPrintable(QString("%1: %2, %3, %4 × %5 mm")
                            .arg(where)
                            .arg(measured.left())
                            .arg(measured.top())
                            .arg(measured.width())
                            .arg(measured.height())));
    // The mark runs its length up to the bleed and stops there: nothing of it on the poster.
    for (const double along : {0.3, 2.7}) {
      QVERIFY2(Dark(At(page, trim.left() - bleed - along, trim.top())), qPrintable(where));
    }
    QVERIFY2(!Dark(At(page, trim.left() - bleed + 0.3, trim.top())), qPrintable(where));
    QVERIFY2(!Dark(At(page, trim.left(), trim.top() - bleed + 0.3)), qPrintable(where));
  }

  // Beyond the trim the poster's edge colours go on as far as the bleed, then the paper.
  void checkBleed(const QImage& page, const QRectF& trim, double bleed, const QString& where) {
    const QPointF middle = trim.center();
    const QRgb leftEdge = At(page, trim.left() + 0.3, middle.y());
    const QRgb topEdge = At(page, middle.x(), trim.top() + 0.3);
    // The picture's green at the sides; the header's top row is all but white.
    QVERIFY2(!Paper(leftEdge), qPrintable(where + ": " + Colour(leftEdge)));
    QVERIFY2(Paper(At(page, trim.left() - bleed - 0.5, middle.y())), qPrintable(where));
    QVERIFY2(Paper(At(page, middle.x(), trim.top() - bleed - 0.5)), qPrintable(where));
    if (bleed == 0) return;
    const QRgb leftBleed = At(page, trim.left() - bleed + 0.3, middle.y());
    QVERIFY2(Alike(leftBleed, leftEdge), qPrintable(where + ": " + Colour(leftBleed)));
    const QRgb topBleed = At(page, middle.x(), trim.top() - bleed + 0.3);
    QVERIFY2(Alike(topBleed, topEdge), qPrintable(where + ": " + Colour(topBleed)));
    QVERIFY2(Alike(At(page, trim.right() + bleed - 0.3, middle.y()),
                   At(page, trim.right() - 0.3, middle.y())),
             qPrintable(where));
    QVERIFY2(Alike(At(page, trim.left() - bleed + 0.3, trim.top() - bleed + 0.3),
                   At(page, trim.left() + 0.3, trim.top() + 0.3)),
             qPrintable(where));
  }

  // The words pdftotext finds whose middle lies inside `rectMm`.
  static QStringList WordsInside(const QString& bbox, const QRectF& rectMm) {
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QStringList inside;
    for (const QRegularExpressionMatch& match : word.globalMatch(bbox)) {
      const QPointF middle((match.captured(1).toDouble() + match.captured(3).toDouble()) / 2,
                           (match.captured(2).toDouble() + match.captured(4).toDouble()) / 2);
      if (rectMm.contains(middle / kPointsPerMm)) inside.append(match.captured(5));
    }
    return inside;
  }
};

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrintSheetTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "print_sheet_test.moc"
