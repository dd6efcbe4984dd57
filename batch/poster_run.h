// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "batch_arguments.h"
#include "poster/output/poster_outcome.h"
#include "poster/session/poster_order.h"
#include "poster_backdrop.h"

namespace plakora::batch {

// Every device with every amount, cleaned as the window cleans it, device by device; amounts
// that clean to the same text are made once.
QList<PosterOrder> PosterOrders(const BatchOptions& options);

// Makes each poster as the window would, had the user chosen the device, typed the amount and
// pressed 生成图片, but into `folder`, drawn on `picture` at `size`. Every core draws, encodes,
// writes and checks posters; all are flushed to disk together at the end. `made` hears of each
// poster once it is ready to be put in place, from any thread, one at a time. When the picture
// could not be had at the print scale, every poster fails with that reason and none is drawn.
QList<PosterOutcome> MakePosters(const LoadedBackdrop& picture, const QList<PosterOrder>& orders,
                                 const QString& folder, const PosterSize& size,
                                 const std::function<void(const PosterOutcome&)>& made);

}  // namespace plakora::batch
