// SPDX-License-Identifier: MIT
#pragma once

#include "poster/output/poster_outcome.h"

namespace plakora {

// Puts a written poster on the clipboard, as PosterMimeData; one not written leaves the
// clipboard as it is.
void CopyPosterToClipboard(const PosterOutcome& outcome);

}  // namespace plakora
