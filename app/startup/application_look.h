// SPDX-License-Identifier: MIT
#pragma once

namespace plakora {

// What the application sets, once its object exists, that decides how the poster looks:
// every program that draws posters calls it, so they draw the same pixels.
void ApplyApplicationLook();

}  // namespace plakora
