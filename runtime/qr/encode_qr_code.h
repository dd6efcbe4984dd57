// SPDX-License-Identifier: MIT
// A QR code made anew from its text, module by module.
#pragma once

#include <QString>
#include <vector>

#include "read_qr_codes.h"

namespace plakora {

struct QrMatrix {
  int modules = 0;         // along a side; 0 when the text cannot be encoded
  std::vector<bool> dark;  // row by row, modules × modules
  bool isDark(int column, int row) const {
    return dark[static_cast<std::size_t>(row * modules + column)];
  }
};

// `text` as a QR code at `level` (an unknown level is taken as L) in the smallest version
// that holds it, without a quiet zone; reading it back gives `text` exactly. Empty for an
// empty text or one too long for any version.
QrMatrix EncodeQrCode(const QString& text, QrErrorCorrection level);

}  // namespace plakora
