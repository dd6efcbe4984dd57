// SPDX-License-Identifier: MIT
#include "poster_run.h"

#include <QDir>
#include <QHash>
#include <QThreadPool>
#include <mutex>
#include <vector>

#include "poster/drawing/poster_renderer.h"
#include "poster/model/amount_text.h"
#include "poster/output/generate_poster.h"
#include "poster/output/poster_names.h"
#include "poster/output/qr_read_back_memory.h"
#include "runtime/files/staged_file_writes.h"

namespace plakora::batch {

QList<PosterOrder> PosterOrders(const BatchOptions& options) {
  QStringList amounts;
  for (const QString& typed : options.amounts) {
    const QString amount = CleanAmount(typed);
    // Amounts are compared after cleaning, so two typed forms that clean to the same text give one
    // poster.
    if (!amounts.contains(amount)) amounts.append(amount);
  }
  QList<PosterOrder> orders;
  // The orders go device by device: devices 1 and 2 with amounts 10 and 20 give 1/10, 1/20, 2/10,
  // 2/20. MakePosters returns its outcomes in this same order, and MakePosterPdf pairs orders and
  // outcomes by index.
  for (const int device : options.devices) {
    for (const QString& amount : amounts) orders.append({device, amount});
  }
  return orders;
}

namespace {

// Every poster failed for one reason, none drawn.
QList<PosterOutcome> FailedPosters(const QList<PosterOrder>& orders, const QString& folder,
                                   const QString& reason,
                                   const std::function<void(const PosterOutcome&)>& made) {
  QList<PosterOutcome> outcomes;
  for (const PosterOrder& order : orders) {
    outcomes.append({PosterBaseName(order.deviceText(), order.amount),
                     QDir(folder).filePath(PosterFileName(order.deviceText(), order.amount)),
                     reason,
                     {}});
    // Each failed poster is reported through `made` in order, on the calling thread.
    if (made) made(outcomes.back());
  }
  return outcomes;
}

}  // namespace

QList<PosterOutcome> MakePosters(const LoadedBackdrop& picture, const QList<PosterOrder>& orders,
                                 const QString& folder, const PosterSize& size,
                                 const std::function<void(const PosterOutcome&)>& made) {
  // The print picture is missing, so nothing is drawn: every order fails with printFailure.
  if (!picture.printFailure.isEmpty()) {
    return FailedPosters(orders, folder, picture.printFailure, made);
  }
  const QStringList& expected = picture.codes.expected;
  StagedFileWrites files;
  // Writes are only staged here. files.commit() after the pool finishes puts every poster on disk
  // together.
  const PosterFileWrite stage = [&files](const QString& path, ByteView bytes) {
    return files.stage(path, bytes);
  };
  QrReadBackMemory readBack;
  // Both vectors are sized before any task starts, so each task writes only its own slot i,
  // without a lock and without reallocation.
  std::vector<QString> names(static_cast<std::size_t>(orders.size()));
  std::vector<PosterResult> results(names.size());
  std::mutex telling;
  // The outcome is built outside the lock. Only the `made` call is serialized, so it is heard one
  // at a time from any thread.
  const auto tell = [&](std::size_t i) {
    const PosterOutcome outcome = OutcomeOf(names[i], results[i], picture.codes);
    std::lock_guard lock(telling);
    if (made) made(outcome);
  };

  // What no order changes is drawn once; each poster is drawn onto a copy where it is
  // encoded, so that only the posters being made hold pixels.
  const QImage background = RenderPosterBackground(*picture.backdrop, size.scale);
  QThreadPool pool;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Capturing by reference is sound only because waitForDone blocks until every task ends,
    // before these locals go out of scope.
    pool.start([&, i] {
      const PosterOrder& order = orders[static_cast<qsizetype>(i)];
      const PosterModel poster = MakePosterModel(picture.backdrop, order.device, order.amount);
      const CapturedPoster captured =
          DrawPoster(poster, background, {folder, order.deviceText(), order.amount, size});
      names[i] = captured.name;
      results[i] = FinishPoster(captured, expected, stage, &readBack);
      tell(i);
    });
  }
  pool.waitForDone();

  QHash<QString, QString> commitFailures;
  for (const StagedFileWrites::Committed& file : files.commit()) {
    if (!file.result.ok()) commitFailures.insert(file.path, file.result.error);
  }
  QList<PosterOutcome> outcomes;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Only posters that finished without error take their file's commit error. value() gives an
    // empty string for paths that committed.
    if (results[i].ok()) results[i].error = commitFailures.value(results[i].filePath);
    // The outcomes are rebuilt after the commit, so a poster that `made` heard as ready can still
    // end up failed here.
    outcomes.append(OutcomeOf(names[i], results[i], picture.codes));
  }
  return outcomes;
}

}  // namespace plakora::batch
