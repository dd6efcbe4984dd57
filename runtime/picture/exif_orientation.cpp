// SPDX-License-Identifier: MIT
#include "runtime/picture/exif_orientation.h"

#include <QTransform>
#include <cstdint>

namespace plakora {
namespace {

// The Exif payload opens with these six bytes, and every TIFF offset below counts from just after
// them.
constexpr std::size_t kExifHeaderSize = 6;  // "Exif\0\0"
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kTypeShort = 3;
constexpr std::size_t kEntrySize = 12;

// Reads the TIFF structure inside the Exif block in either byte order; every offset is
// checked against the block, which comes from the file as it is.
class TiffReader {
 public:
  explicit TiffReader(ByteView tiff) : tiff_(tiff) {}

  // Takes the byte order from the first two bytes. The header passes only if the next 16-bit
  // value, read in that order, is 42. The 8-byte minimum covers these four bytes and the 32-bit
  // offset of the first directory.
  bool ReadByteOrder() {
    if (tiff_.size() < 8) return false;
    if (tiff_[0] == 'I' && tiff_[1] == 'I') {
      bigEndian_ = false;
    } else if (tiff_[0] == 'M' && tiff_[1] == 'M') {
      bigEndian_ = true;
    } else {
      return false;
    }
    return U16(2) == 42;
  }

  // A read past the end gives 0, which matches no tag and counts no entries. Example: bytes 01 12
  // read as 0x0112 big-endian and as 0x1201 little-endian.
  std::uint32_t U16(std::size_t at) const {
    if (at + 2 > tiff_.size()) return 0;
    return bigEndian_ ? (tiff_[at] << 8u) | tiff_[at + 1] : (tiff_[at + 1] << 8u) | tiff_[at];
  }

  std::uint32_t U32(std::size_t at) const {
    if (at + 4 > tiff_.size()) return 0;
    return bigEndian_ ? (U16(at) << 16u) | U16(at + 2) : (U16(at + 2) << 16u) | U16(at);
  }

  std::size_t size() const { return tiff_.size(); }

 private:
  ByteView tiff_;
  bool bigEndian_ = false;
};

// Maps Exif orientations 2 to 8 to the Qt turn that undoes them. Orientation 1, which is already
// upright, and any other value give none.
QImageIOHandler::Transformations FromOrientation(std::uint32_t orientation) {
  using T = QImageIOHandler::Transformation;
  switch (orientation) {
    case 2:
      return T::TransformationMirror;
    case 3:
      return T::TransformationRotate180;
    case 4:
      return T::TransformationFlip;
    case 5:
      return T::TransformationFlipAndRotate90;
    case 6:
      return T::TransformationRotate90;
    case 7:
      return T::TransformationMirrorAndRotate90;
    case 8:
      return T::TransformationRotate270;
    default:
      return T::TransformationNone;
  }
}

}  // namespace

QImageIOHandler::Transformations ExifUprightTransformation(ByteView exif) {
  static constexpr std::uint8_t kHeader[kExifHeaderSize] = {'E', 'x', 'i', 'f', 0, 0};
  if (exif.size() < kExifHeaderSize ||
      !std::equal(kHeader, kHeader + kExifHeaderSize, exif.begin())) {
    return QImageIOHandler::TransformationNone;
  }
  TiffReader tiff(exif.subspan(kExifHeaderSize));
  if (!tiff.ReadByteOrder()) return QImageIOHandler::TransformationNone;
  const std::size_t directory = tiff.U32(4);
  // The first directory cannot start inside the 8-byte header, and its 2-byte entry count must fit
  // in the block.
  if (directory < 8 || directory + 2 > tiff.size()) return QImageIOHandler::TransformationNone;
  const std::size_t entries = tiff.U16(directory);
  for (std::size_t i = 0; i < entries; ++i) {
    // Each entry holds a 2-byte tag, a 2-byte type, a 4-byte count and a 4-byte value field, after
    // the count.
    const std::size_t entry = directory + 2 + i * kEntrySize;
    if (entry + kEntrySize > tiff.size()) break;
    if (tiff.U16(entry) != kOrientationTag) continue;
    // A SHORT sits in the first two bytes of the value field in either byte order, so it is read
    // at entry+8. For example, big-endian 00 06 there gives 6, which is Rotate90. An orientation
    // of any other type ends the search with none.
    if (tiff.U16(entry + 2) != kTypeShort) break;
    return FromOrientation(tiff.U16(entry + 8));
  }
  return QImageIOHandler::TransformationNone;
}

// Qt's Rotate180 is Mirror plus Flip, and its Rotate270 is both of those plus Rotate90. So
// mirroring first and then turning 90 degrees clockwise covers all eight cases.
QImage TurnUpright(QImage picture, QImageIOHandler::Transformations upright) {
  if (upright == QImageIOHandler::TransformationNone || picture.isNull()) return picture;
  const bool mirror = upright.testFlag(QImageIOHandler::TransformationMirror);
  const bool flip = upright.testFlag(QImageIOHandler::TransformationFlip);
  if (mirror || flip) picture = picture.mirrored(mirror, flip);
  if (SwapsSides(upright)) picture = picture.transformed(QTransform().rotate(90));
  return picture;
}

}  // namespace plakora
