// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "imaging/capturable_window.h"

namespace plakora {

// Paints every window pixel as B = column, G = row & 0xFF, R = row >> 8, X = 0x5A, top-down.
class FakeWindow : public CapturableWindow {
 public:
  // Returned as is by Exists; nothing else in the class reads it.
  bool exists = true;
  bool printSucceeds = true;
  PixelSize size{390, 670};
  // Counts PrintInto calls; lastArea keeps the area of the latest one.
  int prints = 0;
  PixelRect lastArea;

  bool Exists() const override { return exists; }
  PixelSize OuterSize() const override { return size; }
  bool PrintInto(std::uint8_t* pixels, const PixelRect& area, std::ptrdiff_t stride) override {
    ++prints;
    lastArea = area;
    for (int row = 0; row < area.height; ++row) {
      for (int col = 0; col < area.width; ++col) {
        // Four bytes per pixel and rows stride bytes apart, so bytes past width × 4 in a row stay
        // untouched. The casts keep only low bytes: the pixel at x = 300, y = 300 gets B = 44, G =
        // 44, R = 1.
        std::uint8_t* p = pixels + row * stride + col * 4;
        const int x = area.left + col;
        const int y = area.top + row;
        p[0] = static_cast<std::uint8_t>(x);
        p[1] = static_cast<std::uint8_t>(y);
        p[2] = static_cast<std::uint8_t>(y >> 8);
        p[3] = 0x5A;
      }
    }
    return printSucceeds;
  }
};

}  // namespace plakora
