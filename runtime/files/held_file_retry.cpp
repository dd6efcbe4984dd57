// SPDX-License-Identifier: MIT
#include "held_file_retry.h"

namespace plakora {

FileWriteResult RetryWhileHeld(const std::function<ReplaceAttempt()>& attempt,
                               const std::function<bool()>& held,
                               const std::function<void()>& pause) {
  // retry counts the pauses, so there are kHeldRetries + 1 attempts in all, 11 with 10 retries.
  for (int retry = 0;; ++retry) {
    const ReplaceAttempt tried = attempt();
    // held() is asked only after a failed replace; open and write failures return at once.
    if (!tried.replaceFailed || !held()) return tried.result;
    // The last attempt is not followed by a pause.
    if (retry == kHeldRetries) return {QStringLiteral("文件被其他程序占用，请关闭后重试")};
    pause();
  }
}

}  // namespace plakora
