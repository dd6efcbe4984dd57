// SPDX-License-Identifier: MIT
#include "picture_loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "picture_problem_text.h"
#include "poster/caption/caption_drawing.h"
#include "poster/layout/base_poster_design.h"
#include "poster/layout/font_table.h"
#include "poster/picture/blend_over_colour.h"
#include "poster/picture/composed_ground.h"
#include "poster/rules/caption_box_lettering.h"
#include "poster/rules/code_composition.h"
#include "runtime/files/read_file_bytes.h"
#include "runtime/picture/decode_picture.h"
#include "runtime/qr/poster_qr_check.h"
#include "runtime/qr/qr_code_kind.h"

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
    PreparedPicture shown;
  };

  std::shared_ptr<PictureLoadSteps> work;
  CodeClearance clearance;
  QColor background;
  QSize qrSearchBox;
  QRect captionBox;     // in the base box's pixels
  QImage captionCover;  // the caption's letters and halo, as the poster draws them there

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
                    const PictureCodes& codes, const PreparedPicture& shown) const;
  // Empty when stopped.
  std::optional<QrCodesResult> Place(const Job& job, const ByteBuffer& bytes,
                                     const PictureQrCodes& found, const PictureCodes& codes,
                                     const PreparedPicture& shown) const;
  // Its one pay code composed into the built-in design, when that reads back.
  bool Compose(QrCodesResult& result, const ByteBuffer& bytes, const PictureQrCodes& kept,
               const std::atomic<bool>& stopped) const;
  // The picture as placed around its codes, or stretched where they stay clear.
  void PlaceAroundCodes(QrCodesResult& result, const ByteBuffer& bytes, const PictureQrCodes& kept,
                        const std::atomic<bool>& stopped) const;
  void AddPrintPictures(QrCodesResult& result, const Job& job, const ByteBuffer& bytes) const;
  // The picture decoded at `size`, or smaller when it is, over the box's colour.
  QImage DecodedAt(const ByteBuffer& bytes, QSizeF size, const std::atomic<bool>& stopped) const;
  static void Loop(const std::shared_ptr<Shared>& shared);
};

namespace {

// Any code the base picture's box can still show reads at four times the box's size, so huge
// pictures are searched at a reduced scale instead of at full size.
constexpr int kQrSearchScale = 4;
// Pictures made for the layout share the built-in base picture's shape.
constexpr QSizeF kDesignShape(kBasePictureWidth, kBasePictureHeight);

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
  const PreparedPicture shown = result.picture;
  OnGuiThread([receiver = job.receiver, result = std::move(result)] {
    if (receiver) receiver->deliverPicture(result);
  });
  if (good) {
    unplaced.reset();
    PlaceAndPost(job, bytes, found, codes, shown);
  } else if (std::optional<Unplaced> still = std::exchange(unplaced, std::nullopt)) {
    // The picture still shown is placed after all, stoppable by the next load as this one was.
    Job again = still->job;
    again.placementStopped = job.placementStopped;
    PlaceAndPost(again, still->bytes, still->found, still->codes, still->shown);
  }
}

void PictureLoader::Shared::PlaceAndPost(const Job& job, const ByteBuffer& bytes,
                                         const PictureQrCodes& found, const PictureCodes& codes,
                                         const PreparedPicture& shown) const {
  std::optional<QrCodesResult> placed = Place(job, bytes, found, codes, shown);
  if (!placed) {
    // The job without its bytes, which are held once, beside it.
    unplaced = Unplaced{{job.load, job.path, job.name, std::nullopt, job.settings, job.cancelled,
                         job.placementStopped, job.receiver},
                        bytes,
                        found,
                        codes,
                        shown};
    return;
  }
  OnGuiThread([receiver = job.receiver, placed = std::move(*placed)] {
    if (receiver) receiver->deliverCodes(placed);
  });
}

std::optional<QrCodesResult> PictureLoader::Shared::Place(const Job& job, const ByteBuffer& bytes,
                                                          const PictureQrCodes& found,
                                                          const PictureCodes& codes,
                                                          const PreparedPicture& shown) const {
  const std::atomic<bool>& stopped = *job.placementStopped;
  // Only the codes the posters must keep have a say in where the picture goes.
  PictureFacts facts{{found.pictureSize, {}}, false, !shown.animation.isEmpty(), 0};
  std::copy_if(found.codes.cbegin(), found.codes.cend(), std::back_inserter(facts.kept.codes),
               [&codes](const FoundQrCode& code) { return codes.expected.contains(code.text); });
  facts.keptAreWeChatPay =
      std::all_of(facts.kept.codes.cbegin(), facts.kept.codes.cend(), [](const FoundQrCode& code) {
        return ClassifyQrCode(code.text).kind == QrCodeKind::WeChatPay;
      });
  facts.captionLettering = CaptionBoxLettering(shown.shown, captionBox, captionCover);
  QrCodesResult result{
      job.load, codes, DecidePictureTreatment(facts, clearance, kDesignShape), {}, {}, {}, {}};
  switch (result.treatment.treatment) {
    case PictureTreatment::KeepDesign:
      return result;
    case PictureTreatment::Compose:
      if (Compose(result, bytes, facts.kept, stopped)) break;
      [[fallthrough]];
    case PictureTreatment::Place:
      PlaceAroundCodes(result, bytes, facts.kept, stopped);
      break;
  }
  if (stopped.load()) return std::nullopt;
  AddPrintPictures(result, job, bytes);
  return result;
}

bool PictureLoader::Shared::Compose(QrCodesResult& result, const ByteBuffer& bytes,
                                    const PictureQrCodes& kept,
                                    const std::atomic<bool>& stopped) const {
  const FoundQrCode& code = kept.codes.front();
  const QRectF panel = ComposedPanel(clearance.box);
  // The picture decoded with its code about as large as the panel: enough to tell its modules'
  // colour and an avatar, which are all the composition takes of it.
  const double side = MeanSide(code.corners);
  if (side <= 0 || stopped.load()) return false;
  const QSizeF decodedSize =
      QSizeF(kept.pictureSize) * std::min(panel.width(), panel.height()) / side;
  const QImage picture = DecodedAt(bytes, decodedSize, stopped);
  if (stopped.load()) return false;
  CodeComposition composition = ComposeCode(code, kept.pictureSize, picture, panel);
  if (!composition.composed) return false;
  QImage ground = ComposedGround(clearance.box, 1, background);
  // With its avatar where it has one; only a composition the scan check reads is taken.
  for (const ComposedCode& composed :
       {*composition.composed, WithoutAvatar(*composition.composed)}) {
    if (stopped.load()) return false;
    QImage drawn = ground;
    if (!DrawComposedCode(drawn, composed, picture, 1)) return false;
    if (work->checkDrawnCodes(drawn, result.codes.expected) == PosterQrVerdict::Readable) {
      result.placement.stretched = false;
      result.placement.picture = QRectF(QPointF(), decodedSize);
      result.placement.composed = composed;
      result.placedPicture = std::move(drawn);
      return true;
    }
    if (!composed.avatar) break;
  }
  return false;
}

void PictureLoader::Shared::PlaceAroundCodes(QrCodesResult& result, const ByteBuffer& bytes,
                                             const PictureQrCodes& kept,
                                             const std::atomic<bool>& stopped) const {
  result.placement = PlacePicture(kept, clearance);
  if (result.placement.stretched || stopped.load()) return;
  // One decode, as large as the picture is drawn, gives the colours around it and the picture.
  const QImage picture = DecodedAt(bytes, result.placement.picture.size(), stopped);
  if (stopped.load()) return;
  MeasureSurround(result.placement, picture, kept);
  result.placedPicture = DrawPlacedPicture(picture, result.placement, clearance.box);
  // Without the placed picture the stretched one stays, and the scan check says what it lost.
  if (result.placedPicture.isNull()) result.placement = {};
}

void PictureLoader::Shared::AddPrintPictures(QrCodesResult& result, const Job& job,
                                             const ByteBuffer& bytes) const {
  const auto& print = job.settings.print;
  if (!print || result.placement.stretched) return;
  result.placedPrintPicture =
      PreparePlacedPicture(bytes, result.placement, clearance.box, print->scale, background);
  if (result.placement.composed) {
    result.printPictureUnderCode =
        PreparePlacedPicture(bytes, result.placement, clearance.box, print->scale, background,
                             CodeModules::LeftForShapes);
  }
}

QImage PictureLoader::Shared::DecodedAt(const ByteBuffer& bytes, QSizeF size,
                                        const std::atomic<bool>& stopped) const {
  const QSize drawn = size.toSize().expandedTo(QSize(1, 1));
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

PictureLoader::PictureLoader(std::shared_ptr<PictureLoadSteps> work, const PosterLayout& layout,
                             QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>()) {
  shared_->work = std::move(work);
  shared_->clearance = PosterCodeClearance(layout);
  shared_->background = layout.base.background;
  shared_->qrSearchBox = kQrSearchScale * layout.base.geometry.size();
  const PosterControl& caption = layout.caption;
  shared_->captionBox = caption.geometry.translated(-layout.base.geometry.topLeft());
  shared_->captionCover = QImage(caption.geometry.size(), QImage::Format_ARGB32_Premultiplied);
  shared_->captionCover.fill(Qt::transparent);
  QPainter painter(&shared_->captionCover);
  DrawCaptionHalo(painter, QRect(QPoint(), caption.geometry.size()), caption.text,
                  MakeFont(caption.font), caption.alignment);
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
