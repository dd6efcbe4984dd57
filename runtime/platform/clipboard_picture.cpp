// SPDX-License-Identifier: MIT
#include "clipboard_picture.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "imaging/little_endian.h"
#include "imaging/size_limits.h"
#include "platform_features.h"

#if PLAKORA_HAVE_CLIPBOARD_DIB
#include <windows.h>
#endif

namespace plakora {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // BITMAPCOREHEADER: 16-bit sizes, RGB triples
constexpr std::uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER; V4 and V5 are longer
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

// The file's sizes have 32 bits; a larger clipboard bitmap is not read anyway.
std::uint32_t Clamped32(std::uint64_t value) {
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

// Where the pixels start in the bitmap: after the header, then the bit masks that only the
// plain info header keeps outside itself, then the colour table.
std::uint64_t PixelOffset(ByteView dib) {
  if (dib.size() >= kCoreHeaderSize && ReadLittleEndian<std::uint32_t>(dib, 0) == kCoreHeaderSize) {
    const std::uint32_t bits = ReadLittleEndian<std::uint16_t>(dib, 10);
    return kCoreHeaderSize + (bits >= 1 && bits <= 8 ? (std::uint64_t{1} << bits) * 3 : 0);
  }
  if (dib.size() < kInfoHeaderSize || ReadLittleEndian<std::uint32_t>(dib, 0) < kInfoHeaderSize)
    return dib.size();
  const std::uint32_t headerSize = ReadLittleEndian<std::uint32_t>(dib, 0);
  const std::uint32_t bits = ReadLittleEndian<std::uint16_t>(dib, 14);
  const std::uint32_t compression = ReadLittleEndian<std::uint32_t>(dib, 16);
  const std::uint32_t coloursUsed = ReadLittleEndian<std::uint32_t>(dib, 32);
  std::uint64_t masks = 0;
  if (headerSize == kInfoHeaderSize && compression == kBitFields) masks = 12;
  if (headerSize == kInfoHeaderSize && compression == kAlphaBitFields) masks = 16;
  const std::uint64_t colours = coloursUsed != 0         ? coloursUsed
                                : bits >= 1 && bits <= 8 ? std::uint64_t{1} << bits
                                                         : 0;
  return headerSize + masks + colours * 4;
}

}  // namespace

ByteBuffer BmpFileFromDib(ByteView dib) {
  ByteBuffer file(kFileHeaderSize + dib.size(), 0);
  file[0] = 'B';
  file[1] = 'M';
  WriteLittleEndian(&file[2], Clamped32(file.size()));
  WriteLittleEndian(&file[10], Clamped32(kFileHeaderSize + PixelOffset(dib)));
  std::copy(dib.begin(), dib.end(), file.begin() + kFileHeaderSize);
  return file;
}

#if PLAKORA_HAVE_CLIPBOARD_DIB
namespace {

// The clipboard's data in `format`, read whole unless it is larger than a picture file may be.
bool ReadClipboardData(UINT format, ClipboardPicture& picture, bool dib) {
  HANDLE data = GetClipboardData(format);
  if (data == nullptr) return false;
  const SIZE_T size = GlobalSize(data);
  if (static_cast<std::uint64_t>(size) > static_cast<std::uint64_t>(kMaxPictureFileBytes)) {
    picture.tooLarge = true;
    return true;
  }
  const void* bytes = GlobalLock(data);
  if (bytes == nullptr) return false;
  const ByteView view(static_cast<const std::uint8_t*>(bytes), size);
  picture.file = dib ? BmpFileFromDib(view) : ByteBuffer(view.begin(), view.end());
  GlobalUnlock(data);
  return true;
}

}  // namespace

ClipboardPicture ReadClipboardPicture() {
  ClipboardPicture picture;
  const UINT png = RegisterClipboardFormatW(L"PNG");
  const bool hasPng = png != 0 && IsClipboardFormatAvailable(png);
  if (!hasPng && !IsClipboardFormatAvailable(CF_DIB)) return picture;
  if (!OpenClipboard(nullptr)) return picture;
  if (!(hasPng && ReadClipboardData(png, picture, false))) {
    ReadClipboardData(CF_DIB, picture, true);
  }
  CloseClipboard();
  return picture;
}
#else
ClipboardPicture ReadClipboardPicture() { return {}; }
#endif

}  // namespace plakora
