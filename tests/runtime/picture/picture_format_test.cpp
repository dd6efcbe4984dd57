// SPDX-License-Identifier: MIT
#include "runtime/picture/picture_format.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/row_name.h"

namespace plakora {
namespace {

// One row: the leading bytes of a file and the format the sniffer must name for them.
struct SniffCase {
  std::string name;
  ByteBuffer leading;
  PictureFormat expected;
};

// Prints a failing row by its name.
void PrintTo(const SniffCase& c, std::ostream* os) { *os << c.name; }

class SniffsFormat : public ::testing::TestWithParam<SniffCase> {};

// Only the leading bytes are passed, never a whole file, so each signature must be decided from a
// few bytes.
TEST_P(SniffsFormat, FromLeadingBytes) {
  const SniffCase& c = GetParam();
  EXPECT_EQ(SniffPictureFormat(c.leading), c.expected);
}

// Most signatures are paired with a near miss that must stay Unknown: JPEG needs FF as its third
// byte, PNG needs the full CR LF signature, and GIF accepts only 87a and 89a. ICO and CUR differ
// by a type of 1 or 2. PCX needs a real version, run-length encoding and a plausible depth. RIFF
// counts only with WEBP, and ftyp brands separate HEIC, AVIF and plain video. Empty and one-byte
// input are Unknown.
INSTANTIATE_TEST_SUITE_P(
    Signatures, SniffsFormat,
    ::testing::Values(
        SniffCase{"jpeg", {0xFF, 0xD8, 0xFF, 0xE0}, PictureFormat::Jpeg},
        SniffCase{"jpeg_without_third_byte", {0xFF, 0xD8, 0x00}, PictureFormat::Unknown},
        SniffCase{"png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0}, PictureFormat::Png},
        SniffCase{"png_with_newline_mangled",
                  {0x89, 'P', 'N', 'G', 0x0A, 0x1A, 0x0A, 0},
                  PictureFormat::Unknown},
        SniffCase{"bmp", {'B', 'M', 0x36, 0}, PictureFormat::Bmp},
        SniffCase{"gif87a", {'G', 'I', 'F', '8', '7', 'a', 1}, PictureFormat::Gif},
        SniffCase{"gif89a", {'G', 'I', 'F', '8', '9', 'a'}, PictureFormat::Gif},
        SniffCase{"gif_unknown_version", {'G', 'I', 'F', '8', '8', 'a'}, PictureFormat::Unknown},
        SniffCase{"ico", {0, 0, 1, 0, 1, 0}, PictureFormat::Ico},
        SniffCase{"cur", {0, 0, 2, 0, 1, 0}, PictureFormat::Cur},
        SniffCase{"other_resource_type", {0, 0, 3, 0, 1, 0}, PictureFormat::Unknown},
        SniffCase{"pcx_version_5", {0x0A, 5, 1, 8}, PictureFormat::Pcx},
        SniffCase{"pcx_version_0_mono", {0x0A, 0, 1, 1}, PictureFormat::Pcx},
        SniffCase{"pcx_version_1_does_not_exist", {0x0A, 1, 1, 8}, PictureFormat::Unknown},
        SniffCase{"pcx_not_run_length", {0x0A, 5, 0, 8}, PictureFormat::Unknown},
        SniffCase{"pcx_implausible_depth", {0x0A, 5, 1, 7}, PictureFormat::Unknown},
        SniffCase{"text_starting_with_newline", {0x0A, 'h', 'i', '!'}, PictureFormat::Unknown},
        SniffCase{
            "webp", {'R', 'I', 'F', 'F', 9, 9, 0, 0, 'W', 'E', 'B', 'P'}, PictureFormat::WebP},
        SniffCase{"riff_wave_sound",
                  {'R', 'I', 'F', 'F', 9, 9, 0, 0, 'W', 'A', 'V', 'E'},
                  PictureFormat::Unknown},
        SniffCase{"tiff_intel", {'I', 'I', 42, 0, 8, 0}, PictureFormat::Tiff},
        SniffCase{"tiff_motorola", {'M', 'M', 0, 42, 0, 8}, PictureFormat::Tiff},
        SniffCase{
            "heic", {0, 0, 0, 24, 'f', 't', 'y', 'p', 'h', 'e', 'i', 'c'}, PictureFormat::Heic},
        SniffCase{"heif_image",
                  {0, 0, 0, 24, 'f', 't', 'y', 'p', 'm', 'i', 'f', '1'},
                  PictureFormat::Heic},
        SniffCase{
            "avif", {0, 0, 0, 28, 'f', 't', 'y', 'p', 'a', 'v', 'i', 'f'}, PictureFormat::Avif},
        SniffCase{"mp4_video",
                  {0, 0, 0, 24, 'f', 't', 'y', 'p', 'i', 's', 'o', 'm'},
                  PictureFormat::Unknown},
        SniffCase{"jpeg_xl_codestream", {0xFF, 0x0A, 0xFA}, PictureFormat::JpegXl},
        SniffCase{"jpeg_xl_container",
                  {0, 0, 0, 0x0C, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A},
                  PictureFormat::JpegXl},
        SniffCase{"jpeg_2000",
                  {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A},
                  PictureFormat::Jpeg2000},
        SniffCase{"photoshop", {'8', 'B', 'P', 'S', 0, 1}, PictureFormat::Psd},
        SniffCase{"empty", {}, PictureFormat::Unknown},
        SniffCase{"one_byte", {'B'}, PictureFormat::Unknown}),
    test::RowName<SniffCase>);

}  // namespace
}  // namespace plakora
