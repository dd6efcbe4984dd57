// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <condition_variable>
#include <mutex>

#include "poster/output/generate_poster.h"
#include "runtime/files/write_file_atomically.h"
#include "tests/support/work_limit.h"

namespace plakora::test {

// Holds every poster write back until released, then writes with `then`, and tells which files
// came, in order. A write on the window's thread is not held, which would stop the window for
// good, but told of: writes belong off that thread.
class HeldWrites {
 public:
  PosterFileWrite write(PosterFileWrite then = WriteFileAtomically) {
    return [this, then = std::move(then)](const QString& path, ByteView bytes) {
      const bool onWindowThread =
          QThread::currentThread() == QCoreApplication::instance()->thread();
      {
        std::unique_lock lock(mutex_);
        arrived_.append(QFileInfo(path).fileName());
        onWindowThread_ = onWindowThread_ || onWindowThread;
        if (!onWindowThread) released_.wait(lock, [this] { return open_; });
      }
      return then(path, bytes);
    };
  }
  // Whether a write came on the window's thread.
  bool cameOnWindowThread() {
    std::lock_guard lock(mutex_);
    return onWindowThread_;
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
  // Runs the events until `count` writes have come; false when they do not within the limit.
  bool waitForArrivals(qsizetype count) {
    return QTest::qWaitFor([&] { return arrived().size() >= count; }, kWorkLimitMs);
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool open_ = false;
  bool onWindowThread_ = false;
  QStringList arrived_;
};

}  // namespace plakora::test
