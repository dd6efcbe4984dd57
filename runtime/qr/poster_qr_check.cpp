// SPDX-License-Identifier: MIT
#include "poster_qr_check.h"

#include <algorithm>
#include <iterator>

#include "runtime/picture/decode_picture.h"

namespace plakora {
namespace {

// Chosen against WeChat's engine on 4,554 posters with codes across the size limit, faint,
// blurred and recompressed (bench/RESULTS.md): together they read every code that the engine
// and zbar both read, and above the limit nothing the engine misses. The first pass reads
// nearly every poster in about a millisecond; the others only run for what it missed.
constexpr QrReadingPass kPosterPasses[] = {
    {QrThreshold::Local, 1, 1},
    {QrThreshold::Global, 1, 1},  // faint codes beside the darker poster
    {QrThreshold::Local, 2, 1},   // fainter ones, or faint and blurred
    {QrThreshold::Middle, 1, 2},  // codes of under two pixels per module
    // Light on dark or coloured grounds (gold on red), and pale grey down to 245 on white, as
    // WeChat's engine reads them (poster_qr_agreement_test).
    {QrThreshold::Local, 1, 1, true},
    {QrThreshold::Local, 16, 1},
};

const FoundQrCode* Find(const std::vector<FoundQrCode>& found, const QString& text) {
  const auto code = std::find_if(found.cbegin(), found.cend(),
                                 [&text](const FoundQrCode& c) { return c.text == text; });
  return code == found.cend() ? nullptr : &*code;
}

}  // namespace

std::vector<FoundQrCode> ReadPosterQrCodes(ByteView posterFile, const QStringList& expected) {
  if (expected.isEmpty()) return {};
  return ReadDrawnPosterQrCodes(DecodePicture(posterFile, {}, DecodedPixels::Brightness), expected);
}

std::vector<FoundQrCode> ReadDrawnPosterQrCodes(const QImage& poster, const QStringList& expected) {
  std::vector<FoundQrCode> found;
  if (expected.isEmpty()) return found;
  for (const QrReadingPass& pass : kPosterPasses) {
    for (FoundQrCode& code : ReadQrCodes(poster, pass)) {
      if (expected.contains(code.text) && !Find(found, code.text)) found.push_back(std::move(code));
    }
    if (found.size() == static_cast<std::size_t>(expected.size())) break;
  }
  return found;
}

PosterQrVerdict JudgePosterQrCodes(const QStringList& expected,
                                   const std::vector<FoundQrCode>& found,
                                   double smallestModulePixels) {
  PosterQrVerdict verdict = PosterQrVerdict::Readable;
  for (const QString& text : expected) {
    const FoundQrCode* code = Find(found, text);
    if (code == nullptr) return PosterQrVerdict::Unreadable;
    // A size that could not be measured is no reason to warn.
    if (code->modulePixels > 0 && code->modulePixels < smallestModulePixels) {
      verdict = PosterQrVerdict::TooSmall;
    }
  }
  return verdict;
}

PosterQrVerdict CheckPosterQrCodes(ByteView posterFile, const QStringList& expected,
                                   double smallestModulePixels) {
  return JudgePosterQrCodes(expected, ReadPosterQrCodes(posterFile, expected),
                            smallestModulePixels);
}

QString PosterQrNote(PosterQrVerdict verdict) {
  switch (verdict) {
    case PosterQrVerdict::TooSmall:
      return QStringLiteral("二维码太小");
    case PosterQrVerdict::Unreadable:
      return QStringLiteral("二维码无法识别");
    case PosterQrVerdict::Readable:
      break;
  }
  return {};
}

}  // namespace plakora
