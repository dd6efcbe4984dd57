// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace plakora {

// Modules along a side of the QR code symbol (21 to 177) that holds `dataCodewords` data
// codewords at error correction level `ecLevel` ("L", "M", "Q" or "H"); 0 when no version does.
// Each version holds a different number of data codewords at a given level, so the pair names
// the version.
int QrModulesPerSide(int dataCodewords, std::string_view ecLevel);

}  // namespace plakora
