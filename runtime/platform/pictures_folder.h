// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace plakora {

// Where a user looks for pictures first: their Pictures folder, or the desktop when there is
// none, or their home folder when there is neither.
QString GetPicturesFolder();

}  // namespace plakora
