// SPDX-License-Identifier: MIT
#pragma once

#include "app/window/status_line.h"
#include "poster/output/poster_outcome.h"

namespace plakora {

// "已复制 -> <name>[，<warning>]" for a poster written and copied; for one that could not be
// written, what 生成图片 says.
StatusValue CopiedStatusOf(const PosterOutcome& outcome);

// Puts a written poster on the clipboard, as PosterMimeData; one not written leaves the
// clipboard as it is.
void CopyPosterToClipboard(const PosterOutcome& outcome);

}  // namespace plakora
