// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "device_texts.h"

namespace plakora {

// What the header reads: the built-in strip's words around the device's digit and the amount,
// "1号设备10元付款码".
inline QString HeaderText(int device, const QString& amount) {
  return DeviceText(device) + amount + QStringLiteral("元付款码");
}

}  // namespace plakora
