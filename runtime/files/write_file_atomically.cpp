// SPDX-License-Identifier: MIT
#include "write_file_atomically.h"

#include <QFileInfo>
#include <QSaveFile>
#include <chrono>
#include <thread>

#include "file_error_reason.h"
#include "file_held_open.h"
#include "write_whole.h"

namespace plakora {
namespace {

// Virus scanners and indexers open a new file for a moment after it is written: a replace
// tried again a little later goes through. About a second in all.
constexpr int kHeldRetries = 10;
constexpr std::chrono::milliseconds kHeldPause{100};

struct Attempt {
  FileWriteResult result;
  bool replaceFailed = false;  // all was written, but not put in the target's place
};

Attempt WriteOnce(const QString& path, ByteView bytes) {
  QSaveFile file(path);
  // Writing straight into the target would defeat the point.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return {{FileErrorReason(file.error())}};
  if (!WriteWhole(file, bytes)) {
    const QString reason = FileErrorReason(file.error());
    file.cancelWriting();
    return {{reason}};
  }
  if (!file.commit()) return {{FileErrorReason(file.error())}, true};
  return {};
}

}  // namespace

FileWriteResult WriteFileAtomically(const QString& path, ByteView bytes) {
  if (QFileInfo(path).isDir()) return {QStringLiteral("同名文件夹已存在")};
  for (int retry = 0;; ++retry) {
    const Attempt attempt = WriteOnce(path, bytes);
    if (!attempt.replaceFailed || !FileHeldOpenByOthers(path)) return attempt.result;
    if (retry == kHeldRetries) return {QStringLiteral("文件被其他程序占用，请关闭后重试")};
    std::this_thread::sleep_for(kHeldPause);
  }
}

}  // namespace plakora
