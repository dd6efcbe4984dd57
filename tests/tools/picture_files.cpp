// SPDX-License-Identifier: MIT
#include "picture_files.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "runtime/picture/jpeg_error_trap.h"

namespace plakora::test {
namespace {

// Only trivially destructible locals here, so longjmp skips no destructor.
bool DecodeJpegRows(const Bytes& data, unsigned char* rgb, std::size_t capacity, int* width,
                    int* height, int* components, JpegErrorTrap* trap) {
  jpeg_decompress_struct cinfo{};
  cinfo.err = ArmJpegErrorTrap(*trap);
  // setjmp returns nonzero only when a libjpeg error jumps back to trap->jump; the function then
  // returns false.
  if (setjmp(trap->jump) != 0) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
  // TRUE makes a file holding only tables an error rather than a silent success.
  jpeg_read_header(&cinfo, TRUE);
  *width = static_cast<int>(cinfo.image_width);
  *height = static_cast<int>(cinfo.image_height);
  *components = cinfo.num_components;
  // Output is forced to RGB below, so each row takes three bytes per pixel: 1242 wide gives 3726
  // bytes, times 1678 rows = 6,252,228.
  const std::size_t stride = cinfo.image_width * 3u;
  // A null buffer asks only for the header, which counts as success; a buffer too small for the
  // image fails without decoding.
  if (rgb == nullptr || stride * cinfo.image_height > capacity) {
    jpeg_destroy_decompress(&cinfo);
    return rgb == nullptr;
  }
  // This must be set after reading the header and before starting decompression, so that grey or
  // other files still come out as RGB.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  while (cinfo.output_scanline < cinfo.output_height) {
    // Each scanline is written straight into its place in the caller's buffer.
    JSAMPROW row = rgb + cinfo.output_scanline * stride;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

std::string ResourcePath(const std::string& name) {
  // PLAKORA_RESOURCES_DIR is a macro that must be defined at build time.
  return std::string(PLAKORA_RESOURCES_DIR) + "/" + name;
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    // A missing file is an error, not an empty result.
    throw std::runtime_error("cannot open " + path);
  }
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int Distance(const Colour& x, const Colour& y) {
  // The largest single-channel difference: (34,171,57) against (40,165,57) gives 6.
  return std::max({std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b)});
}

Picture DecodePng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
    throw std::runtime_error("cannot read " + path + ": " + png.message);
  }
  Picture picture;
  picture.width = static_cast<int>(png.width);
  picture.height = static_cast<int>(png.height);
  // The channel count is taken from the stored format before the next line replaces it.
  picture.components = static_cast<int>(PNG_IMAGE_PIXEL_CHANNELS(png.format));
  // libpng converts whatever is stored to 8-bit RGBA on reading.
  png.format = PNG_FORMAT_RGBA;
  // The size follows the format just set: width x height x 4 bytes.
  Bytes rgba(PNG_IMAGE_SIZE(png));
  // A row stride of 0 lets libpng use packed rows, which matches the buffer size.
  if (png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr) == 0) {
    throw std::runtime_error("cannot decode " + path + ": " + png.message);
  }
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    picture.pixels.push_back({rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]});
  }
  return picture;
}

Picture DecodeJpeg(const Bytes& data) {
  Picture picture;
  JpegErrorTrap trap{};
  // First pass: header only, to learn the size the buffer needs.
  if (!DecodeJpegRows(data, nullptr, 0, &picture.width, &picture.height, &picture.components,
                      &trap)) {
    throw std::runtime_error(std::string("not a readable JPEG: ") + trap.message);
  }
  // Sized exactly for the second pass, so its capacity check passes.
  Bytes rgb(static_cast<std::size_t>(picture.width) * picture.height * 3);
  if (!DecodeJpegRows(data, rgb.data(), rgb.size(), &picture.width, &picture.height,
                      &picture.components, &trap)) {
    throw std::runtime_error(std::string("JPEG data is damaged: ") + trap.message);
  }
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    // JPEG has no alpha, so every pixel is opaque.
    picture.pixels.push_back({rgb[i], rgb[i + 1], rgb[i + 2], 255});
  }
  return picture;
}

std::uint16_t Le16(const Bytes& data, std::size_t offset) {
  // at() throws std::out_of_range when the offset runs past the data, and this also holds for the
  // 32-bit readers built on it.
  return static_cast<std::uint16_t>(data.at(offset) | data.at(offset + 1) << 8);
}

std::uint32_t Le32(const Bytes& data, std::size_t offset) {
  return Le16(data, offset) | static_cast<std::uint32_t>(Le16(data, offset + 2)) << 16;
}

std::uint16_t Be16(const Bytes& data, std::size_t offset) {
  return static_cast<std::uint16_t>(data.at(offset) << 8 | data.at(offset + 1));
}

std::uint32_t Be32(const Bytes& data, std::size_t offset) {
  return static_cast<std::uint32_t>(Be16(data, offset)) << 16 | Be16(data, offset + 2);
}

std::vector<Segment> SegmentsBeforeScan(const Bytes& jpeg) {
  if (Be16(jpeg, 0) != 0xFFD8) {
    throw std::runtime_error("no SOI marker");
  }
  std::vector<Segment> segments;
  // Skips the SOI marker checked above.
  std::size_t at = 2;
  while (true) {
    if (jpeg.at(at) != 0xFF) {
      throw std::runtime_error("marker expected at " + std::to_string(at));
    }
    const int marker = jpeg.at(at + 1);
    // The length field counts its own two bytes but not the marker: a length of 16 at 2 gives
    // payload bytes 6 to 17, and the next marker sits at 20.
    const std::size_t length = Be16(jpeg, at + 2);
    if (length < 2 || at + 2 + length > jpeg.size()) {
      throw std::runtime_error("bad segment length at " + std::to_string(at));
    }
    segments.push_back(
        {marker, Bytes(jpeg.begin() + static_cast<std::ptrdiff_t>(at + 4),
                       jpeg.begin() + static_cast<std::ptrdiff_t>(at + 2 + length))});
    // SOS is kept in the list and ends the walk, because compressed data follows it.
    if (marker == 0xDA) {
      return segments;
    }
    at += 2 + length;
  }
}

}  // namespace plakora::test
