// SPDX-License-Identifier: MIT
#include "qr_read_back_memory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "poster/layout/poster_geometry.h"

namespace plakora {
namespace {

// How far from a code the reader looks when it decides what is dark: its local threshold
// averages 5 × 5 blocks of 8 pixels around each one, also on the poster scaled down by 3,
// which it tries as well; this is more than either reaches at the window's size. Print posters
// are also read at a ninth of their size, so the reach grows with them.
constexpr int kReaderReach = 96;
// JPEG blocks are 8 rows high and, without chroma subsampling, encoded each on its own: rows
// of whole blocks that are the same encode and decode the same.
constexpr int kJpegBlock = 8;

const std::uint8_t* Row(const BgrxRows& rows, int y) { return rows.top + rows.stride * y; }

QImage CopyOf(const BgrxRows& rows) {
  QImage copy(rows.width, rows.height, QImage::Format_RGB32);
  for (int y = 0; y < rows.height; ++y) {
    std::memcpy(copy.scanLine(y), Row(rows, y), static_cast<std::size_t>(rows.width) * 4);
  }
  return copy;
}

// The last row that differs, or -1 when none does.
int LastDifferentRow(const QImage& earlier, const BgrxRows& now) {
  const auto bytes = static_cast<std::size_t>(now.width) * 4;
  for (int y = now.height - 1; y >= 0; --y) {
    if (std::memcmp(earlier.constScanLine(y), Row(now, y), bytes) != 0) return y;
  }
  return -1;
}

// The first row whose change could change what the reader sees of the codes: the top of
// their reach, in whole blocks, and no lower than the first row the global threshold samples
// (a fifth of the height down).
int FirstRowNear(const std::vector<FoundQrCode>& codes, int width, int height) {
  const int reach = kReaderReach * std::max(1, width / kPosterWidth);
  int top = height / 5;
  for (const FoundQrCode& code : codes) {
    top = std::min(top, static_cast<int>(std::floor(code.bounds.top())) - reach);
  }
  return std::max(0, top / kJpegBlock * kJpegBlock);
}

}  // namespace

std::optional<PosterQrVerdict> QrReadBackMemory::remembered(const BgrxRows& pixels,
                                                            const QStringList& expected,
                                                            double smallestModulePixels) {
  std::lock_guard lock(mutex_);
  if (!checked_ || checked_->expected != expected ||
      checked_->smallestModulePixels != smallestModulePixels ||
      checked_->pixels.size() != QSize(pixels.width, pixels.height) ||
      LastDifferentRow(checked_->pixels, pixels) >= checked_->firstRowNear) {
    return std::nullopt;
  }
  return checked_->verdict;
}

PosterQrVerdict QrReadBackMemory::verdict(const BgrxRows& pixels, ByteView jpeg,
                                          const QStringList& expected,
                                          double smallestModulePixels) {
  if (auto known = remembered(pixels, expected, smallestModulePixels)) return *known;
  const std::vector<FoundQrCode> found = ReadPosterQrCodes(jpeg, expected);
  const PosterQrVerdict verdict = JudgePosterQrCodes(expected, found, smallestModulePixels);
  // A code that did not read vouches for nothing: a new header might let it read.
  if (verdict != PosterQrVerdict::Unreadable) {
    Checked checked{CopyOf(pixels), expected, smallestModulePixels,
                    FirstRowNear(found, pixels.width, pixels.height), verdict};
    std::lock_guard lock(mutex_);
    checked_ = std::move(checked);
  }
  return verdict;
}

}  // namespace plakora
