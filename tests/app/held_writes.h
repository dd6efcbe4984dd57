// SPDX-License-Identifier: MIT
#pragma once

#include <QFileInfo>
#include <QStringList>
#include <condition_variable>
#include <mutex>

#include "poster/output/generate_poster.h"
#include "runtime/files/write_file_atomically.h"

namespace plakora::test {

// Holds every poster write back until released, then writes with `then`, and tells which files
// came, in order.
class HeldWrites {
 public:
  PosterFileWrite write(PosterFileWrite then = WriteFileAtomically) {
    return [this, then = std::move(then)](const QString& path, ByteView bytes) {
      {
        std::unique_lock lock(mutex_);
        arrived_.append(QFileInfo(path).fileName());
        released_.wait(lock, [this] { return open_; });
      }
      return then(path, bytes);
    };
  }
  void release() {
    std::lock_guard lock(mutex_);
    open_ = true;
    released_.notify_all();
  }
  QStringList arrived() {
    std::lock_guard lock(mutex_);
    return arrived_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool open_ = false;
  QStringList arrived_;
};

}  // namespace plakora::test
