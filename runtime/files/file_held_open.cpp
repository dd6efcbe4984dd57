// SPDX-License-Identifier: MIT
#include "file_held_open.h"

#include <QDir>

#include "platform_features.h"

#if PLAKORA_HAVE_SHARE_MODES
#include <windows.h>
#endif

namespace plakora {

bool FileHeldOpenByOthers(const QString& path) {
#if PLAKORA_HAVE_SHARE_MODES
  // Replacing needs the right to delete; whoever opened the file without sharing that holds it.
  const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
  const HANDLE file =
      CreateFileW(native.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(file);
  return false;
#else
  Q_UNUSED(path);
  return false;
#endif
}

}  // namespace plakora
