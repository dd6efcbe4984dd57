// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

#include "control_description.h"

namespace plakora {

// The font a control uses. Faces the system lacks are replaced by a close installed face;
// the character height still applies.
QFont MakeFont(FontName name);

// MakeFont's font made once for the calling thread: a font is not to be shared between
// threads that draw with it at the same time.
const QFont& ThreadFont(FontName name);

}  // namespace plakora
