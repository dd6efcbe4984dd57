// SPDX-License-Identifier: MIT
#include "application_look.h"

#include <QApplication>
#include <QStyleFactory>

namespace plakora {

void ApplyApplicationLook() {
  // One look on every platform: the poster's pixels must not depend on the desktop theme.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

}  // namespace plakora
