// SPDX-License-Identifier: MIT
#pragma once

#include "imaging/byte_buffer.h"
#include "imaging/capturable_window.h"
#include "poster/layout/poster_geometry.h"

namespace plakora {

// The BMP file image that cutting `region` out of the whole window's capture gives; empty when
// the capture or the cut fails. A region inside the window is all the window paints.
ByteBuffer CapturePosterImage(CapturableWindow* window, const CaptureRegion& region);

}  // namespace plakora
