// SPDX-License-Identifier: MIT
#pragma once

namespace plakora::test {

// How long a test waits for a load, a reading of codes or a write to signal its end: long
// enough for a sanitized build on a busy machine, and still an end to a hang.
constexpr int kWorkLimitMs = 120'000;

}  // namespace plakora::test
