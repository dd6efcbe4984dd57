// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace plakora::batch {

// What --help prints.
QString HelpText();

// What --version prints: "plakora-batch <version>".
QString VersionText();

}  // namespace plakora::batch
