// SPDX-License-Identifier: MIT
#include <jerror.h>

#include <QSysInfo>
#include <climits>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "runtime/picture/decode_picture.h"
#include "runtime/picture/exif_orientation.h"
#include "runtime/picture/jpeg_error_trap.h"
#include "runtime/picture/picture_decoders.h"
#include "runtime/picture/picture_memory.h"

namespace plakora {
namespace {

// Real encoders write a dozen or two scans. A hostile progressive file can repeat tiny scans
// that each cost a pass over every block (about 10 ms for the largest picture allowed here).
constexpr int kMaxScans = 100;

// A progressive or multi-scan file keeps every DCT coefficient in memory while it decodes:
// two bytes per sample at full size, 384 MB for a 48-megapixel CMYK photo. The pixels decoded
// from it stay within kMaxDecodedPixelBytes.
constexpr long kMaxCodecMemory = 400L << 20;
// Past this size one such decode runs at a time in the process. A window's loading thread
// decodes its picture and then reads its QR codes, one after the other; the slot makes a decode
// on any other thread (another window's loader, as plakora-batch has one for its posters and
// one for its PDF) wait, so that two of these buffers are never held at once.
constexpr std::uint64_t kLargeCoefficientBytes = std::uint64_t{64} << 20;

std::mutex& LargeDecodeSlot() {
  static std::mutex slot;
  return slot;
}

// The padding byte must be 0xFF for Format_RGB32; the X variants leave it undefined.
constexpr J_COLOR_SPACE kQImageColorSpace =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;

struct JpegReading {
  jpeg_decompress_struct codec;
  JpegErrorTrap trap;
  jpeg_progress_mgr progress;
  PictureProblem problem;  // why reading stopped
  QImageIOHandler::Transformations upright;
  Cancellation cancel{nullptr};
};

// libjpeg calls this between rows and while it gathers a progressive file's scans.
void StopWhenCancelledOrTooManyScans(j_common_ptr common) {
  const auto* codec = reinterpret_cast<j_decompress_ptr>(common);
  const auto* reading = static_cast<const JpegReading*>(common->client_data);
  if (reading->cancel.requested() || codec->input_scan_number > kMaxScans) FailJpeg(common);
}

// When the pixel data stops early libjpeg warns and paints the rest grey. Such a picture is
// refused: a poster printed with a grey band is worse than asking for the file again. A file
// that only lacks its end marker (or a progressive one cut between scans) has every pixel and
// decodes. Other warnings, such as stray bytes between markers that some cameras write, pass.
void RefuseMissingPixelData(j_common_ptr common, int level) {
  if (level < 0 && common->err->msg_code == JWRN_HIT_MARKER) FailJpeg(common);
  if (level < 0) ++common->err->num_warnings;
}

// Picks the smallest DCT scale whose output still covers the box in both directions.
void ChooseScale(j_decompress_ptr codec, QSize fitBox) {
  if (fitBox.isEmpty()) return;
  for (unsigned int eighths : {1u, 2u, 4u, 8u}) {
    codec->scale_num = eighths;
    codec->scale_denom = 8;
    jpeg_calc_output_dimensions(codec);
    const bool covers = codec->output_width >= static_cast<JDIMENSION>(fitBox.width()) &&
                        codec->output_height >= static_cast<JDIMENSION>(fitBox.height());
    if (covers) return;
  }
}

QImageIOHandler::Transformations UprightFromMarkers(j_decompress_ptr codec) {
  for (jpeg_saved_marker_ptr marker = codec->marker_list; marker != nullptr;
       marker = marker->next) {
    if (marker->marker != JPEG_APP0 + 1) continue;
    const auto upright = ExifUprightTransformation(ByteView(marker->data, marker->data_length));
    if (upright != QImageIOHandler::TransformationNone) return upright;
  }
  return QImageIOHandler::TransformationNone;
}

std::uint64_t CoefficientBytes(j_decompress_ptr codec) {
  std::uint64_t bytes = 0;
  for (int i = 0; i < codec->num_components; ++i) {
    const jpeg_component_info& component = codec->comp_info[i];
    bytes += std::uint64_t{component.width_in_blocks} * component.height_in_blocks * DCTSIZE2 *
             sizeof(JCOEF);
  }
  return bytes;
}

// Reads the header and starts decompression; false for anything unreadable or too large.
bool StartReading(JpegReading* reading, ByteView bytes, QSize fitBox, DecodedPixels pixels,
                  std::optional<std::lock_guard<std::mutex>>& largeDecode) {
  j_decompress_ptr codec = &reading->codec;
  if (setjmp(reading->trap.jump)) return false;
  jpeg_create_decompress(codec);
  codec->mem->max_memory_to_use = kMaxCodecMemory;
  codec->client_data = reading;
  reading->progress.progress_monitor = StopWhenCancelledOrTooManyScans;
  codec->progress = &reading->progress;
  jpeg_mem_src(codec, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_save_markers(codec, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(codec, TRUE);
  reading->upright = UprightFromMarkers(codec);
  if (SwapsSides(reading->upright)) fitBox.transpose();

  switch (codec->jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      // Luma alone skips the colour planes' inverse DCT and the colour conversion.
      codec->out_color_space =
          pixels == DecodedPixels::Brightness ? JCS_GRAYSCALE : kQImageColorSpace;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      codec->out_color_space = JCS_CMYK;
      break;
    default:
      return false;
  }
  ChooseScale(codec, fitBox);
  jpeg_calc_output_dimensions(codec);
  if (const PictureProblem problem = PixelBudgetProblem(codec->output_width, codec->output_height);
      problem != PictureProblem::None) {
    reading->problem = problem;
    return false;
  }
  if (jpeg_has_multiple_scans(codec)) {
    const std::uint64_t coefficients = CoefficientBytes(codec);
    if (coefficients > static_cast<std::uint64_t>(kMaxCodecMemory)) {
      reading->problem = PictureProblem::TooLarge;
      return false;
    }
    if (coefficients > kLargeCoefficientBytes) largeDecode.emplace(LargeDecodeSlot());
  }
  jpeg_start_decompress(codec);
  return true;
}

std::uint8_t MultiplyBytes(unsigned int a, unsigned int b) {
  return static_cast<std::uint8_t>((a * b + 127) / 255);
}

// Adobe's encoders store CMYK inverted (255 = no ink); their files carry an Adobe marker.
void CmykToQImageRow(const std::uint8_t* cmyk, QRgb* out, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
    unsigned int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    out[x] = qRgb(MultiplyBytes(c, k), MultiplyBytes(m, k), MultiplyBytes(y, k));
  }
}

// Reads every row into `bits`; `cmykRow` is a one-row buffer, needed only for CMYK output.
bool ReadRows(JpegReading* reading, uchar* bits, qsizetype bytesPerLine, std::uint8_t* cmykRow) {
  j_decompress_ptr codec = &reading->codec;
  if (setjmp(reading->trap.jump)) return false;
  while (codec->output_scanline < codec->output_height) {
    uchar* line = bits + static_cast<qsizetype>(codec->output_scanline) * bytesPerLine;
    JSAMPROW target = cmykRow != nullptr ? cmykRow : line;
    if (jpeg_read_scanlines(codec, &target, 1) != 1) return false;
    if (cmykRow != nullptr) {
      CmykToQImageRow(cmykRow, reinterpret_cast<QRgb*>(line), codec->output_width,
                      codec->saw_Adobe_marker != 0);
    }
  }
  // No jpeg_finish_decompress: once every row is read nothing after them matters.
  return true;
}

// The library's own words for why it stopped, for the log.
void LogFailure(j_decompress_ptr codec) {
  char message[JMSG_LENGTH_MAX] = {};
  codec->err->format_message(reinterpret_cast<j_common_ptr>(codec), message);
  qCInfo(lcPicture, "JPEG: %s", message);
}

QImage DecodeStarted(JpegReading* reading) {
  j_decompress_ptr codec = &reading->codec;
  const QImage::Format format =
      codec->out_color_space == JCS_GRAYSCALE ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
  QImage image = NewPictureImage(static_cast<int>(codec->output_width),
                                 static_cast<int>(codec->output_height), format);
  if (image.isNull()) {
    reading->problem = PictureProblem::TooLarge;
    return {};
  }
  std::vector<std::uint8_t> cmykRow;
  if (codec->out_color_space == JCS_CMYK) cmykRow.resize(std::size_t{codec->output_width} * 4);
  if (!ReadRows(reading, image.bits(), image.bytesPerLine(),
                cmykRow.empty() ? nullptr : cmykRow.data())) {
    return {};
  }
  return image;
}

}  // namespace

StoredPicture DecodeJpeg(ByteView bytes, QSize fitBox, DecodedPixels pixels, Cancellation cancel) {
  if (bytes.size() > ULONG_MAX) return Refused(PictureProblem::TooLarge);
  JpegReading reading{};
  reading.cancel = cancel;
  reading.problem = PictureProblem::Damaged;
  reading.codec.err = ArmJpegErrorTrap(reading.trap);
  reading.codec.err->emit_message = RefuseMissingPixelData;
  std::optional<std::lock_guard<std::mutex>> largeDecode;
  QImage image;
  if (StartReading(&reading, bytes, fitBox, pixels, largeDecode)) image = DecodeStarted(&reading);
  if (image.isNull()) {
    const int code = reading.codec.err->msg_code;
    if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE) {
      reading.problem = PictureProblem::TooLarge;
    }
    if (reading.codec.err->msg_code != 0) LogFailure(&reading.codec);
  }
  jpeg_destroy_decompress(&reading.codec);
  if (image.isNull()) return Refused(reading.problem);
  return {std::move(image), PictureProblem::None, reading.upright};
}

}  // namespace plakora
