// SPDX-License-Identifier: MIT
#include "picture_fixtures.h"

#include <zlib.h>

#include <QBuffer>
#include <QImageWriter>
#include <cstdlib>

#include "imaging/little_endian.h"

namespace plakora::test {

// Writes the image through a QImageWriter into a QBuffer over a QByteArray, then copies the bytes
// into a ByteBuffer.
ByteBuffer QtEncoded(const QImage& image, const char* format, int quality) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  if (!writer.write(image)) std::abort();  // a fixture that cannot be made is a broken test
  return ByteBuffer(data.begin(), data.end());
}

// Blocks are counted row by row, with `across` rounded up to take a partial block at the right
// edge. At 96 wide with 16-pixel blocks, across is 6, so pixel (20, 17) is in block 1 × 6 + 1 = 7
// and gets colour 7 mod 4 = 3. With an even `across` and two colours, the colour depends only on
// the column, which gives vertical stripes.
QImage Blocks(int width, int height, int block, const std::vector<QRgb>& colors) {
  QImage image(width, height, QImage::Format_RGB32);
  const int across = (width + block - 1) / block;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto index = static_cast<std::size_t>((y / block) * across + x / block);
      image.setPixel(x, y, colors[index % colors.size()]);
    }
  }
  return image;
}

// Size, sample count and input colour space are set before jpeg_set_defaults, which derives the
// stored colour space and tables from them. The colour space override, quality and progression
// come after that call so the defaults do not undo them.
ByteBuffer LibjpegEncoded(const LibjpegPicture& picture) {
  jpeg_compress_struct codec{};
  jpeg_error_mgr errors{};
  codec.err = jpeg_std_error(&errors);  // exits on error: fixtures are always valid
  jpeg_create_compress(&codec);
  // Given a null pointer, jpeg_mem_dest allocates the output with malloc, which is why the copy
  // below is followed by std::free.
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&codec, &out, &outSize);
  codec.image_width = static_cast<JDIMENSION>(picture.width);
  codec.image_height = static_cast<JDIMENSION>(picture.height);
  codec.input_components = picture.components;
  codec.in_color_space = picture.inColorSpace;
  jpeg_set_defaults(&codec);
  if (picture.storedColorSpace) jpeg_set_colorspace(&codec, *picture.storedColorSpace);
  jpeg_set_quality(&codec, 95, TRUE);
  if (picture.progressive) jpeg_simple_progression(&codec);
  jpeg_start_compress(&codec, TRUE);
  const auto rowSize = static_cast<std::size_t>(picture.width * picture.components);
  while (codec.next_scanline < codec.image_height) {
    // Samples have no padding, so a row starts at next_scanline × rowSize; the const_cast only
    // meets libjpeg's non-const row type.
    auto* row = const_cast<JSAMPROW>(picture.samples.data() + codec.next_scanline * rowSize);
    jpeg_write_scanlines(&codec, &row, 1);
  }
  jpeg_finish_compress(&codec);
  jpeg_destroy_compress(&codec);
  ByteBuffer bytes(out, out + outSize);
  std::free(out);
  return bytes;
}

// Byte stuffing keeps FF followed by these marker codes out of entropy data, so a plain byte scan
// finds them. Each marker but SOS returns its first place; for SOS the loop keeps the last. A
// missing marker gives the all-ones size_t.
std::size_t FindJpegMarker(const ByteBuffer& jpeg, std::uint8_t marker) {
  std::size_t last = ByteBuffer::size_type(-1);
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) {
      last = i;
      if (marker != 0xDA) return i;  // scans: the last one is wanted
    }
  }
  return last;
}

// Keeps everything before the final two bytes, which are taken to be FF D9. It then appends the
// span from the last SOS up to them `times` times and writes the end marker back, so times = 50
// leaves 51 copies of that scan.
ByteBuffer WithLastScanRepeated(const ByteBuffer& jpeg, int times) {
  const std::size_t scan = FindJpegMarker(jpeg, 0xDA);
  const std::size_t end = jpeg.size() - 2;  // the end marker
  ByteBuffer out(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(end));
  for (int i = 0; i < times; ++i) {
    out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(scan),
               jpeg.begin() + static_cast<std::ptrdiff_t>(end));
  }
  out.push_back(0xFF);
  out.push_back(0xD9);
  return out;
}

namespace {

void Put16(ByteBuffer& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// LZW without a string table: a clear code before every pixel keeps every code a literal.
ByteBuffer UncompressedLzw(const std::vector<std::uint8_t>& indices, int minCodeSize) {
  // With minCodeSize 2, clear is 4, end is 5 and codes are 3 bits wide, so each pixel costs 6
  // bits. The reset before each pixel keeps the decoder's table from ever growing enough to widen
  // the codes.
  const unsigned clear = 1u << minCodeSize;
  const unsigned endOfData = clear + 1;
  const int codeBits = minCodeSize + 1;
  ByteBuffer packed;
  unsigned accumulator = 0;
  int bits = 0;
  // Codes are packed from the lowest bit up, and whole bytes leave as soon as eight bits are
  // ready, so the accumulator never holds more than 7 + codeBits bits.
  const auto put = [&](unsigned code) {
    accumulator |= code << bits;
    bits += codeBits;
    while (bits >= 8) {
      packed.push_back(static_cast<std::uint8_t>(accumulator & 0xFF));
      accumulator >>= 8;
      bits -= 8;
    }
  };
  for (std::uint8_t index : indices) {
    put(clear);
    put(index);
  }
  put(endOfData);
  if (bits > 0) packed.push_back(static_cast<std::uint8_t>(accumulator & 0xFF));
  return packed;
}

}  // namespace

ByteBuffer MakeGif(const GifPicture& picture) {
  // sizeBits is the smallest exponent, at least 1, whose table holds the palette: 3 colours give
  // 2, a 4-entry table whose extra entry is padded with 0.
  int sizeBits = 1;
  while ((1u << sizeBits) < picture.palette.size()) ++sizeBits;
  ByteBuffer out{'G', 'I', 'F', '8', '9', 'a'};
  Put16(out, picture.screenWidth != 0 ? picture.screenWidth : picture.width);
  Put16(out, picture.screenHeight != 0 ? picture.screenHeight : picture.height);
  // Sets the global table flag (0x80), an 8-bit colour resolution (0x70), and the table size as
  // sizeBits − 1.
  out.push_back(static_cast<std::uint8_t>(0x80 | 0x70 | (sizeBits - 1)));  // global table
  out.push_back(0);                                                        // background index
  out.push_back(0);                                                        // aspect
  for (std::size_t i = 0; i < (1u << sizeBits); ++i) {
    const QRgb color = i < picture.palette.size() ? picture.palette[i] : 0;
    out.push_back(static_cast<std::uint8_t>(qRed(color)));
    out.push_back(static_cast<std::uint8_t>(qGreen(color)));
    out.push_back(static_cast<std::uint8_t>(qBlue(color)));
  }
  // A graphic control extension with only the transparency flag set, no delay, and the chosen
  // index.
  if (picture.transparentIndex >= 0) {
    out.insert(out.end(), {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00,
                           static_cast<std::uint8_t>(picture.transparentIndex), 0x00});
  }
  out.push_back(0x2C);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, picture.width);
  Put16(out, picture.height);
  out.push_back(0);  // no local table, not interlaced
  // GIF's minimum LZW code size is never below 2, so a two-colour palette still uses 2.
  const int minCodeSize = std::max(2, sizeBits);
  out.push_back(static_cast<std::uint8_t>(minCodeSize));
  const ByteBuffer lzw = UncompressedLzw(picture.indices, minCodeSize);
  // The data is written as sub-blocks of at most 255 bytes, each prefixed by its length.
  for (std::size_t at = 0; at < lzw.size(); at += 255) {
    const std::size_t length = std::min<std::size_t>(255, lzw.size() - at);
    out.push_back(static_cast<std::uint8_t>(length));
    out.insert(out.end(), lzw.begin() + static_cast<std::ptrdiff_t>(at),
               lzw.begin() + static_cast<std::ptrdiff_t>(at + length));
  }
  out.push_back(0);     // end of image data
  out.push_back(0x3B);  // trailer
  return out;
}

ByteBuffer GifOfFrames(QRgb first, QRgb rest, int frames) {
  // The opening frame is all index 0 and the later frames all index 1 of the same palette, so they
  // show `first` and then `rest`.
  const GifPicture opening{.width = 4,
                           .height = 4,
                           .palette = {first, rest},
                           .indices = std::vector<std::uint8_t>(16, 0)};
  GifPicture later = opening;
  later.indices.assign(16, 1);
  return GifOfPictures(opening, later, frames);
}

ByteBuffer GifOfPictures(const GifPicture& opening, const GifPicture& later, int frames) {
  ByteBuffer bytes = MakeGif(opening);
  const ByteBuffer other = MakeGif(later);
  // The later image starts after the header and its colour table; the trailer is left out.
  std::size_t tableEntries = 2;
  while (tableEntries < later.palette.size()) tableEntries *= 2;
  // 13 bytes of signature and screen descriptor, plus 3 per table entry counted as in MakeGif. For
  // two colours that is 19, where the descriptor's 0x2C starts. A transparency extension follows
  // the table, so it travels with each copied frame.
  const std::size_t imageStart = 13 + 3 * tableEntries;
  const ByteBuffer frame(other.begin() + static_cast<std::ptrdiff_t>(imageStart), other.end() - 1);
  bytes.pop_back();
  bytes.reserve(bytes.size() + frame.size() * static_cast<std::size_t>(frames) + 1);
  for (int i = 0; i < frames; ++i) bytes.insert(bytes.end(), frame.begin(), frame.end());
  bytes.push_back(0x3B);
  return bytes;
}

// Fills the 128-byte header at fixed offsets, then encodes runs of up to 63 equal bytes as 0xC0 |
// count followed by the value. A lone byte below 0xC0 is written bare, but a lone 0xC5 becomes C1
// C5, because written bare it would read as a count.
ByteBuffer MakePcx(const PcxPicture& picture) {
  ByteBuffer out(128, 0);
  out[0] = 0x0A;
  out[1] = picture.version;
  out[2] = picture.encoding;
  out[3] = picture.bitsPerPixel;
  WriteLittleEndian<std::uint16_t>(&out[4], picture.xMin);
  WriteLittleEndian<std::uint16_t>(&out[6], picture.yMin);
  WriteLittleEndian<std::uint16_t>(&out[8], picture.xMax);
  WriteLittleEndian<std::uint16_t>(&out[10], picture.yMax);
  std::copy(picture.headerPalette.begin(), picture.headerPalette.end(), out.begin() + 16);
  out[65] = picture.planes;
  WriteLittleEndian<std::uint16_t>(&out[66], picture.bytesPerLine);
  const auto& data = picture.planeLines;
  for (std::size_t i = 0; i < data.size();) {
    std::size_t run = 1;
    while (i + run < data.size() && run < 63 && data[i + run] == data[i]) ++run;
    if (run == 1 && data[i] < 0xC0) {
      out.push_back(data[i]);
    } else {
      out.push_back(static_cast<std::uint8_t>(0xC0 | run));
      out.push_back(data[i]);
    }
    i += run;
  }
  if (picture.trailingPalette) {
    out.push_back(0x0C);
    out.insert(out.end(), picture.trailingPalette->begin(), picture.trailingPalette->end());
  }
  return out;
}

// A 14-byte file header and a 40-byte info header, then 4 bytes per colour, so two colours put the
// run data at offset 62; offset 10 records that position.
ByteBuffer MakeRunLengthBmp(std::int32_t width, std::int32_t height,
                            const std::vector<QRgb>& palette, const ByteBuffer& runs) {
  const auto colours = static_cast<std::uint32_t>(palette.size());
  ByteBuffer out(14 + 40 + std::size_t{colours} * 4, 0);
  out[0] = 'B';
  out[1] = 'M';
  // Here out holds the headers and the table, so adding the runs gives the file size.
  Patch32(out, 2, static_cast<std::uint32_t>(out.size() + runs.size()));
  Patch32(out, 10, static_cast<std::uint32_t>(out.size()));
  Patch32(out, 14, 40);
  Patch32(out, 18, static_cast<std::uint32_t>(width));
  Patch32(out, 22, static_cast<std::uint32_t>(height));
  Patch16(out, 26, 1);
  Patch16(out, 28, 8);
  Patch32(out, 30, 1);  // RLE8
  Patch32(out, 34, static_cast<std::uint32_t>(runs.size()));
  Patch32(out, 46, colours);
  for (std::size_t i = 0; i < palette.size(); ++i) {  // B, G, R, unused
    out[54 + i * 4] = static_cast<std::uint8_t>(qBlue(palette[i]));
    out[54 + i * 4 + 1] = static_cast<std::uint8_t>(qGreen(palette[i]));
    out[54 + i * 4 + 2] = static_cast<std::uint8_t>(qRed(palette[i]));
  }
  out.insert(out.end(), runs.begin(), runs.end());
  return out;
}

void Patch16(ByteBuffer& bytes, std::size_t at, std::uint16_t value) {
  if (at + 2 > bytes.size()) std::abort();
  WriteLittleEndian<std::uint16_t>(bytes.data() + at, value);
}

void Patch32(ByteBuffer& bytes, std::size_t at, std::uint32_t value) {
  if (at + 4 > bytes.size()) std::abort();
  WriteLittleEndian<std::uint32_t>(bytes.data() + at, value);
}

namespace {

void PutBigEndian32(ByteBuffer& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) {
    bytes.at(at + i) = static_cast<std::uint8_t>(value >> (24 - 8 * i));
  }
}

}  // namespace

ByteBuffer WithPngSize(ByteBuffer png, std::uint32_t width, std::uint32_t height) {
  // The 8 signature bytes and the 4-byte length put the IHDR type at 12. Width and height are the
  // first two data words, and the CRC over the type and 13 data bytes follows them at 29.
  constexpr std::size_t kIhdrType = 12;  // after the signature and the chunk length
  PutBigEndian32(png, kIhdrType + 4, width);
  PutBigEndian32(png, kIhdrType + 8, height);
  const auto crc = crc32(0, png.data() + kIhdrType, 4 + 13);
  PutBigEndian32(png, kIhdrType + 4 + 13, static_cast<std::uint32_t>(crc));
  return png;
}

ByteBuffer WithJpegSize(ByteBuffer jpeg, std::uint16_t width, std::uint16_t height) {
  // Looks for the baseline frame header first, then the progressive one.
  std::size_t frame = FindJpegMarker(jpeg, 0xC0);
  if (frame == ByteBuffer::size_type(-1)) frame = FindJpegMarker(jpeg, 0xC2);
  // FF C0, length (2), precision (1), height (2), width (2), all big-endian
  jpeg.at(frame + 5) = static_cast<std::uint8_t>(height >> 8);
  jpeg.at(frame + 6) = static_cast<std::uint8_t>(height & 0xFF);
  jpeg.at(frame + 7) = static_cast<std::uint8_t>(width >> 8);
  jpeg.at(frame + 8) = static_cast<std::uint8_t>(width & 0xFF);
  return jpeg;
}

ByteBuffer Cut(const ByteBuffer& bytes, std::size_t size) {
  return ByteBuffer(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

}  // namespace plakora::test
