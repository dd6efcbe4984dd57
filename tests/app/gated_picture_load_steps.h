// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "poster/model/picture_load_steps.h"

namespace plakora::test {

// Picture work that holds every decode until the test lets it go, cancelled by a newer load or
// not: two decodes the window let overlap would be held at once. Counts what it saw.
class GatedWork : public PictureLoadSteps {
 public:
  PreparedPicture prepareForBox(const ByteBuffer& bytes, QSize boxSize, const QColor& background,
                                const std::atomic<bool>& cancelled) override {
    {
      std::unique_lock lock(mutex_);
      ++started_;
      mostAtOnce_ = std::max(mostAtOnce_, ++running_);
      held_ = &cancelled;
      open_.wait(lock, [&] { return released_; });
      held_ = nullptr;
      --running_;
      if (cancelled.load()) {
        ++cancelled_;
        return {QImage(), PictureProblem::Cancelled, nullptr, {}};
      }
    }
    return PreparePicture(bytes, PictureMode::Stretched, boxSize, background);
  }
  PictureQrCodes readQrCodes(const ByteBuffer& bytes, QSize searchBox) override {
    return DecodingLoadSteps().readQrCodes(bytes, searchBox);
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    open_.notify_all();
  }
  // True while a decode is held that the window has cancelled since.
  bool heldDecodeCancelled() const {
    std::lock_guard lock(mutex_);
    return held_ != nullptr && held_->load();
  }
  int started() const {
    std::lock_guard lock(mutex_);
    return started_;
  }
  int cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
  }
  int mostAtOnce() const {
    std::lock_guard lock(mutex_);
    return mostAtOnce_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable open_;
  bool released_ = false;
  const std::atomic<bool>* held_ = nullptr;
  int started_ = 0;
  int running_ = 0;
  int mostAtOnce_ = 0;
  int cancelled_ = 0;
};

}  // namespace plakora::test
