// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRgb>

namespace plakora::pictures {

// The header's vertical gradient: first row almost white, last row light blue.
inline constexpr int kSkyRows = 79;

// Colour of header row `row`, which may lie between rows; rows past either end continue the
// same slope.
QRgb SkyColourAtRow(double row);

// Fills an opaque image so that its row y gets header row y + firstRow; at `scale` each header
// row spans that many image rows, each coloured at its centre.
QImage SkyImage(int width, int height, int firstRow, int scale = 1);

}  // namespace plakora::pictures
