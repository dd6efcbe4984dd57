// SPDX-License-Identifier: MIT
// A poster composed around a picture's payment code: only the code, turned upright and square,
// on a card of its quiet zone's colour over a plain ground. Decided once per picture at screen
// scale; print posters draw the same composition larger.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <array>
#include <cstdint>
#include <vector>

namespace plakora {

enum class ModuleLook : std::uint8_t {
  Light,
  Dark,
  Picture,  // not a module (an avatar, a logo): drawn as the picture has it
};

struct ComposedCode {
  // The symbol's outer corners in the code's own order (top-left, top-right, bottom-right,
  // bottom-left), as fractions of the picture's width and height: they hold for a decode of
  // the picture at any size.
  std::array<QPointF, 4> corners;
  int modules = 0;  // along a side
  QRectF card;      // in box pixels: the code and four modules of quiet zone around it
  QRgb ground = 0xffffffff;
  QRgb light = 0xffffffff;  // the quiet zone's colour, which the card takes
  QRgb dark = 0xff000000;
  std::vector<ModuleLook> grid;  // row by row, modules × modules

  QRectF code() const;
  ModuleLook look(int column, int row) const {
    return grid[static_cast<std::size_t>(row * modules + column)];
  }
};

}  // namespace plakora
