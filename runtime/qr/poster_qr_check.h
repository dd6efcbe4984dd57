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

enum class PosterQrVerdict {
  Readable,    // every expected code reads, none below kSmallestSafeModulePixels
  TooSmall,    // every expected code reads, one at least below it
  Unreadable,  // an expected code does not read
};

// The expected codes found in a written poster file (JPEG or any picture DecodePicture reads),
// each with its size. Reads in passes, the costlier ones only while a code is still missing.
std::vector<FoundQrCode> ReadPosterQrCodes(ByteView posterFile, const QStringList& expected);

PosterQrVerdict JudgePosterQrCodes(const QStringList& expected,
                                   const std::vector<FoundQrCode>& found);

// Nothing expected is always Readable.
PosterQrVerdict CheckPosterQrCodes(ByteView posterFile, const QStringList& expected);

// What the status line adds after "生成完毕 -> …元": empty for a readable poster.
QString PosterQrNote(PosterQrVerdict verdict);

}  // namespace plakora
