// SPDX-License-Identifier: MIT
#include "runtime/picture/picture_format.h"

#include <QImageReader>
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace plakora {
namespace {

// Compares `prefix` with the bytes from offset `at` onward. A view too short to hold all N bytes
// there returns false before any element is read, so a 2-byte view tested against the 3-byte JPEG
// prefix gives false.
template <std::size_t N>
bool StartsWith(ByteView bytes, const std::array<std::uint8_t, N>& prefix, std::size_t at = 0) {
  return bytes.size() >= at + N && std::equal(prefix.begin(), prefix.end(), bytes.begin() + at);
}

// Follows the same bounds rule as StartsWith, but for ASCII text: each char is cast to uint8_t so
// that it compares as an unsigned byte value.
bool HasText(ByteView bytes, std::size_t at, std::string_view text) {
  return bytes.size() >= at + text.size() &&
         std::equal(text.begin(), text.end(), bytes.begin() + at,
                    [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

// Accepts only when bytes 0 and 2 hold fixed values, the version byte is 0 or 2 to 5, and bits per
// pixel is 1, 2, 4 or 8. SniffPictureFormat tries this after every other signature, so any of
// those wins over it.
bool LooksLikePcx(ByteView bytes) {
  if (bytes.size() < 4 || bytes[0] != 0x0A || bytes[2] != 1) return false;
  const std::uint8_t version = bytes[1];
  const std::uint8_t bitsPerPixel = bytes[3];
  const bool knownVersion = version == 0 || (version >= 2 && version <= 5);
  const bool plausibleBits =
      bitsPerPixel == 1 || bitsPerPixel == 2 || bitsPerPixel == 4 || bitsPerPixel == 8;
  return knownVersion && plausibleBits;
}

// HEIF and AVIF files open with an ISO media "ftyp" box whose major brand names them.
PictureFormat IsoMediaPicture(ByteView bytes) {
  // Needs 12 bytes, with the box type at offset 4 and the brand at offset 8. An ftyp box with any
  // other brand gives Unknown, and SniffPictureFormat then goes on to its later checks.
  if (!HasText(bytes, 4, "ftyp")) return PictureFormat::Unknown;
  for (std::string_view brand : {"avif", "avis"}) {
    if (HasText(bytes, 8, brand)) return PictureFormat::Avif;
  }
  for (std::string_view brand : {"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1"}) {
    if (HasText(bytes, 8, brand)) return PictureFormat::Heic;
  }
  return PictureFormat::Unknown;
}

bool QtCanRead(const char* format) {
  // Queried once, on the first call, so later changes to Qt's plugin set are not seen.
  static const QList<QByteArray> formats = QImageReader::supportedImageFormats();
  return formats.contains(QByteArray(format));
}

}  // namespace

// Returns the first match in this order. An empty or unmatched view gives Unknown, since every
// test needs at least two bytes.
PictureFormat SniffPictureFormat(ByteView bytes) {
  static constexpr std::array<std::uint8_t, 3> kJpeg{0xFF, 0xD8, 0xFF};
  static constexpr std::array<std::uint8_t, 8> kPng{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  static constexpr std::array<std::uint8_t, 4> kIco{0, 0, 1, 0};
  static constexpr std::array<std::uint8_t, 4> kCur{0, 0, 2, 0};
  static constexpr std::array<std::uint8_t, 4> kTiffIntel{'I', 'I', 42, 0};
  static constexpr std::array<std::uint8_t, 4> kTiffMotorola{'M', 'M', 0, 42};
  static constexpr std::array<std::uint8_t, 2> kJpegXlCodestream{0xFF, 0x0A};
  static constexpr std::array<std::uint8_t, 12> kJpegXlBox{0,   0,   0,    0x0C, 'J',  'X',
                                                           'L', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  static constexpr std::array<std::uint8_t, 12> kJpeg2000{0,   0,   0,    0x0C, 'j',  'P',
                                                          ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};

  if (StartsWith(bytes, kJpeg)) return PictureFormat::Jpeg;
  if (StartsWith(bytes, kPng)) return PictureFormat::Png;
  if (HasText(bytes, 0, "GIF87a") || HasText(bytes, 0, "GIF89a")) return PictureFormat::Gif;
  // Only two bytes are compared, so any content opening with "BM" is taken as BMP whatever
  // follows.
  if (HasText(bytes, 0, "BM")) return PictureFormat::Bmp;
  if (StartsWith(bytes, kIco)) return PictureFormat::Ico;
  if (StartsWith(bytes, kCur)) return PictureFormat::Cur;
  // A RIFF file whose bytes 8 to 11 are not "WEBP" falls through to the later tests.
  if (HasText(bytes, 0, "RIFF") && HasText(bytes, 8, "WEBP")) return PictureFormat::WebP;
  if (StartsWith(bytes, kTiffIntel) || StartsWith(bytes, kTiffMotorola)) return PictureFormat::Tiff;
  if (const PictureFormat media = IsoMediaPicture(bytes); media != PictureFormat::Unknown) {
    return media;
  }
  if (StartsWith(bytes, kJpegXlCodestream) || StartsWith(bytes, kJpegXlBox)) {
    return PictureFormat::JpegXl;
  }
  if (StartsWith(bytes, kJpeg2000)) return PictureFormat::Jpeg2000;
  if (HasText(bytes, 0, "8BPS")) return PictureFormat::Psd;
  if (LooksLikePcx(bytes)) return PictureFormat::Pcx;
  return PictureFormat::Unknown;
}

// Seven formats are always decoded, and WebP and TIFF depend on Qt's reader list. The remaining
// formats and Unknown reach the default case and give false.
bool IsReadable(PictureFormat format) {
  switch (format) {
    case PictureFormat::Jpeg:
    case PictureFormat::Png:
    case PictureFormat::Bmp:
    case PictureFormat::Gif:
    case PictureFormat::Ico:
    case PictureFormat::Cur:
    case PictureFormat::Pcx:
      return true;
    case PictureFormat::WebP:
      return QtCanRead("webp");
    case PictureFormat::Tiff:
      return QtCanRead("tiff");
    default:
      return false;
  }
}

// Returns string literals, which the caller must not free. Unknown, like any value without a case,
// leaves the switch and gives nullptr.
const char* PictureFormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::Jpeg:
      return "JPEG";
    case PictureFormat::Png:
      return "PNG";
    case PictureFormat::Bmp:
      return "BMP";
    case PictureFormat::Gif:
      return "GIF";
    case PictureFormat::Ico:
      return "ICO";
    case PictureFormat::Cur:
      return "CUR";
    case PictureFormat::Pcx:
      return "PCX";
    case PictureFormat::WebP:
      return "WebP";
    case PictureFormat::Tiff:
      return "TIFF";
    case PictureFormat::Heic:
      return "HEIC";
    case PictureFormat::Avif:
      return "AVIF";
    case PictureFormat::JpegXl:
      return "JPEG XL";
    case PictureFormat::Jpeg2000:
      return "JPEG 2000";
    case PictureFormat::Psd:
      return "PSD";
    case PictureFormat::Unknown:
      break;
  }
  return nullptr;
}

}  // namespace plakora
