// SPDX-License-Identifier: MIT
#include "preview_poster.h"

#include <QDir>
#include <QFileInfo>

#include "poster/output/poster_names.h"

namespace plakora {

QString PreviewPoster(Shell& shell, const PreviewRequest& request) {
  const QString folder = PosterFolderPath(request.desktopFolder);
  if (!QDir().mkpath(folder)) return QStringLiteral("无法创建文件夹");
  const bool folderOpened = shell.open(folder);
  const QString file = PosterFilePath(request.desktopFolder, request.deviceText, request.amount);
  // A poster not made yet is no failure: the folder shows what there is.
  const bool fileOpened = !QFileInfo(file).isFile() || shell.open(file);
  if (!folderOpened && !fileOpened) return QStringLiteral("无法打开文件夹和文件");
  if (!folderOpened) return QStringLiteral("无法打开文件夹");
  if (!fileOpened) return QStringLiteral("无法打开文件");
  return {};
}

}  // namespace plakora
