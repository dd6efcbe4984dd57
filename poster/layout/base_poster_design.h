// SPDX-License-Identifier: MIT
// The built-in base picture's design, in its own pixels: the picture generator draws it so, and
// composed posters draw a merchant's code into its panel.
#pragma once

namespace plakora {

struct DesignRect {
  double left, top, width, height;
};

inline constexpr int kBasePictureWidth = 1242;
inline constexpr int kBasePictureHeight = 1678;
// The white rounded panel between the header and the caption, and its corners' radius.
inline constexpr DesignRect kBasePanel{96, 286, 1050, 936};
inline constexpr double kBasePanelRadius = 40;
// Within the panel, clear of its rounded corners: where its sample lettering lies.
inline constexpr DesignRect kBasePanelInside{
    kBasePanel.left + kBasePanelRadius, kBasePanel.top + kBasePanelRadius,
    kBasePanel.width - 2 * kBasePanelRadius, kBasePanel.height - 2 * kBasePanelRadius};

}  // namespace plakora
