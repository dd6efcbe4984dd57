// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "write_file_atomically.h"

namespace plakora {

// One try at putting a file in place.
struct ReplaceAttempt {
  FileWriteResult result;
  bool replaceFailed = false;  // all was written, but not put in the target's place
};

// Virus scanners and indexers open a new file for a moment after it is written: a replace
// tried again a little later goes through. Tries this many times more, a pause apart.
inline constexpr int kHeldRetries = 10;

// Runs `attempt` until it succeeds or fails for another reason than a held target; while
// `held` says another program holds the target, tries again after `pause`, and after
// kHeldRetries more tries says so.
FileWriteResult RetryWhileHeld(const std::function<ReplaceAttempt()>& attempt,
                               const std::function<bool()>& held,
                               const std::function<void()>& pause);

}  // namespace plakora
