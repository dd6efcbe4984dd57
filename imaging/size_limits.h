// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace plakora {

// What one picture may take: a picture file read whole, a picture's decoded pixels, a window
// painted into memory. Anything larger is refused before it is allocated.
inline constexpr std::int64_t kPictureMemoryBudget = std::int64_t{256} << 20;

inline constexpr std::int64_t kMaxPictureFileBytes = kPictureMemoryBudget;
inline constexpr std::int64_t kMaxDecodedPixelBytes = kPictureMemoryBudget;
// The same limit in pixels of four bytes, as a merchant is told it.
inline constexpr std::int64_t kMaxDecodedPixels = kMaxDecodedPixelBytes / 4;
inline constexpr std::int64_t kMaxWindowPixelBytes = kPictureMemoryBudget;

}  // namespace plakora
