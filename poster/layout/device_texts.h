// SPDX-License-Identifier: MIT
#pragma once

#include <array>

namespace plakora {

// The devices as the list shows them and posters are named after them; the list starts on
// the first, so a poster is named the same before and after device 1 is picked.
inline constexpr std::array<const char*, 5> kDeviceTexts = {"1号设备", "2号设备", "3号设备",
                                                            "4号设备", "5号设备"};

}  // namespace plakora
