// SPDX-License-Identifier: MIT
// The steps of one poster drawn from the model: the picture made ready for its box, the
// amount's fit, the drawing, the bitmap the encoder reads and the whole poster written. They
// need a QGuiApplication before any benchmark runs, hence this main.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>

#include "bench_pictures.h"
#include "poster/drawing/poster_renderer.h"
#include "poster/output/generate_poster.h"
#include "runtime/platform/fresh_glyphs.h"
#include "runtime/qr/find_qr_codes.h"

namespace plakora::bench {
namespace {

std::shared_ptr<const PosterBackdrop> backdrop;

// As a load makes the picture ready: decode at DCT scale, blend, scale once.
void BM_PreparePicture(benchmark::State& state) {
  const ByteBuffer& bytes = PictureBytes();
  const PosterControl& base = backdrop->layout.base;
  for (auto _ : state) {
    if (!PreparePicture(bytes, PictureMode::Stretched, base.geometry.size(), base.background).ok())
      state.SkipWithError("not a picture");
  }
}
BENCHMARK(BM_PreparePicture)->Unit(benchmark::kMillisecond);

// The amount's place and size, which a long amount makes search.
void BM_MakePosterModel(benchmark::State& state) {
  const QString amount = state.range(0) == 0 ? QStringLiteral("10") : QStringLiteral("12345.67");
  for (auto _ : state) benchmark::DoNotOptimize(MakePosterModel(backdrop, 1, amount));
}
BENCHMARK(BM_MakePosterModel)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RenderPoster(benchmark::State& state) {
  const PosterModel poster = MakePosterModel(backdrop, 1, QStringLiteral("10"));
  for (auto _ : state) benchmark::DoNotOptimize(RenderPoster(poster).constBits());
}
BENCHMARK(BM_RenderPoster)->Unit(benchmark::kMillisecond);

// What a batch draws per poster: the order onto the background it drew once.
void BM_RenderPosterOntoBackground(benchmark::State& state) {
  const PosterModel poster = MakePosterModel(backdrop, 1, QStringLiteral("10"));
  const QImage background = RenderPosterBackground(*backdrop);
  for (auto _ : state) benchmark::DoNotOptimize(RenderPoster(poster, background).constBits());
}
BENCHMARK(BM_RenderPosterOntoBackground)->Unit(benchmark::kMillisecond);

// Drawn into the BMP file image the encoder reads, names checked.
void BM_DrawPoster(benchmark::State& state) {
  QTemporaryDir folder;
  const PosterModel poster = MakePosterModel(backdrop, 1, QStringLiteral("10"));
  const PosterRequest request{folder.path(), QStringLiteral("1号设备"), poster.amount, {}};
  const QImage background = RenderPosterBackground(*backdrop);
  for (auto _ : state) {
    const CapturedPoster captured = DrawPoster(poster, background, request);
    if (!captured.ok()) state.SkipWithError("drawing failed");
  }
}
BENCHMARK(BM_DrawPoster)->Unit(benchmark::kMillisecond);

// Drawn, encoded and written atomically; with the QR codes of the loaded picture to check
// when range(0) is 1, as after a load.
void BM_WritePoster(benchmark::State& state) {
  QTemporaryDir folder;
  const PosterModel poster = MakePosterModel(backdrop, 1, QStringLiteral("10"));
  const PosterRequest request{folder.path(), QStringLiteral("1号设备"), poster.amount, {}};
  QStringList expectedQrCodes;
  if (state.range(0) == 1) {
    expectedQrCodes = FindQrCodesInPicture(PictureBytes());
    if (expectedQrCodes.isEmpty()) state.SkipWithError("the picture has no QR code");
  }
  const QImage background = RenderPosterBackground(*backdrop);
  for (auto _ : state) {
    const PosterResult result =
        FinishPoster(DrawPoster(poster, background, request), expectedQrCodes, WriteFileAtomically);
    if (!result.ok() || result.qrVerdict != PosterQrVerdict::Readable)
      state.SkipWithError("writing failed");
  }
}
BENCHMARK(BM_WritePoster)->ArgName("qr_check")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plakora::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  plakora::LoadGlyphsAfresh();
  QGuiApplication app(argc, argv);
  plakora::BuiltinBackdrop builtin = plakora::MakeBuiltinBackdrop();
  if (!builtin.failure.isEmpty()) return 2;
  // The poster as after loading the picture, not the built-in one, when they differ.
  const plakora::PosterControl& base = builtin.backdrop.layout.base;
  const plakora::PreparedPicture picture =
      plakora::PreparePicture(plakora::bench::PictureBytes(), plakora::PictureMode::Stretched,
                              base.geometry.size(), base.background);
  if (!picture.ok()) return 2;
  plakora::SetBasePicture(builtin.backdrop, picture.shown);
  plakora::bench::backdrop = std::make_shared<const plakora::PosterBackdrop>(builtin.backdrop);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
