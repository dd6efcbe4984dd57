// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "poster/layout/device_texts.h"

namespace plakora {

// Where a poster goes once written, beside its file: nowhere else, the clipboard, or a drag.
enum class PosterHandOff { None, Copy, Drag };

// One poster asked for: the device, numbered 1 to 5, and the amount as the header shows it.
struct PosterOrder {
  int device = 1;
  QString amount;
  PosterHandOff handOff = PosterHandOff::None;
  quint64 number = 0;  // which order of its session this is, counted from 1
  // "1号设备" to "5号设备".
  QString deviceText() const { return DeviceText(device); }
};

}  // namespace plakora
