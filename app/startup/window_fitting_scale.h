// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>
#include <optional>

namespace plakora {

// By how much the display scale must shrink so that a window whose client area is `clientSize`
// (at 100 %), with the system's frame around it, fits the primary screen's available area: the
// largest scale, not below 100 %, at which it does. Nothing when it fits as it is. A
// QGuiApplication must exist.
std::optional<double> WindowFittingScaleFactor(QSize clientSize);

// Makes the next QGuiApplication of this process draw at `factor` times the scale it would.
void ApplyScaleFactor(double factor);

}  // namespace plakora
