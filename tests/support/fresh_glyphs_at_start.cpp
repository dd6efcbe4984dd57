// SPDX-License-Identifier: MIT
// Test programs draw posters as the window and plakora-batch do, with glyphs loaded afresh: set
// before main, while the program has one thread.
#include "runtime/platform/fresh_glyphs.h"

namespace {

[[maybe_unused]] const bool kGlyphsLoadedAfresh = (plakora::LoadGlyphsAfresh(), true);

}  // namespace
