// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

#include "imaging/capturable_window.h"
#include "poster/layout/poster_geometry.h"
#include "poster/model/poster_model.h"

namespace plakora {

// Lets a top-level widget paint itself, with a frame and caption bar of our own around its
// client area, into memory, at its own size whatever the screen's scaling. Its poster area is
// drawn from `poster`, through the same painting as the window's poster controls: the poster
// of a click comes out as it was then, whatever the controls show since.
class WidgetWindowCapture : public CapturableWindow {
 public:
  WidgetWindowCapture(QWidget* window, PosterModel poster)
      : window_(window), poster_(std::move(poster)) {}

  bool Exists() const override { return !window_.isNull(); }
  PixelSize OuterSize() const override;
  bool PrintInto(std::uint8_t* pixels, const PixelRect& area, std::ptrdiff_t strideBytes) override;

 private:
  QPointer<QWidget> window_;
  PosterModel poster_;
};

}  // namespace plakora
