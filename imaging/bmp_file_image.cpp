// SPDX-License-Identifier: MIT
#include "bmp_file_image.h"

#include "little_endian.h"

namespace plakora::bmp {

// Writes the signature at 0 so the bytes read 'B', 'M', the file size at 2, zeros in the two
// reserved 16-bit fields at 6 and 8, and the pixel offset at 10; no field overlaps another, so the
// order of writes is free.
void WriteFileHeader(std::uint8_t* image, std::uint32_t fileSize, std::uint32_t pixelOffset) {
  WriteLittleEndian<std::uint16_t>(image, kSignature);
  WriteLittleEndian<std::uint32_t>(image + kOffsetFileSize, fileSize);
  WriteLittleEndian<std::uint16_t>(image + 6, 0);
  WriteLittleEndian<std::uint16_t>(image + 8, 0);
  WriteLittleEndian<std::uint32_t>(image + kOffsetPixelOffset, pixelOffset);
}

// Offsets count from the file start, so `image` is the whole file; the size field is always 40,
// and a default InfoHeader writes zeros in every other field.
void WriteInfoHeader(std::uint8_t* image, const InfoHeader& header) {
  WriteLittleEndian<std::uint32_t>(image + kOffsetInfoSize, kInfoHeaderSize);
  WriteLittleEndian<std::int32_t>(image + kOffsetWidth, header.width);
  WriteLittleEndian<std::int32_t>(image + kOffsetHeight, header.height);
  WriteLittleEndian<std::uint16_t>(image + kOffsetPlanes, header.planes);
  WriteLittleEndian<std::uint16_t>(image + kOffsetBitCount, header.bitCount);
  WriteLittleEndian<std::uint32_t>(image + kOffsetCompression, header.compression);
  WriteLittleEndian<std::uint32_t>(image + kOffsetSizeImage, header.sizeImage);
  WriteLittleEndian<std::int32_t>(image + kOffsetXPelsPerMeter, header.xPelsPerMeter);
  WriteLittleEndian<std::int32_t>(image + kOffsetYPelsPerMeter, header.yPelsPerMeter);
  WriteLittleEndian<std::uint32_t>(image + kOffsetClrUsed, header.clrUsed);
  WriteLittleEndian<std::uint32_t>(image + kOffsetClrImportant, header.clrImportant);
}

}  // namespace plakora::bmp
