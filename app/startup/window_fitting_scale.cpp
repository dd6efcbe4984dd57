// SPDX-License-Identifier: MIT
#include "window_fitting_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace plakora {
namespace {

// A real title bar and the borders around it are taller than the window's own frame.
constexpr QSize kSystemFrameAllowance{16, 40};

}  // namespace

std::optional<double> WindowFittingScaleFactor(QSize outerSize) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return std::nullopt;
  const double scale = screen->devicePixelRatio();
  // In device pixels, which do not change with the scale.
  const QSizeF available = QSizeF(screen->availableGeometry().size()) * scale;
  const QSizeF needed = outerSize + kSystemFrameAllowance;
  const double fitting =
      std::min(available.width() / needed.width(), available.height() / needed.height());
  if (fitting >= scale || scale <= 1) return std::nullopt;
  return std::max(1.0, fitting) / scale;
}

void ApplyScaleFactor(double factor) {
  // Qt multiplies the screen's own scale by this; a factor the user set already stays in.
  bool set = false;
  const double user = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
  qputenv("QT_SCALE_FACTOR", QByteArray::number((set && user > 0 ? user : 1.0) * factor));
}

}  // namespace plakora
