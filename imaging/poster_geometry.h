// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace plakora {

// A captured window has a frame 3 pixels wide at the left, right and bottom, and 25 pixels at
// the top, frame and caption bar together.
inline constexpr std::int32_t kFrameWidth = 3;
inline constexpr std::int32_t kFrameTop = 25;

// The poster is the client area's top-left 384 × 520.
inline constexpr std::int32_t kPosterWidth = 384;
inline constexpr std::int32_t kPosterHeight = 520;

// A rectangle of the whole window, frame included.
struct CaptureRegion {
  std::int32_t left;
  std::int32_t top;
  std::int32_t width;
  std::int32_t height;
};

inline constexpr CaptureRegion kPosterRegion{kFrameWidth, kFrameTop, kPosterWidth, kPosterHeight};

}  // namespace plakora
