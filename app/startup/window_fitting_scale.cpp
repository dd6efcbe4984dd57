// SPDX-License-Identifier: MIT
#include "window_fitting_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace plakora {
namespace {

// The title bar and borders the system draws around the client area, at their largest at 100 %.
constexpr QSize kSystemFrame{16, 40};

}  // namespace

std::optional<double> WindowFittingScaleFactor(QSize clientSize) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return std::nullopt;
  const double scale = screen->devicePixelRatio();
  // In device pixels, which do not change with the scale.
  const QSizeF available = QSizeF(screen->availableGeometry().size()) * scale;
  const QSizeF needed = clientSize + kSystemFrame;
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
