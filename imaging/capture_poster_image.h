// SPDX-License-Identifier: MIT
#pragma once

#include "byte_buffer.h"
#include "capturable_window.h"
#include "poster_geometry.h"

namespace plakora {

// The BMP file image that cutting `region` out of the whole window's capture gives; empty when
// the capture or the cut fails. A region inside the window is all the window paints.
ByteBuffer CapturePosterImage(CapturableWindow* window, const CaptureRegion& region);

}  // namespace plakora
