// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <array>

namespace plakora {

inline constexpr std::array<const char*, 5> kDeviceTexts = {"1号设备", "2号设备", "3号设备",
                                                            "4号设备", "5号设备"};
// The list shows device 1 at start, so its posters are named the same before and after it
// is picked.
inline constexpr const char* kInitialDeviceText = kDeviceTexts[0];

// The device named in the poster file and the status line: empty until the window is created,
// afterwards always one of the texts above.
extern QString currentDeviceText;

// Exit routine: lets go of the program's global state.
void ReleaseGlobals();

}  // namespace plakora
