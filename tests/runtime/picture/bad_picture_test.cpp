// SPDX-License-Identifier: MIT
// Damaged, cut-off and lying input must give a null image and say why, without reading past
// the bytes or allocating what a header claims. Run these under the sanitizer build too.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <optional>
#include <string>

#include "imaging/little_endian.h"
#include "picture_fixtures.h"
#include "runtime/picture/decode_picture.h"
#include "tests/support/row_name.h"

namespace plakora {
namespace {

using namespace plakora::test;

// An empty `fitBox` asks for no fit box. `problem` defaults to Damaged, so only rows expecting
// NotAPicture or TooLarge set it.
struct BadCase {
  std::string name;
  std::function<ByteBuffer()> make;
  QSize fitBox = {};
  PictureProblem problem = PictureProblem::Damaged;  // what the merchant is told
};

// Lets gtest print a row by its name rather than as the raw bytes of its members.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// Linux keeps a high-water mark of resident memory (VmHWM) that writing "5" to clear_refs
// resets, so the peak of one call can be read back. Untouched allocations do not count.
std::optional<qint64> StatusKilobytes(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return std::nullopt;
  // Matches a line such as "VmRSS:   51234 kB". The multiline option lets ^ and $ match at each
  // line of the file.
  const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB$").arg(QLatin1String(field)),
                                QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1).toLongLong();
}

// How far resident memory rose above its level at the start while `run` ran; nullopt where
// the peak cannot be reset.
std::optional<qint64> PeakResidentGrowth(const std::function<void()>& run) {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  // Writing "5" resets the peak to the current level. Where this cannot be written, nullopt is
  // returned and the memory tests are skipped.
  if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) return std::nullopt;
  clear.close();
  // The baseline is read after the reset, so the peak and the baseline start from the same level.
  // Both are in kB, hence the × 1024: a peak of 52,000 kB over 50,000 kB gives 2,048,000 bytes.
  const std::optional<qint64> before = StatusKilobytes("VmRSS");
  run();
  const std::optional<qint64> peak = StatusKilobytes("VmHWM");
  if (!before || !peak) return std::nullopt;
  return (*peak - *before) * 1024;
}

constexpr const char* kPeakNotMeasured =
    "the decode's peak memory cannot be measured: /proc/self/clear_refs cannot be written here";

// Decodes, with a picture no larger than the pixel budget. Qt loads its GIF and ICO readers on
// first use, so each is warmed up once, before any decode is measured.
QImage DecodeWithinBudget(const ByteBuffer& bytes, QSize fitBox) {
  // A function-local static runs its initializer once per process. Loading the readers costs
  // memory of its own, so it must happen before the first measured decode rather than during one.
  static const bool warm = [] {
    DecodePicture(
        QtEncoded(Blocks(1, 1, 1, {0xFF000000}).convertToFormat(QImage::Format_ARGB32), "ico"));
    DecodePicture(MakeGif({.width = 1, .height = 1, .palette = {0, 0}, .indices = {0}}));
    return true;
  }();
  (void)warm;
  QImage image = DecodePicture(bytes, fitBox);
  if (!image.isNull()) {
    // Separate from the resident-memory check: the decoded image's own size is held to the budget
    // even where /proc cannot be used.
    EXPECT_LE(static_cast<qint64>(image.sizeInBytes()), kMaxDecodedPixelBytes);
  }
  return image;
}

// Decodes and checks that memory stayed within the pixel budget on the way, where that can be
// measured; the test is skipped, saying why, where it cannot.
void ExpectDecodeMemoryWithinBudget(const ByteBuffer& bytes, QSize fitBox) {
  const std::optional<qint64> growth =
      PeakResidentGrowth([&] { DecodeWithinBudget(bytes, fitBox); });
  // GTEST_SKIP returns from this helper only, but the calling test is still reported as skipped,
  // and the budget check below is not reached.
  if (!growth) GTEST_SKIP() << kPeakNotMeasured;
  EXPECT_LE(*growth, kMaxDecodedPixelBytes);
}

class RefusesBadPicture : public ::testing::TestWithParam<BadCase> {};

TEST_P(RefusesBadPicture, GivesANullImage) {
  const BadCase& c = GetParam();
  // Each test calls make() afresh, so one test's decode never sees bytes another has used.
  EXPECT_TRUE(DecodeWithinBudget(c.make(), c.fitBox).isNull());
}

TEST_P(RefusesBadPicture, AllocatesNoMoreThanThePixelBudget) {
  const BadCase& c = GetParam();
  ExpectDecodeMemoryWithinBudget(c.make(), c.fitBox);
}

TEST_P(RefusesBadPicture, SaysWhy) {
  const BadCase& c = GetParam();
  // ReadPicture reports the reason, while DecodePicture gives only the image. The three tests
  // cover image, memory and reason separately for each row.
  EXPECT_EQ(ReadPicture(c.make(), c.fitBox).problem, c.problem);
}

const QImage& Sample() {
  // Built once and shared by every encoder below, so all formats start from the same pixels.
  static const QImage image = Blocks(40, 24, 8, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
  return image;
}

ByteBuffer Png() { return QtEncoded(Sample(), "png"); }
ByteBuffer Jpeg() { return QtEncoded(Sample(), "jpeg"); }
ByteBuffer Bmp() { return QtEncoded(Sample(), "bmp"); }
ByteBuffer Ico() { return QtEncoded(Sample().convertToFormat(QImage::Format_ARGB32), "ico"); }
ByteBuffer Gif() {
  // A 4 × 4 frame whose 16 palette indices alternate between the two colours in a checker pattern.
  return MakeGif({.width = 4,
                  .height = 4,
                  .palette = {0xFF000000, 0xFFFFFFFF},
                  .indices = {0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0}});
}
ByteBuffer ProgressiveJpeg() {
  LibjpegPicture picture{.width = 64, .height = 64, .progressive = true};
  // 64 × 64 pixels × 3 samples; the cast wraps i × 7 modulo 256, giving varied bytes.
  for (int i = 0; i < 64 * 64 * 3; ++i) picture.samples.push_back(static_cast<std::uint8_t>(i * 7));
  return LibjpegEncoded(picture);
}
ByteBuffer Pcx() {
  // xMax = 15 makes the picture 16 pixels wide, matching 16 bytes per line; three planes give 16 ×
  // 16 × 3 bytes of plane lines.
  PcxPicture picture{.bitsPerPixel = 8, .planes = 3, .xMax = 15, .yMax = 15, .bytesPerLine = 16};
  for (int i = 0; i < 16 * 16 * 3; ++i)
    picture.planeLines.push_back(static_cast<std::uint8_t>(i * 13));
  return MakePcx(picture);
}

ByteBuffer Cuts(ByteBuffer (*make)(), double fraction) {
  const ByteBuffer whole = make();
  // Cuts at a fraction of the whole length: 0.6 of a 1,000-byte file cuts at byte 600.
  return Cut(whole, static_cast<std::size_t>(static_cast<double>(whole.size()) * fraction));
}

// Cut within the (last) scan's entropy-coded data, past all tables.
ByteBuffer CutInScan(ByteBuffer (*make)(), double fraction) {
  const ByteBuffer whole = make();
  // Cuts at a fraction of what follows the start-of-scan marker: with the marker at byte 600 of
  // 2,000 and 0.5, the cut is at 600 + 700 = 1,300.
  const std::size_t scan = FindJpegMarker(whole, 0xDA);
  const auto rest = static_cast<double>(whole.size() - scan);
  return Cut(whole, scan + static_cast<std::size_t>(rest * fraction));
}

template <typename Edit>
std::function<ByteBuffer()> Edited(ByteBuffer (*make)(), Edit edit) {
  // `make` and `edit` are captured by value, and every call builds and edits new bytes, so the
  // three tests on a row never share an edited buffer.
  return [make, edit] {
    ByteBuffer bytes = make();
    edit(bytes);
    return bytes;
  };
}

// A BMP header for `width` × `height` 24-bit pixels with almost no pixel data behind it.
ByteBuffer BmpClaiming(std::uint32_t width, std::uint32_t height) {
  // Keeps 60 bytes: the headers, which the "bmp_cut_after_headers" row puts at 54 bytes, plus a
  // few pixel bytes. The width and height are then patched at offsets 18 and 22.
  ByteBuffer bytes = Cut(Bmp(), 60);
  Patch32(bytes, 18, width);
  Patch32(bytes, 22, height);
  return bytes;
}

// The first icon's BMP header claims a size; a 0 in the directory means "see the header".
ByteBuffer IcoClaiming(std::uint32_t width, std::uint32_t height) {
  ByteBuffer bytes = Ico();
  bytes[6] = 0;
  bytes[7] = 0;
  const std::size_t header = ReadLittleEndian<std::uint32_t>(bytes, 18);  // image offset
  Patch32(bytes, header + 4, width);
  Patch32(bytes, header + 8, height * 2);  // colour and mask rows
  return bytes;
}

// An icon whose image is the given PNG.
ByteBuffer PngIcon(const ByteBuffer& png) {
  ByteBuffer bytes{0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 32, 0};
  // Pads the directory to 22 bytes. It stores the PNG's length at offset 14 and its start, 22, at
  // offset 18, so the PNG follows right after the directory.
  bytes.resize(22, 0);
  Patch32(bytes, 14, static_cast<std::uint32_t>(png.size()));
  Patch32(bytes, 18, 22);
  bytes.insert(bytes.end(), png.begin(), png.end());
  return bytes;
}

// A 4×2 8-bit run-length BMP of two black colours with the given pixel stream.
ByteBuffer RunLengthBmp(const ByteBuffer& pixels) {
  // Both colours are black, so only the run-length stream decides whether the picture is accepted.
  // The streams in the rows below are hand-written, and each row's name says how its stream breaks
  // the 4 × 2 picture.
  return MakeRunLengthBmp(4, 2, {qRgb(0, 0, 0), qRgb(0, 0, 0)}, pixels);
}

ByteBuffer PcxWith(std::function<void(PcxPicture&)> edit) {
  // A valid 4 × 4 single-plane picture, 4 bytes per line, with all 16 bytes set to 9. Each row's
  // `edit` changes only the fields it names.
  PcxPicture picture{.bitsPerPixel = 8,
                     .planes = 1,
                     .xMax = 3,
                     .yMax = 3,
                     .bytesPerLine = 4,
                     .planeLines = std::vector<std::uint8_t>(16, 9)};
  edit(picture);
  return MakePcx(picture);
}

ByteBuffer GifClaiming(int screenWidth, int screenHeight) {
  // A 1 × 1 frame on a screen of the claimed size. Two rows expect TooLarge here, so the screen's
  // size alone is enough for a refusal.
  return MakeGif({.width = 1,
                  .height = 1,
                  .palette = {0, 0},
                  .indices = {0},
                  .screenWidth = screenWidth,
                  .screenHeight = screenHeight});
}

// The GIF with its first frame's place and size replaced.
ByteBuffer WithGifFrame(ByteBuffer gif, std::uint16_t left, std::uint16_t top, std::uint16_t width,
                        std::uint16_t height) {
  // Overwrites the first frame's position and size in place, leaving its pixel data as it was.
  Patch16(gif, kGifFrameLeft, left);
  Patch16(gif, kGifFrameTop, top);
  Patch16(gif, kGifFrameWidth, width);
  Patch16(gif, kGifFrameHeight, height);
  return gif;
}

ByteBuffer GifWithFrame(std::uint16_t left, std::uint16_t top, std::uint16_t width,
                        std::uint16_t height) {
  return WithGifFrame(Gif(), left, top, width, height);
}

// The expected reason depends on the claimed size. A JPEG claiming 8000² is Damaged (its data is
// missing), while 10000² is TooLarge. With a 100 × 100 fit box, even 65500² is judged Damaged
// rather than TooLarge.
const BadCase kBadCases[] = {
    {"empty", [] { return ByteBuffer{}; }, {}, PictureProblem::NotAPicture},
    {"one_byte", [] { return ByteBuffer{0xFF}; }, {}, PictureProblem::NotAPicture},
    {"text",
     [] {
       const std::string t = "just some words\n";
       return ByteBuffer(t.begin(), t.end());
     },
     {},
     PictureProblem::NotAPicture},
    {"signature_only_jpeg",
     [] {
       // Unlike the single byte above, a recognised signature with nothing after it counts as
       // Damaged, not NotAPicture.
       return ByteBuffer{0xFF, 0xD8, 0xFF};
     }},
    {"signature_only_png", [] { return Cut(Png(), 8); }},

    {"png_cut_in_header", [] { return Cut(Png(), 20); }},
    {"png_cut_in_pixels", [] { return Cuts(Png, 0.6); }},
    {"png_claims_100000_square",
     [] { return WithPngSize(Png(), 100000, 100000); },
     {},
     PictureProblem::TooLarge},
    {"png_claims_8000_square_without_the_data", [] { return WithPngSize(Png(), 8000, 8000); }},
    {"png_zero_width", [] { return WithPngSize(Png(), 0, 24); }},
    {"png_zero_height", [] { return WithPngSize(Png(), 40, 0); }},
    {"png_damaged_header_checksum", Edited(Png, [](ByteBuffer& b) { b[29] ^= 0xFF; })},

    {"jpeg_cut_after_header", [] { return Cut(Jpeg(), FindJpegMarker(Jpeg(), 0xDA) + 4); }},
    {"jpeg_cut_in_pixels", [] { return CutInScan(Jpeg, 0.5); }},
    {"jpeg_cut_in_pixels_scaled", [] { return CutInScan(Jpeg, 0.5); }, {5, 3}},
    {"jpeg_pixels_cut_but_end_marker_kept",
     [] {
       ByteBuffer b = CutInScan(Jpeg, 0.5);
       // Appends an end marker, so the file ends as a whole JPEG would while its scan data is
       // still short.
       b.insert(b.end(), {0xFF, 0xD9});
       return b;
     }},
    {"progressive_jpeg_cut_in_a_scan", [] { return Cuts(ProgressiveJpeg, 0.5); }},
    {"jpeg_claims_65500_square",
     [] { return WithJpegSize(Jpeg(), 65500, 65500); },
     {},
     PictureProblem::TooLarge},
    {"jpeg_claims_65500_square_with_box",
     [] { return WithJpegSize(Jpeg(), 65500, 65500); },
     {100, 100}},
    {"jpeg_claims_10000_square",
     [] { return WithJpegSize(Jpeg(), 10000, 10000); },
     {},
     PictureProblem::TooLarge},
    {"jpeg_claims_zero_width", [] { return WithJpegSize(Jpeg(), 0, 24); }},
    {"jpeg_claims_zero_height", [] { return WithJpegSize(Jpeg(), 40, 0); }},
    {"jpeg_claims_8000_square_without_the_data", [] { return WithJpegSize(Jpeg(), 8000, 8000); }},
    {"jpeg_claims_8000_square_with_box",
     [] { return WithJpegSize(Jpeg(), 8000, 8000); },
     {390, 520}},

    {"bmp_cut_in_file_header", [] { return Cut(Bmp(), 10); }},
    {"bmp_cut_after_headers", [] { return Cut(Bmp(), 54); }},
    {"bmp_cut_in_pixels", [] { return Cuts(Bmp, 0.5); }},
    {"bmp_missing_last_byte",
     [] {
       ByteBuffer b = Bmp();
       // Dropping one byte is the smallest cut: a decoder must notice the last row is incomplete.
       b.pop_back();
       return b;
     }},
    {"bmp_claims_60000_square",
     [] { return BmpClaiming(60000, 60000); },
     {},
     PictureProblem::TooLarge},
    {"bmp_claims_8000_square", [] { return BmpClaiming(8000, 8000); }},
    {"bmp_zero_width", Edited(Bmp, [](ByteBuffer& b) { Patch32(b, 18, 0); })},
    {"bmp_zero_height", Edited(Bmp, [](ByteBuffer& b) { Patch32(b, 22, 0); })},
    {"bmp_claims_negative_width", [] { return BmpClaiming(0xFFFFFF00u, 10); }},
    {"bmp_run_length_cut",
     [] {
       return RunLengthBmp({4, 1, 0, 0, 2, 1});
     }},
    {"bmp_run_length_skip",
     [] {
       return RunLengthBmp({4, 1, 0, 0, 0, 2, 2, 0, 2, 1, 0, 1});
     }},
    {"bmp_run_length_early_end",
     [] {
       return RunLengthBmp({4, 1, 0, 1});
     }},
    {"bmp_run_length_short_row",
     [] {
       return RunLengthBmp({3, 1, 0, 0, 4, 1, 0, 1});
     }},
    {"bmp_run_length_literal_past_row",
     [] {
       return RunLengthBmp({0, 6, 1, 1, 1, 1, 1, 1, 0, 0, 4, 1});
     }},

    {"gif_cut_after_signature", [] { return Cut(Gif(), 6); }},
    {"gif_cut_in_colour_table", [] { return Cut(Gif(), 15); }},
    {"gif_cut_before_pixels", [] { return Cut(Gif(), 30); }},
    {"gif_cut_in_pixels", [] { return Cuts(Gif, 0.8); }},
    {"gif_screen_65535_square",
     [] { return GifClaiming(65535, 65535); },
     {},
     PictureProblem::TooLarge},
    {"gif_screen_65535_by_8000",
     [] { return GifClaiming(65535, 8000); },
     {},
     PictureProblem::TooLarge},
    {"gif_zero_screen", Edited(Gif,
                               [](ByteBuffer& b) {
                                 // Width and height of the logical screen, at offsets 6 and 8.
                                 Patch16(b, 6, 0);
                                 Patch16(b, 8, 0);
                               })},
    {"gif_zero_frame", [] { return GifWithFrame(0, 0, 0, 0); }},
    {"gif_zero_frame_height", [] { return GifWithFrame(0, 0, 4, 0); }},

    {"ico_cut_in_directory", [] { return Cut(Ico(), 12); }},
    {"ico_cut_in_pixels", [] { return Cuts(Ico, 0.5); }},
    {"ico_claims_60000_square", [] { return IcoClaiming(60000, 60000); }},
    {"ico_zero_size", [] { return IcoClaiming(0, 0); }},
    {"ico_no_entries", Edited(Ico, [](ByteBuffer& b) { Patch16(b, 4, 0); })},
    {"ico_claims_65535_entries", Edited(Ico, [](ByteBuffer& b) { Patch16(b, 4, 65535); })},
    {"ico_image_past_the_end", Edited(Ico, [](ByteBuffer& b) { Patch32(b, 18, 0xFFFFFF00u); })},
    {"ico_png_claims_100000_square", [] { return PngIcon(WithPngSize(Png(), 100000, 100000)); }},
    {"ico_png_cut_in_pixels", [] { return PngIcon(Cuts(Png, 0.6)); }},
    {"cur_claims_60000_square",
     Edited(
         +[] { return IcoClaiming(60000, 60000); }, [](ByteBuffer& b) { b[2] = 2; })},
    {"cur_cut_in_pixels", Edited(
                              +[] { return Cuts(Ico, 0.5); }, [](ByteBuffer& b) { b[2] = 2; })},

    {"pcx_header_only", [] { return Cut(Pcx(), 128); }},
    {"pcx_cut_in_header", [] { return Cut(Pcx(), 100); }},
    {"pcx_cut_in_pixels", [] { return Cuts(Pcx, 0.6); }},
    {"pcx_cut_inside_a_run",
     [] {
       // All of this PCX's data is the byte 9, so dropping the last byte ends the file partway
       // through its data.
       ByteBuffer b = PcxWith([](PcxPicture&) {});
       b.pop_back();
       return b;
     }},
    {"pcx_line_bytes_zero", [] { return PcxWith([](PcxPicture& s) { s.bytesPerLine = 0; }); }},
    {"pcx_line_bytes_too_few", [] { return PcxWith([](PcxPicture& s) { s.bytesPerLine = 3; }); }},
    {"pcx_line_bytes_huge", [] { return PcxWith([](PcxPicture& s) { s.bytesPerLine = 65535; }); }},
    {"pcx_x_max_below_x_min",
     [] {
       return PcxWith([](PcxPicture& s) {
         // The minimum lies above the maximum, so the width computed from them is negative.
         s.xMin = 10;
         s.xMax = 3;
       });
     }},
    {"pcx_y_max_below_y_min",
     [] {
       return PcxWith([](PcxPicture& s) {
         s.yMin = 10;
         s.yMax = 3;
       });
     }},
    {"pcx_claims_65536_square",
     [] {
       return PcxWith([](PcxPicture& s) {
         // The maximum 65535 gives 65,536 columns, with bytesPerLine one short of that. Where
         // bytesPerLine is short with a normal size (3 for 4 columns), the row expects Damaged, so
         // this row's TooLarge shows the size is refused first.
         s.xMax = s.yMax = 65535;
         s.bytesPerLine = 65535;
       });
     },
     {},
     PictureProblem::TooLarge},
    {"pcx_claims_8000_square",
     [] {
       return PcxWith([](PcxPicture& s) {
         // 8,000 × 8,000 with a matching 8,000 bytes per line: this size is not refused as too
         // large, and the row fails only on its missing pixel data.
         s.xMax = s.yMax = 7999;
         s.bytesPerLine = 8000;
       });
     }},
    {"pcx_unsupported_planes", [] { return PcxWith([](PcxPicture& s) { s.planes = 2; }); }},
    {"pcx_unsupported_depth", [] { return PcxWith([](PcxPicture& s) { s.bitsPerPixel = 4; }); }},
};

INSTANTIATE_TEST_SUITE_P(Inputs, RefusesBadPicture, ::testing::ValuesIn(kBadCases),
                         test::RowName<BadCase>);

// Lying but harmless input: what is there decodes, and nothing beyond the picture is allocated.
struct HostileCase {
  std::string name;
  std::function<ByteBuffer()> make;
  QSize size;
  // When set, every pixel of the decoded picture must equal this colour.
  std::optional<QRgb> everyPixel;  // unset where only the size is certain
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class DecodesHostilePicture : public ::testing::TestWithParam<HostileCase> {};

TEST_P(DecodesHostilePicture, GivesThePicture) {
  const HostileCase& c = GetParam();
  // No fit box, so the decoded size is the picture's own and can be compared with `size`.
  const QImage image = DecodeWithinBudget(c.make(), {});
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.size(), c.size);
  if (c.everyPixel) {
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x)
        ASSERT_EQ(image.pixel(x, y), *c.everyPixel) << x << "," << y;
    }
  }
}

TEST_P(DecodesHostilePicture, AllocatesNoMoreThanThePixelBudget) {
  ExpectDecodeMemoryWithinBudget(GetParam().make(), {});
}

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

ByteBuffer RedGifWithFrame(std::uint16_t left, std::uint16_t top, std::uint16_t width,
                           std::uint16_t height) {
  // The frame's data is left unchanged; only its stated position and size are replaced.
  return WithGifFrame(GifOfFrames(kRed, kBlue, 0), left, top, width, height);
}

const HostileCase kHostileCases[] = {
    {"gif_of_5000_frames_gives_the_first",
     [] { return GifOfFrames(kRed, kBlue, 5000); },
     {4, 4},
     kRed},
    // Qt clips the frame to the screen; the pixels there are for rows 65535 wide.
    {"gif_frame_65535_square_on_a_small_screen",
     [] { return RedGifWithFrame(0, 0, 65535, 65535); },
     {4, 4},
     std::nullopt},
    {"gif_frame_placed_far_off_the_screen",
     [] { return RedGifWithFrame(60000, 60000, 4, 4); },
     {4, 4},
     kRed},
};

INSTANTIATE_TEST_SUITE_P(Inputs, DecodesHostilePicture, ::testing::ValuesIn(kHostileCases),
                         test::RowName<HostileCase>);

// Qt reads each directory entry the count claims and warns for every one past the end: 65535
// claimed entries in a few bytes would flood the log and cost time.
TEST(HostileIcon, ADirectoryCountLargerThanTheFileIsNotWalked) {
  // A captureless lambda is needed to convert to QtMessageHandler, so the counter is static. It is
  // reset on each run so that repeated runs of the test start from zero.
  static int messages = 0;
  messages = 0;
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString&) { ++messages; });
  // A bare 14-byte directory claiming 65535 entries, with no entry data after it.
  const ByteBuffer bytes{0, 0, 1, 0, 0xFF, 0xFF, 0, 0, 0, 0, 1, 0, 32, 0};
  const bool refused = DecodePicture(bytes).isNull();
  // Restored straight after the decode, so messages logged by gtest or later code are neither
  // counted nor swallowed.
  qInstallMessageHandler(previous);
  EXPECT_TRUE(refused);
  // Walking every claimed entry would warn tens of thousands of times; a handful allows for other
  // messages.
  EXPECT_LT(messages, 10);
}

}  // namespace
}  // namespace plakora
