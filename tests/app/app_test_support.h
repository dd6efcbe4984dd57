// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/window/file_chooser.h"
#include "tests/support/work_limit.h"

class QWidget;

namespace plakora {
class MainWindow;
}

namespace plakora::test {

// Answers the open-file dialog from a script: each call takes the next answer; an empty
// answer is a cancel.
class ScriptedFileChooser : public FileChooser {
 public:
  explicit ScriptedFileChooser(QStringList* answers) : answers_(answers) {}
  QString chooseFileToOpen(QWidget*, const QString& previous) override {
    offered.append(previous);
    return answers_->isEmpty() ? QString() : answers_->takeFirst();
  }
  QStringList offered;

 private:
  QStringList* answers_;
};

// Shows the window and waits until the platform has exposed it; false when it never is.
bool ShowAndWaitForExposure(QWidget& window);

// Waits, on the window's own signal, until nothing is under way (MainWindow::isIdle()); false
// when that takes more than kWorkLimitMs.
bool WaitUntilIdle(MainWindow& window);

// Clicks a button of the window and waits until the picture it loads, or the poster it
// makes, is done, as WaitUntilIdle.
bool ClickAndWait(MainWindow& window, QWidget* button);

// What the current test row gave when run again in a child process as the unprivileged user
// nobody, for rows that root passes by its rights alone (a file it reads whatever its
// permission bits). `skipped` says why the row could not run there; `output` is the child's.
struct UnprivilegedRun {
  QString skipped;
  bool passed = false;
  QString output;
};
UnprivilegedRun RunCurrentRowAsNobody();

// Shows the window, activates it and waits until it has the keyboard; false when it never does.
bool ShowAndWaitForActivation(QWidget& window);

// Replaces the amount the way a user does: select all, delete, type.
void TypeAmount(MainWindow& window, const QString& text);

// What the widget paints, at scale 1, as an RGB32 image.
QImage Paint(QWidget* widget);

// Pixels inside `rect` for which `test` holds.
int CountPixels(const QImage& image, const QRect& rect, const std::function<bool(QRgb)>& test);

// The bounding box of the pixels inside `area` that differ between two paints of the same
// size; a null rect when none do.
QRect DifferenceBounds(const QImage& a, const QImage& b, const QRect& area);

// "blue", "red" or "other": the colour the poster shows low in its picture, where the test
// pictures are plain.
QString ShownColour(MainWindow& window);

// `image` encoded as `format` ("PNG", "JPG", "BMP"), as a picture file holds it.
QByteArray EncodedPicture(const QImage& image, const char* format);

// A plain 120 × 90 picture of `colour`, encoded as `format`.
QByteArray SolidPictureBytes(QColor colour, const char* format);

bool IsRed(QRgb p);
bool IsBlue(QRgb p);
bool IsDark(QRgb p);
bool IsNearWhite(QRgb p);

// Runs the Qt test object `Test` with HOME and XDG_CONFIG_HOME in a temporary folder, so that
// the desktop, the pictures folder and the settings the window uses are the test's own; `home`
// points at that folder while the tests run.
template <class Test>
int ExecInTemporaryHome(int argc, char** argv, QTemporaryDir*& home) {
  QTemporaryDir temporaryHome;
  home = &temporaryHome;
  qputenv("HOME", temporaryHome.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (temporaryHome.path() + "/.config").toUtf8());
  QApplication app(argc, argv);
  Test test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace plakora::test
