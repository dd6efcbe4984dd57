// SPDX-License-Identifier: MIT
#pragma once

namespace plakora {

// The amount the window starts with, and plakora-batch makes when none is asked for.
inline constexpr const char* kDefaultAmount = "10";

}  // namespace plakora
