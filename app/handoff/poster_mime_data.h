// SPDX-License-Identifier: MIT
#pragma once

#include <QMimeData>
#include <memory>

#include "poster/output/poster_outcome.h"

namespace plakora {

// A written poster as other programs take it: its file, which file managers and chat programs
// paste or drop as the JPEG, and its pixels as written, which editors paste (Qt offers them as
// PNG, and on Windows as a bitmap too).
std::unique_ptr<QMimeData> PosterMimeData(const PosterOutcome& outcome);

}  // namespace plakora
