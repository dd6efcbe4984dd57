// SPDX-License-Identifier: MIT
// QR reading on a poster-sized picture and on a phone-sized one when it is loaded.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QPainter>

#include "runtime/qr/find_qr_codes.h"
#include "runtime/qr/poster_qr_check.h"
#include "tests/support/qr_pictures.h"

namespace plakora {
namespace {

const QString kCode = QStringLiteral("wxp://f2f0k3Yx0lYgR1Cq9nJ2uXz7aQw");

QImage PhonePicture() {
  QImage picture = test::GreenPicture({1242, 1678});
  test::DrawQrCode(picture, kCode, {321, 539, 600, 600});
  return picture;
}

void Run(benchmark::State& state, const QImage& picture) {
  if (FindQrCodes(picture).size() != 1) state.SkipWithError("the code was not found");
  for (auto _ : state) {
    QStringList texts = FindQrCodes(picture);
    benchmark::DoNotOptimize(texts);
  }
  state.SetItemsProcessed(state.iterations() * picture.width() * picture.height());
}

// The picture stretched to the 390 × 520 box and cut to the poster's 384 × 520.
void BM_FindQrCodesOnPoster(benchmark::State& state) {
  const QImage box =
      PhonePicture().scaled(390, 520, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  Run(state, box.copy(0, 0, 384, 520));
}
BENCHMARK(BM_FindQrCodesOnPoster)->Unit(benchmark::kMillisecond);

void BM_FindQrCodesOnLoadedPicture(benchmark::State& state) { Run(state, PhonePicture()); }
BENCHMARK(BM_FindQrCodesOnLoadedPicture)->Unit(benchmark::kMillisecond);

// ---- the check of a written poster file, from its JPEG bytes ----

enum PosterKind { kClear, kPale, kSmall, kLost };

// A 1242 × 1678 picture's poster as it is written (quality 95).
QByteArray PosterFile(PosterKind kind) {
  QImage picture = test::GreenPicture({1242, 1678});
  switch (kind) {
    case kClear:
      test::DrawQrCode(picture, kCode, {321, 539, 600, 600});
      break;
    // Modules of grey 200: beside the green the first pass misses them.
    case kPale:
      test::DrawQrCode(picture, kCode, {451, 570, 340, 340}, test::QrText::Utf8WithEci,
                       QColor(200, 200, 200));
      break;
    // 1.8 poster pixels per module.
    case kSmall:
      test::DrawQrCode(picture, kCode, {526, 645, 189, 189});
      break;
    // Half under white: no pass reads it, so every pass runs.
    case kLost:
      test::DrawQrCode(picture, kCode, {321, 539, 600, 600});
      QPainter(&picture).fillRect(321, 539, 600, 300, Qt::white);
      break;
  }
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  test::PosterRoundTrip(picture).save(&buffer, "JPEG", 95);
  return jpeg;
}

void BM_CheckPosterQrCodes(benchmark::State& state) {
  const auto kind = static_cast<PosterKind>(state.range(0));
  const QByteArray file = PosterFile(kind);
  const ByteView bytes(reinterpret_cast<const std::uint8_t*>(file.constData()),
                       static_cast<std::size_t>(file.size()));
  constexpr PosterQrVerdict kExpected[] = {PosterQrVerdict::Readable, PosterQrVerdict::Readable,
                                           PosterQrVerdict::TooSmall, PosterQrVerdict::Unreadable};
  if (CheckPosterQrCodes(bytes, {kCode}) != kExpected[kind]) {
    state.SkipWithError("unexpected verdict");
  }
  for (auto _ : state) {
    PosterQrVerdict verdict = CheckPosterQrCodes(bytes, {kCode});
    benchmark::DoNotOptimize(verdict);
  }
}
BENCHMARK(BM_CheckPosterQrCodes)
    ->ArgName("clear0_pale1_small2_lost3")
    ->DenseRange(kClear, kLost)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plakora
