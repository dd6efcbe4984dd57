// SPDX-License-Identifier: MIT
#include "app_test_support.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include "app/window/main_window.h"

namespace plakora::test {

bool ShowAndWaitForExposure(QWidget& window) {
  window.show();
  return QTest::qWaitForWindowExposed(&window);
}

bool WaitUntilIdle(MainWindow& window) {
  // The spy exists before isIdle is first asked, and isIdle is asked again after each signal, so
  // work that starts again right after becoming idle is waited out too; the limit applies to each
  // wait, not to the whole.
  QSignalSpy idle(&window, &MainWindow::becameIdle);
  while (!window.isIdle()) {
    if (!idle.wait(kWorkLimitMs)) return false;
  }
  return true;
}

bool ClickAndWait(MainWindow& window, QWidget* button) {
  QTest::mouseClick(button, Qt::LeftButton);
  return WaitUntilIdle(window);
}

UnprivilegedRun RunCurrentRowAsNobody() {
  // Debian's nobody and nogroup.
  const QString nobody = QStringLiteral("65534");
  const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
  // Without setpriv the row is reported as skipped, not as failed.
  if (setpriv.isEmpty()) return {QStringLiteral("no setpriv to run the row as nobody"), false, {}};
  QProcess child;
  // Merged channels put setpriv's own messages and the row's test output in one stream, which the
  // checks below read.
  child.setProcessChannelMode(QProcess::MergedChannels);
  // The child is this same test program, given function:tag so that it runs only the current row,
  // under the changed user and group ids and with no supplementary groups.
  child.start(setpriv, {QStringLiteral("--reuid=") + nobody, QStringLiteral("--regid=") + nobody,
                        QStringLiteral("--clear-groups"), QStringLiteral("--"),
                        QCoreApplication::applicationFilePath(),
                        QString::fromUtf8(QTest::currentTestFunction()) + ':' +
                            QString::fromUtf8(QTest::currentDataTag())});
  if (!child.waitForFinished(kWorkLimitMs)) {
    // A child that outlives the limit is killed and reaped before its output so far is returned,
    // so no process is left running.
    child.kill();
    child.waitForFinished();
    return {{},
            false,
            QStringLiteral("the row as nobody did not end: ") +
                QString::fromLocal8Bit(child.readAll())};
  }
  const QString output = QString::fromLocal8Bit(child.readAll());
  // Ids the child cannot take, or a program nobody may not run, leave nothing to judge.
  if (output.startsWith(QStringLiteral("setpriv:"))) return {output, false, output};
  // A pass needs a normal exit with status 0; a crash or any failed check counts as not passed.
  return {{}, child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output};
}

bool ShowAndWaitForActivation(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

void TypeAmount(MainWindow& window, const QString& text) {
  QLineEdit* edit = window.amountEdit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  for (const QChar c : text) {
    // ASCII goes through ordinary key clicks, and any other character, such as a full-width digit,
    // goes through an input method commit.
    if (c.unicode() < 0x80) {
      QTest::keyClick(edit, c.toLatin1());
    } else {
      // What a Chinese input method does: it commits the character it composed.
      QInputMethodEvent commit;
      commit.setCommitString(QString(c));
      QCoreApplication::sendEvent(edit, &commit);
    }
  }
}

QImage Paint(QWidget* widget) {
  QImage image(widget->size(), QImage::Format_RGB32);
  // Magenta marks whatever the widget leaves unpainted, and it passes none of IsRed, IsBlue,
  // IsDark or IsNearWhite.
  image.fill(Qt::magenta);
  QPainter painter(&image);
  widget->render(&painter);
  return image;
}

int CountPixels(const QImage& image, const QRect& rect, const std::function<bool(QRgb)>& test) {
  int count = 0;
  // Clipping to the image keeps pixel() inside it, so a rect that reaches past the edge counts
  // only what lies inside.
  const QRect inside = rect.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

QRect DifferenceBounds(const QImage& a, const QImage& b, const QRect& area) {
  QRect bounds;
  const QRect inside = area.intersected(a.rect()).intersected(b.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      // Uniting with a null QRect yields the other rect, so the first differing pixel starts the
      // bounds.
      if (a.pixel(x, y) != b.pixel(x, y)) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

bool IsRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; }
bool IsBlue(QRgb p) { return qBlue(p) > 240 && qRed(p) < 15 && qGreen(p) < 15; }
bool IsDark(QRgb p) { return qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60; }
bool IsNearWhite(QRgb p) { return qRed(p) > 235 && qGreen(p) > 235 && qBlue(p) > 235; }

QString ShownColour(MainWindow& window) {
  // Only this one pixel is sampled, and blue is tested before red; a colour that matches neither
  // gives "other".
  const QRgb below = Paint(&window).pixel(200, 500);
  if (IsBlue(below)) return QStringLiteral("blue");
  if (IsRed(below)) return QStringLiteral("red");
  return QStringLiteral("other");
}

QByteArray EncodedPicture(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

QByteArray SolidPictureBytes(QColor colour, const char* format) {
  QImage image(120, 90, QImage::Format_RGB32);
  image.fill(colour);
  return EncodedPicture(image, format);
}

}  // namespace plakora::test
