// SPDX-License-Identifier: MIT
// Decoded pictures of 1 MiB and more go into 2 MiB-aligned memory with a transparent
// huge-page hint where the system takes one (elsewhere: plain Qt images). Each first write to a
// fresh 4 KiB page faults; on huge pages a picture's load takes about half as long
// (bench/RESULTS.md, "Huge pages for decoded pictures").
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
