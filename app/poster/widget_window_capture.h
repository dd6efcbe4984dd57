// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

#include "imaging/capturable_window.h"
#include "imaging/poster_geometry.h"

namespace plakora {

// Lets a top-level widget paint itself, with a frame and caption bar of our own around its
// client area, into memory. The client area is rendered at `scale` (1 for the window's own
// posters) whatever the screen's scaling, so captures are the same size everywhere; at a larger
// scale every text and line is drawn that much larger, not enlarged from scale 1.
class WidgetWindowCapture : public CapturableWindow {
 public:
  explicit WidgetWindowCapture(QWidget* window, int scale = 1) : window_(window), scale_(scale) {}

  bool Exists() const override { return !window_.isNull(); }
  PixelSize OuterSize() const override;
  bool PrintInto(std::uint8_t* pixels, const PixelRect& area, std::ptrdiff_t strideBytes) override;

 private:
  QPointer<QWidget> window_;
  int scale_;
};

}  // namespace plakora
