// SPDX-License-Identifier: MIT
#include "write_file_atomically.h"

#include <QFileInfo>
#include <QSaveFile>
#include <chrono>
#include <thread>

#include "file_error_reason.h"
#include "file_held_open.h"
#include "held_file_retry.h"
#include "write_whole.h"

namespace plakora {
namespace {

// About a second in all.
constexpr std::chrono::milliseconds kHeldPause{100};

// replaceFailed is true only when commit() fails after all the bytes were written. That is the one
// case that RetryWhileHeld tries again.
ReplaceAttempt WriteOnce(const QString& path, ByteView bytes) {
  QSaveFile file(path);
  // Writing straight into the target would defeat the point.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return {{FileErrorReason(file.error())}};
  if (!WriteWhole(file, bytes)) {
    const QString reason = FileErrorReason(file.error());
    // cancelWriting() discards the temporary file, so the target stays as it was.
    file.cancelWriting();
    return {{reason}};
  }
  if (!file.commit()) return {{FileErrorReason(file.error())}, true};
  return {};
}

}  // namespace

// The folder check comes first because it is not worth retrying.
FileWriteResult WriteFileAtomically(const QString& path, ByteView bytes) {
  if (QFileInfo(path).isDir()) return {QStringLiteral("同名文件夹已存在")};
  // 10 retries at 100 ms each wait about a second before the held-file reason is returned.
  return RetryWhileHeld([&] { return WriteOnce(path, bytes); },
                        [&] { return FileHeldOpenByOthers(path); },
                        [] { std::this_thread::sleep_for(kHeldPause); });
}

}  // namespace plakora
