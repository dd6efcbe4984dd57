// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <array>
#include <cstddef>

namespace plakora {

// The devices as the list shows them and posters are named after them; the list starts on
// the first, so a poster is named the same before and after device 1 is picked.
inline constexpr std::array<const char*, 5> kDeviceTexts = {"1号设备", "2号设备", "3号设备",
                                                            "4号设备", "5号设备"};
inline constexpr int kDeviceCount = static_cast<int>(kDeviceTexts.size());

// The text of device 1 to kDeviceCount.
inline QString DeviceText(int device) {
  return QString::fromUtf8(kDeviceTexts[static_cast<std::size_t>(device - 1)]);
}

}  // namespace plakora
