// SPDX-License-Identifier: MIT
// A poster file another program holds open, as Windows' viewers and virus scanners do: 生成图片
// says so and keeps the poster, and writes it once the file is let go.
#include <windows.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/window/main_window.h"
#include "app_test_support.h"
#include "poster/output/poster_names.h"
#include "runtime/platform/desktop_folder.h"
#include "tests/support/file_contents.h"

using namespace plakora;
using namespace plakora::test;

namespace {

QTemporaryDir* home = nullptr;

// Opened for reading without sharing the right to delete or write, as a viewer opens a file.
HANDLE Hold(const QString& path) {
  return CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), GENERIC_READ,
                     FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

class HeldPosterTest : public QObject {
  Q_OBJECT
 private slots:
  void aHeldPosterIsKeptAndTheMerchantToldWhy() {
    const QDir folder(PosterFolderPath(GetDesktopFolder()));
    const QString poster = folder.filePath("1号设备10元.jpg");
    MainWindow window;
    QVERIFY(ShowAndWaitForExposure(window));
    QVERIFY(ClickAndWait(window, window.generateButton()));
    const QByteArray written = ReadAll(poster);
    QVERIFY(!written.isEmpty());

    // The same poster again, while the first is held.
    const HANDLE held = Hold(poster);
    QVERIFY(held != INVALID_HANDLE_VALUE);
    QVERIFY(ClickAndWait(window, window.generateButton()));
    QCOMPARE(window.statusEdit()->text(),
             QString("生成失败 -> 1号设备10元，文件被其他程序占用，请关闭后重试"));
    CloseHandle(held);
    QCOMPARE(ReadAll(poster), written);
    // No temporary copy is left beside it.
    QCOMPARE(folder.entryList({"1号设备10元.jpg*"}, QDir::Files | QDir::Hidden),
             QStringList{"1号设备10元.jpg"});

    QVERIFY(ClickAndWait(window, window.generateButton()));
    QVERIFY2(window.statusEdit()->text().startsWith("生成完毕 -> 1号设备10元"),
             qPrintable(window.statusEdit()->text()));
  }
};

int main(int argc, char** argv) {
  return test::ExecInTemporaryHome<HeldPosterTest>(argc, argv, home);
}

#include "held_poster_test.moc"
