// SPDX-License-Identifier: MIT
#include "picture_loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "picture_problem_text.h"
#include "poster/picture/blend_over_colour.h"
#include "poster/rules/code_composition.h"
#include "runtime/files/read_file_bytes.h"
#include "runtime/picture/decode_picture.h"
#include "runtime/qr/poster_qr_check.h"

namespace plakora {

struct PictureLoader::Shared {
  struct Job {
    quint64 load;
    QString path;
    QString name;
    std::optional<ByteBuffer> bytes;  // the picture file's content, when it comes with the job
    PictureLoadSettings settings;
    std::shared_ptr<std::atomic<bool>> cancelled;
    // Set by a newer load that may stop this one's placement.
    std::shared_ptr<std::atomic<bool>> placementStopped;
    QPointer<PictureLoader> receiver;  // made on the GUI thread, read there only
  };
  // A picture shown whose placement a newer load stopped.
  struct Unplaced {
    Job job;
    ByteBuffer bytes;
    PictureQrCodes found;
    PictureCodes codes;
    bool animated = false;
  };

  std::shared_ptr<PictureWork> work;
  CodeClearance clearance;
  QColor background;
  QSize qrSearchBox;

  std::mutex mutex;
  std::condition_variable wake;
  std::optional<Job> next;
  std::shared_ptr<std::atomic<bool>> running;           // the cancel flag of the job under way
  std::shared_ptr<std::atomic<bool>> runningPlacement;  // and its placement's
  bool threadStarted = false;
  bool stopping = false;
  // Touched by Run alone, one job at a time.
  mutable std::optional<Unplaced> unplaced;

  void Run(const Job& job) const;
  // Places the picture and posts where it goes, unless the job's placement is stopped between
  // its steps: then it is kept, to be placed again should the newer load fail.
  void PlaceAndPost(const Job& job, const ByteBuffer& bytes, const PictureQrCodes& found,
                    const PictureCodes& codes, bool animated) const;
  // Empty when stopped.
  std::optional<QrCodesResult> Place(const Job& job, const ByteBuffer& bytes,
                                     const PictureQrCodes& found, const PictureCodes& codes,
                                     bool animated) const;
  // The placed picture replaced by its code alone, composed, when that reads back.
  void TryComposition(QrCodesResult& result, const ByteBuffer& bytes, const PictureQrCodes& kept,
                      const std::atomic<bool>& stopped) const;
  // The picture decoded at the size `placement` draws it, over the box's colour.
  QImage DecodedFor(const ByteBuffer& bytes, const PicturePlacement& placement,
                    const std::atomic<bool>& stopped) const;
  static void Loop(const std::shared_ptr<Shared>& shared);
};

namespace {

// Any code the base picture's box can still show reads at four times the box's size, so huge
// pictures are searched at a reduced scale instead of at full size.
constexpr int kQrSearchScale = 4;

// Runs `deliver` on the GUI thread, unless the application is already gone.
template <typename Deliver>
void OnGuiThread(Deliver deliver) {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    QMetaObject::invokeMethod(app, std::move(deliver), Qt::QueuedConnection);
  }
}

}  // namespace

void PictureLoader::Shared::Run(const Job& job) const {
  PictureLoadResult result;
  result.load = job.load;
  result.fileName = job.name;
  const FileReadResult read = job.bytes ? FileReadResult{} : ReadFileBytes(job.path);
  const ByteBuffer& bytes = job.bytes ? *job.bytes : read.bytes;
  PictureQrCodes found;
  PictureCodes codes;
  if (!read.ok()) {
    result.failure = read.error;
  } else {
    result.picture = work->prepareForBox(bytes, clearance.box, background, *job.cancelled);
    if (result.picture.ok() && !job.cancelled->load()) {
      // Before the picture shows: a refused one never does, and the shown one stays.
      found = work->readQrCodes(bytes, qrSearchBox);
      codes = JudgePictureCodes(found.texts());
    }
    if (!result.picture.ok()) {
      result.failure = PictureProblemText(result.picture.problem, result.picture.formatName);
    } else if (!codes.refusal.isEmpty()) {
      result.failure = codes.refusal;
      result.picture = {};
    } else {
      result.warning = codes.warning;
      if (const auto& print = job.settings.print) {
        result.printPicture =
            PreparePrintPicture(bytes, clearance.box, *print, background, job.cancelled.get());
      }
    }
  }
  if (job.cancelled->load()) return;  // replaced: nobody waits for it
  const bool good = result.failure.isEmpty();
  // An animation plays its frames where it is placed; a composition is one still drawing.
  const bool animated = !result.picture.animation.isEmpty();
  OnGuiThread([receiver = job.receiver, result = std::move(result)] {
    if (receiver) receiver->deliverPicture(result);
  });
  if (good) {
    unplaced.reset();
    PlaceAndPost(job, bytes, found, codes, animated);
  } else if (std::optional<Unplaced> shown = std::exchange(unplaced, std::nullopt)) {
    // The picture still shown is placed after all, stoppable by the next load as this one was.
    Job again = shown->job;
    again.placementStopped = job.placementStopped;
    PlaceAndPost(again, shown->bytes, shown->found, shown->codes, shown->animated);
  }
}

void PictureLoader::Shared::PlaceAndPost(const Job& job, const ByteBuffer& bytes,
                                         const PictureQrCodes& found, const PictureCodes& codes,
                                         bool animated) const {
  std::optional<QrCodesResult> placed = Place(job, bytes, found, codes, animated);
  if (!placed) {
    // The job without its bytes, which are held once, beside it.
    unplaced = Unplaced{{job.load, job.path, job.name, std::nullopt, job.settings, job.cancelled,
                         job.placementStopped, job.receiver},
                        bytes,
                        found,
                        codes,
                        animated};
    return;
  }
  OnGuiThread([receiver = job.receiver, placed = std::move(*placed)] {
    if (receiver) receiver->deliverCodes(placed);
  });
}

std::optional<QrCodesResult> PictureLoader::Shared::Place(const Job& job, const ByteBuffer& bytes,
                                                          const PictureQrCodes& found,
                                                          const PictureCodes& codes,
                                                          bool animated) const {
  const auto stopped = [&job] { return job.placementStopped->load(); };
  // Only the codes the posters must keep have a say in where the picture goes.
  PictureQrCodes kept{found.pictureSize, {}};
  std::copy_if(found.codes.cbegin(), found.codes.cend(), std::back_inserter(kept.codes),
               [&codes](const FoundQrCode& code) { return codes.expected.contains(code.text); });
  QrCodesResult result{job.load, codes, PlacePicture(kept, clearance), {}, {}};
  if (result.placement.stretched) return result;
  if (stopped()) return std::nullopt;
  // One decode, as large as the picture is drawn, gives the colours around it and the picture.
  const QImage picture = DecodedFor(bytes, result.placement, *job.placementStopped);
  if (stopped()) return std::nullopt;
  MeasureSurround(result.placement, picture, kept);
  result.placedPicture = DrawPlacedPicture(picture, result.placement, clearance.box);
  if (kept.codes.size() == 1 && !animated) {
    TryComposition(result, bytes, kept, *job.placementStopped);
  }
  if (stopped()) return std::nullopt;
  if (const auto& print = job.settings.print; print && !result.placedPicture.isNull()) {
    result.placedPrintPicture =
        PreparePlacedPicture(bytes, result.placement, clearance.box, print->scale, background);
  }
  // Without the placed picture the stretched one stays, and the scan check says what it lost.
  if (result.placedPicture.isNull()) result.placement = {};
  return result;
}

void PictureLoader::Shared::TryComposition(QrCodesResult& result, const ByteBuffer& bytes,
                                           const PictureQrCodes& kept,
                                           const std::atomic<bool>& stopped) const {
  std::optional<PicturePlacement> composed =
      ComposePlacement(kept.codes.front(), kept.pictureSize, clearance);
  if (!composed || result.placedPicture.isNull() || stopped.load()) return;
  const QImage picture = DecodedFor(bytes, *composed, stopped);
  if (!MeasureComposedCode(*composed->composed, picture)) return;
  QImage shown = DrawPlacedPicture(picture, *composed, clearance.box);
  // The corners came from a reduced decode, the fourth of a small code by estimate: only a
  // composition the scan check reads takes the placed picture's place.
  if (shown.isNull() || JudgePosterQrCodes(result.codes.expected,
                                           ReadDrawnPosterQrCodes(shown, result.codes.expected)) !=
                            PosterQrVerdict::Readable) {
    return;
  }
  result.placement = std::move(*composed);
  result.placedPicture = std::move(shown);
}

QImage PictureLoader::Shared::DecodedFor(const ByteBuffer& bytes, const PicturePlacement& placement,
                                         const std::atomic<bool>& stopped) const {
  const QSize drawn = placement.picture.size().toSize().expandedTo(QSize(1, 1));
  return BlendOverColour(work->decodeForPlacement(bytes, drawn, stopped), background);
}

void PictureLoader::Shared::Loop(const std::shared_ptr<Shared>& shared) {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(shared->mutex);
      shared->wake.wait(lock, [&] { return shared->stopping || shared->next.has_value(); });
      if (shared->stopping) return;
      job = std::move(*shared->next);
      shared->next.reset();
      shared->running = job.cancelled;
      shared->runningPlacement = job.placementStopped;
    }
    shared->Run(job);
    std::lock_guard lock(shared->mutex);
    shared->running.reset();
    shared->runningPlacement.reset();
  }
}

PictureLoader::PictureLoader(std::shared_ptr<PictureWork> work, const PosterLayout& layout,
                             QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>()) {
  shared_->work = std::move(work);
  shared_->clearance = PosterCodeClearance(layout);
  shared_->background = layout.base.background;
  shared_->qrSearchBox = kQrSearchScale * layout.base.geometry.size();
}

PictureLoader::~PictureLoader() {
  std::lock_guard lock(shared_->mutex);
  shared_->stopping = true;
  if (shared_->running) shared_->running->store(true);
  if (shared_->runningPlacement) shared_->runningPlacement->store(true);
  shared_->wake.notify_all();
}

quint64 PictureLoader::load(const QString& path, const PictureLoadSettings& settings) {
  return start(path, QFileInfo(path).fileName(), std::nullopt, settings);
}

quint64 PictureLoader::loadBytes(const QString& name, ByteBuffer bytes,
                                 const PictureLoadSettings& settings) {
  return start({}, name, std::move(bytes), settings);
}

quint64 PictureLoader::start(const QString& path, const QString& name,
                             std::optional<ByteBuffer> bytes, const PictureLoadSettings& settings) {
  latest_ += 1;
  pictureLoading_ = true;
  Shared::Job job{latest_,
                  path,
                  name,
                  std::move(bytes),
                  settings,
                  std::make_shared<std::atomic<bool>>(false),
                  std::make_shared<std::atomic<bool>>(false),
                  this};
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->running) shared_->running->store(true);
    if (shared_->runningPlacement && !settings.keepReplacedPlacement) {
      shared_->runningPlacement->store(true);
    }
    if (!shared_->threadStarted) {
      try {
        // Detached: the thread holds the shared state itself and ends on its own.
        std::thread(Shared::Loop, shared_).detach();
        shared_->threadStarted = true;
      } catch (const std::system_error&) {
        // No thread to be had: the load runs here, and its results are still posted.
      }
    }
    if (shared_->threadStarted) {
      shared_->next = std::move(job);
      shared_->wake.notify_all();
      return latest_;
    }
  }
  shared_->Run(job);
  return latest_;
}

void PictureLoader::deliverPicture(const PictureLoadResult& result) {
  if (result.load != latest_) return;
  pictureLoading_ = false;
  emit pictureLoaded(result);
}

void PictureLoader::deliverCodes(const QrCodesResult& result) { emit qrCodesRead(result); }

}  // namespace plakora
