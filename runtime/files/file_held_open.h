// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace plakora {

// True when another program has `path` open in a way that keeps it from being replaced, as
// Windows' viewers, virus scanners and sync clients do. Never on systems where an open file
// can always be replaced.
bool FileHeldOpenByOthers(const QString& path);

}  // namespace plakora
