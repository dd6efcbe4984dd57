// SPDX-License-Identifier: MIT
// The PDF writer says when it could not write, rather than leave an empty document behind.
#include "batch/poster_pdf.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace plakora::batch;

namespace {

void PaintSomething(QPainter& painter) { painter.fillRect(QRect(0, 0, 384, 520), Qt::darkGreen); }

}  // namespace

class PosterPdfTest : public QObject {
  Q_OBJECT
 private slots:
  // Each row pairs a device kind with how finish()'s message must begin; an empty failure means
  // the PDF must succeed.
  void aDeviceThatTakesNoBytesFailsThePdf_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("failure");
    QTest::newRow("memory") << "memory"
                            << "";
    QTest::newRow("memory open for reading") << "read-only"
                                             << "PDF 无法写入";
    QTest::newRow("a folder's path") << "folder"
                                     << "PDF 无法写入：";
  }
  void aDeviceThatTakesNoBytesFailsThePdf() {
    QFETCH(QString, device);
    QFETCH(QString, failure);
    QTemporaryDir work;
    QByteArray bytes;
    std::unique_ptr<QIODevice> out;
    if (device == "folder") {
      // This QFile is on the temporary folder's own path, a directory, and is left unopened.
      out = std::make_unique<QFile>(work.path());
    } else {
      // The buffer writes into bytes, which the checks below read. In the "memory" row it stays
      // closed.
      out = std::make_unique<QBuffer>(&bytes);
      // Opened read-only, the device is open but takes no writes.
      if (device == "read-only") QVERIFY(out->open(QIODevice::ReadOnly));
    }

    // Because pdf is declared after out, it is destroyed before the device it writes to.
    PosterPdf pdf(PrintLayout{}, out.get());
    pdf.addPoster(PaintSomething);
    pdf.addPoster(PaintSomething);
    // An empty result means success; otherwise it is the failure message.
    const QString said = pdf.finish();
    if (failure.isEmpty()) {
      QVERIFY2(said.isEmpty(), qPrintable(said));
      QCOMPARE(pdf.pageCount(), 2);
      QVERIFY(bytes.startsWith("%PDF-"));
      QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    } else {
      // Only the start of the message is compared, so the text after "：" may vary.
      QVERIFY2(said.startsWith(failure), qPrintable(said));
      QCOMPARE(pdf.pageCount(), 0);
      QVERIFY(bytes.isEmpty());
    }
  }
};

QTEST_MAIN(PosterPdfTest)
#include "poster_pdf_test.moc"
