// SPDX-License-Identifier: MIT
#include "write_file_atomically.h"

#include <QFileInfo>
#include <QSaveFile>

#include "file_error_reason.h"
#include "write_whole.h"

namespace plakora {

FileWriteResult WriteFileAtomically(const QString& path, ByteView bytes) {
  if (QFileInfo(path).isDir()) return {QStringLiteral("同名文件夹已存在")};
  QSaveFile file(path);
  // Writing straight into the target would defeat the point.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return {FileErrorReason(file.error())};
  if (!WriteWhole(file, bytes)) {
    const QString reason = FileErrorReason(file.error());
    file.cancelWriting();
    return {reason};
  }
  if (!file.commit()) return {FileErrorReason(file.error())};
  return {};
}

}  // namespace plakora
