// SPDX-License-Identifier: MIT
#include "pictures_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "desktop_folder.h"

namespace plakora {

QString GetPicturesFolder() {
  // The platform names these folders whether they exist or not.
  for (const QString& folder :
       {QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), GetDesktopFolder()}) {
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  }
  return QDir::homePath();
}

}  // namespace plakora
