// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace plakora {

// A window capture is the program's own painting of the window, never the screen: around the
// client area it paints a frame of its own, 3 pixels wide at the left, right and bottom and 25
// pixels at the top, frame and caption bar together, whatever frame the system draws.
inline constexpr std::int32_t kFrameWidth = 3;
inline constexpr std::int32_t kFrameTop = 25;
// What the frame adds to the client area's size.
inline constexpr std::int32_t kFrameExtraWidth = 2 * kFrameWidth;
inline constexpr std::int32_t kFrameExtraHeight = kFrameTop + kFrameWidth;

// The poster is the client area's top-left 384 × 520.
inline constexpr std::int32_t kPosterWidth = 384;
inline constexpr std::int32_t kPosterHeight = 520;

// Print posters are drawn up to this many times larger; the built-in pictures of the header are
// made at this scale for them.
inline constexpr int kLargestPosterScale = 4;

// A rectangle of the whole window, frame included.
struct CaptureRegion {
  std::int32_t left;
  std::int32_t top;
  std::int32_t width;
  std::int32_t height;
};

inline constexpr CaptureRegion kPosterRegion{kFrameWidth, kFrameTop, kPosterWidth, kPosterHeight};

}  // namespace plakora
