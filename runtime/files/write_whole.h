// SPDX-License-Identifier: MIT
#pragma once

#include <QFileDevice>

#include "imaging/byte_buffer.h"

namespace plakora {

// Writes all of `bytes` to `file`. A disk that fills up mid-write first takes part of a write
// without any error; the write of the rest then fails with the device's error
// (ResourceError for a full disk), which the caller reports. False when not all was written.
bool WriteWhole(QFileDevice& file, ByteView bytes);

}  // namespace plakora
