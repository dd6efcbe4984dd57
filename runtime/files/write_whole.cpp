// SPDX-License-Identifier: MIT
#include "write_whole.h"

namespace plakora {

bool WriteWhole(QFileDevice& file, ByteView bytes) {
  const char* data = reinterpret_cast<const char*>(bytes.data());
  auto left = static_cast<qint64>(bytes.size());
  // A write may take fewer bytes than asked, so the loop goes on with the rest. A result of 0
  // counts as failure so the loop can never spin without progress. Empty bytes return true without
  // writing anything.
  while (left > 0) {
    const qint64 written = file.write(data, left);
    if (written <= 0) return false;
    data += written;
    left -= written;
  }
  return true;
}

}  // namespace plakora
