// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace plakora {

// The amount as the poster shows it, from what the user typed: outer spaces dropped,
// full-width characters typed with a Chinese input method made ASCII ("１０．５" → "10.5",
// "。" → "."), a leading "¥"/"￥" and a trailing "元" dropped, since the poster adds its own.
// Empty stays empty.
QString CleanAmount(const QString& typed);

// What a poster of the cleaned `amount` warns of: a number that asks for no payment ("金额为零",
// "金额为负数"). Empty for an amount above zero and for text that is no number.
QString AmountWarning(const QString& amount);

}  // namespace plakora
