// SPDX-License-Identifier: MIT
// Decoded pictures of 1 MiB and more go into 2 MiB-aligned memory with a transparent
// huge-page hint, on Linux only (elsewhere: plain Qt images).
//
// Measured 2026-12-12 with bench/ (release preset) on the project's shared VM: 2 vCPU AMD EPYC,
// Debian bookworm, kernel 6.18, THP mode "madvise", other builds running (load 13-15). Medians:
//
//   window process (poster_driver, one picture       hint   hint and the last   plain Qt
//   through the load button)                         only   block kept (32 MiB) images
//   1242 x 1678 JPEG, 15 runs: load phase            39.7   36.3 ms             72.1 ms
//                              minor page faults     3440   3499                4461
//   6000 x 8000 JPEG, 5 runs:  load phase           196.2  219.5 ms            256.8 ms
//                              minor page faults     6778   7102               10934
//                              peak RSS              61.3   63.9 MB             60.6 MB
//   picture_bench, box decode and scale on fresh
//   memory (cold_memory:1), 2 x 5 repetitions       5.1-7.1  8.3-8.5 ms       26-28 ms
//
// The hint halves the load where every first write to a 4 KiB page faults. Keeping the last
// freed block for the next picture gained nothing measurable and held up to 32 MiB, so it
// went.
#include "runtime/picture/picture_memory.h"

#include "platform_features.h"

#if PLAKORA_HAVE_HUGE_PAGE_HINT
#include <sys/mman.h>

#include <cstdlib>
#endif

namespace plakora {
namespace {

#if PLAKORA_HAVE_HUGE_PAGE_HINT
constexpr std::size_t kHugePage = std::size_t{2} << 20;

void FreePixels(void* pixels) { std::free(pixels); }

// Only from half a huge page up: rounding smaller pictures up would waste more memory than
// their faults cost.
QImage NewImageOnHugePages(int width, int height, QImage::Format format) {
  // Rows padded to 32 bits, as Qt lays them out.
  const qsizetype depth = QImage::toPixelFormat(format).bitsPerPixel();
  const qsizetype bytesPerLine = ((qsizetype{width} * depth + 31) / 32) * 4;
  const auto bytes = static_cast<std::size_t>(bytesPerLine * height);
  if (bytes < kHugePage / 2) return {};
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* pixels = std::aligned_alloc(kHugePage, rounded);
  if (pixels == nullptr) return {};
  madvise(pixels, rounded, MADV_HUGEPAGE);  // only a hint
  QImage image(static_cast<uchar*>(pixels), width, height, bytesPerLine, format, FreePixels,
               pixels);
  if (image.isNull()) std::free(pixels);
  return image;
}
#endif

}  // namespace

QImage NewPictureImage(int width, int height, QImage::Format format) {
#if PLAKORA_HAVE_HUGE_PAGE_HINT
  if (QImage image = NewImageOnHugePages(width, height, format); !image.isNull()) return image;
#endif
  return QImage(width, height, format);
}

}  // namespace plakora
