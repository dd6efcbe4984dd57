// SPDX-License-Identifier: MIT
#include "batch_runner.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>

#include "tests/support/qr_pictures.h"

namespace plakora::test {

// The child gets a home of its own and no display, so a run cannot touch the user's settings or
// open a window.
BatchRun RunBatch(const QStringList& arguments, const QString& batchHome) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Without DISPLAY, WAYLAND_DISPLAY or a QT_QPA_PLATFORM override, the child sees no display
  // server, as on a headless machine.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(name);
  }
  environment.insert("HOME", batchHome);
  // Per the XDG convention, configuration is looked up under XDG_CONFIG_HOME, so it also lands
  // inside batchHome.
  environment.insert("XDG_CONFIG_HOME", batchHome + "/.config");
  process.setProcessEnvironment(environment);
  process.start(PLAKORA_BATCH, arguments);
  // A run that outlasts two minutes or crashes returns the default BatchRun: exitCode -1 and empty
  // output.
  if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit) {
    return {};
  }
  return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

QStringList FilesBelow(const QString& dir) {
  QStringList files;
  // Hidden and System also list dot-files and special entries, and Subdirectories walks the whole
  // tree.
  QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files.append(QDir(dir).relativeFilePath(it.next()));
  // Sorting removes the file system's own order, so two listings compare directly.
  files.sort();
  return files;
}

QString QrPicture(const QString& dir, const QString& text) {
  QImage picture = GreenPicture(QSize(1242, 1678));
  DrawQrCode(picture, text, QRectF(340, 580, 560, 560));
  const QString path = dir + "/收款码.png";
  // An empty path means the save failed.
  return picture.save(path, "PNG") ? path : QString();
}

}  // namespace plakora::test
