// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <variant>

#include "poster/layout/device_texts.h"

namespace plakora::batch {

inline constexpr int kFirstDevice = 1;
inline constexpr int kLastDevice = kDeviceCount;

// Device numbers as written after --devices: numbers and ranges of 1 to 5 separated by
// commas ("1-3,5"), in the order written, each once. The error says why the text is none.
std::variant<QList<int>, QString> ParseDeviceNumbers(const QString& text);

}  // namespace plakora::batch
