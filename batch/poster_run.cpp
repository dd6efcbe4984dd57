// SPDX-License-Identifier: MIT
#include "poster_run.h"

#include <QHash>
#include <QSemaphore>
#include <QSet>
#include <QThreadPool>
#include <mutex>
#include <vector>

#include "app/poster/amount_text.h"
#include "app/poster/generate_poster.h"
#include "app/poster/qr_read_back_memory.h"
#include "app/window/main_window.h"
#include "runtime/files/staged_file_writes.h"

namespace plakora::batch {
namespace {

// Captured posters waiting for a thread: enough to keep every core busy, few enough that
// their bitmaps (800 KB each, 13 MB at scale 4) stay a small part of the memory.
constexpr int kPostersInFlightPerThread = 2;

}  // namespace

QList<PosterOrder> PosterOrders(const BatchOptions& options) {
  QStringList amounts;
  QSet<QString> cleaned;
  for (const QString& typed : options.amounts) {
    if (!cleaned.contains(CleanAmount(typed))) {
      cleaned.insert(CleanAmount(typed));
      amounts.append(typed);
    }
  }
  QList<PosterOrder> orders;
  for (const int device : options.devices) {
    for (const QString& amount : amounts) orders.append({device, amount});
  }
  return orders;
}

QList<PosterOutcome> MakePosters(MainWindow& window, const QList<PosterOrder>& orders,
                                 const QString& folder, const PosterSize& size,
                                 const std::function<void(const PosterOutcome&)>& made) {
  const QStringList expected = window.pictureQrCodes();
  StagedFileWrites files;
  const PosterFileWrite stage = [&files](const QString& path, ByteView bytes) {
    return files.stage(path, bytes);
  };
  QrReadBackMemory readBack;
  std::vector<QString> names(static_cast<std::size_t>(orders.size()));
  std::vector<PosterResult> results(names.size());
  std::mutex telling;
  const auto tell = [&](std::size_t i) {
    const PosterOutcome outcome = OutcomeOf(names[i], results[i], expected);
    std::lock_guard lock(telling);
    if (made) made(outcome);
  };

  QThreadPool pool;
  QSemaphore inFlight(kPostersInFlightPerThread * pool.maxThreadCount());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const PosterOrder& order = orders[static_cast<qsizetype>(i)];
    window.selectDevice(order.device - 1);
    window.setTypedAmount(order.typedAmount);
    inFlight.acquire();
    auto poster = std::make_shared<CapturedPoster>(window.capturePoster(folder, size));
    names[i] = poster->name;
    pool.start([&, i, poster] {
      results[i] = FinishPoster(*poster, expected, stage, &readBack);
      inFlight.release();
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
    if (results[i].ok()) results[i].error = commitFailures.value(results[i].filePath);
    outcomes.append(OutcomeOf(names[i], results[i], expected));
  }
  return outcomes;
}

}  // namespace plakora::batch
