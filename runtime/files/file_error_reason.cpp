// SPDX-License-Identifier: MIT
#include "file_error_reason.h"

namespace plakora {

QString FileErrorReason(QFileDevice::FileError error) {
  switch (error) {
    case QFileDevice::PermissionsError:
      return QStringLiteral("没有写入权限");
    case QFileDevice::ResourceError:
      return QStringLiteral("磁盘空间不足");
    // Every other error, including the OpenError and WriteError that callers pass, gives the
    // general text.
    default:
      return QStringLiteral("无法写入文件");
  }
}

}  // namespace plakora
