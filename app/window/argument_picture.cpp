// SPDX-License-Identifier: MIT
#include "argument_picture.h"

#include <QDir>
#include <QFileInfo>

#include "main_window.h"

namespace plakora {

QStringList ArgumentPaths(const QStringList& arguments, const QString& startFolder) {
  const QDir start(startFolder);
  QStringList paths;
  for (const QString& argument : arguments) {
    // Relative arguments are resolved against startFolder and cleanPath folds the "." and ".."
    // parts: start "C:/Users/a" with argument "../b/x.jpg" gives "C:/Users/a/../b/x.jpg", then
    // "C:/Users/b/x.jpg".
    if (!argument.isEmpty()) paths.append(QDir::cleanPath(start.absoluteFilePath(argument)));
  }
  return paths;
}

void OpenArgumentPicture(MainWindow& window, const QStringList& paths) {
  if (paths.isEmpty()) return;
  for (const QString& path : paths) {
    const QFileInfo file(path);
    if (!file.isFile()) continue;
    // Counts every other path, files or not: three paths with the first loading gives 2, so the
    // note reports 2 ignored.
    const qsizetype others = paths.size() - 1;
    window.openPictureFile(
        path,
        others == 0
            ? QString()
            : QStringLiteral("已载入 %1，其余 %2 个参数已忽略").arg(file.fileName()).arg(others));
    return;
  }
  // No path was a file, so the failure names only the first path.
  const QFileInfo first(paths.first());
  window.showLoadFailure(first.fileName(), first.isDir() ? QStringLiteral("这是一个文件夹")
                                                         : QStringLiteral("文件不存在"));
}

}  // namespace plakora
