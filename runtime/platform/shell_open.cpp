// SPDX-License-Identifier: MIT
#include "shell_open.h"

#include <QDesktopServices>
#include <QUrl>

#include "fresh_glyphs.h"

namespace plakora {

// The opened program starts with the user's own glyph-cache variable, not the value this process
// set.
bool DesktopShell::open(const QString& path) {
  return WithUsersGlyphSetting(
      [&] { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
}

}  // namespace plakora
