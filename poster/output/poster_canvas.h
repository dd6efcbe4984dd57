// SPDX-License-Identifier: MIT
#pragma once

#include "imaging/capturable_window.h"
#include "poster/model/poster_model.h"

namespace plakora {

// The poster alone, as a window without a frame that paints it `scale` times larger: posters
// drawn without the window go through the same capture as the window's.
class PosterCanvas : public CapturableWindow {
 public:
  PosterCanvas(const PosterModel& poster, int scale) : poster_(poster), scale_(scale) {}

  bool Exists() const override { return true; }
  PixelSize OuterSize() const override;
  bool PrintInto(std::uint8_t* pixels, const PixelRect& area, std::ptrdiff_t strideBytes) override;

 private:
  const PosterModel& poster_;
  int scale_;
};

}  // namespace plakora
