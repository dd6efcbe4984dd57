// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "runtime/platform/shell_open.h"

namespace plakora {

struct PreviewRequest {
  QString desktopFolder;
  QString deviceText;
  QString amount;
};

// Opens the poster folder on the desktop (created with its parents when missing) and then,
// when it exists, the poster file that the device and amount name. Empty when the desktop
// opened everything asked for; otherwise a short reason that says what it could not open.
QString PreviewPoster(Shell& shell, const PreviewRequest& request);

}  // namespace plakora
