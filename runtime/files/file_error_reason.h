// SPDX-License-Identifier: MIT
#pragma once

#include <QFileDevice>
#include <QString>

namespace plakora {

// Why a file could not be written, in the words of the status line.
QString FileErrorReason(QFileDevice::FileError error);

}  // namespace plakora
