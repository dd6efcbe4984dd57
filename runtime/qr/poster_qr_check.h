// SPDX-License-Identifier: MIT
// Whether a written poster still pays: its QR codes read back as WeChat's engine would read them.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "imaging/byte_buffer.h"
#include "read_qr_codes.h"

namespace plakora {

// Below this many poster pixels per module WeChat's engine misses some codes (faint, blurred or
// placed across pixel edges) that it reads a little larger; a phone's camera does worse.
inline constexpr double kSmallestSafeModulePixels = 2.3;
// On paper the pixels do not matter but the module's printed size: under this a cheap phone
// held at a comfortable distance no longer resolves it.
inline constexpr double kSmallestSafeModuleMillimetres = 0.4;

enum class PosterQrVerdict {
  Readable,    // every expected code reads, none below the smallest safe module
  TooSmall,    // every expected code reads, one at least below it
  Unreadable,  // an expected code does not read
};

// The expected codes found in a written poster file (JPEG or any picture DecodePicture reads),
// each with its size. Reads in passes, the costlier ones only while a code is still missing.
std::vector<FoundQrCode> ReadPosterQrCodes(ByteView posterFile, const QStringList& expected);
// The same for a poster already in memory, such as one drawn for a page.
std::vector<FoundQrCode> ReadDrawnPosterQrCodes(const QImage& poster, const QStringList& expected);

// `smallestModulePixels`: the side of a module, in the poster's pixels, below which a code
// counts as too small.
PosterQrVerdict JudgePosterQrCodes(const QStringList& expected,
                                   const std::vector<FoundQrCode>& found,
                                   double smallestModulePixels = kSmallestSafeModulePixels);

// Nothing expected is always Readable.
PosterQrVerdict CheckPosterQrCodes(ByteView posterFile, const QStringList& expected,
                                   double smallestModulePixels = kSmallestSafeModulePixels);

// What a written poster's warning says of its codes: empty for a readable poster.
QString PosterQrNote(PosterQrVerdict verdict);

}  // namespace plakora
