// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "app/poster/poster_outcome.h"
#include "batch_arguments.h"

namespace plakora {
class MainWindow;
}

namespace plakora::batch {

// One poster to make: the device as numbered 1 to 5 and the amount as typed.
struct PosterOrder {
  int device = 1;
  QString typedAmount;
};

// Every device with every amount, device by device; amounts that the window would clean to
// the same text are made once.
QList<PosterOrder> PosterOrders(const BatchOptions& options);

// Makes each poster with the window, as a user would by choosing the device, typing the
// amount and pressing 生成图片, but into `folder`, with the window ready for posters. The
// window captures each poster at `size` on this thread while others encode, write and check the
// ones before; all are flushed to disk together at the end. `made` hears of each poster once it is
// ready to be put in place, from any thread, one at a time.
QList<PosterOutcome> MakePosters(MainWindow& window, const QList<PosterOrder>& orders,
                                 const QString& folder, const PosterSize& size,
                                 const std::function<void(const PosterOutcome&)>& made);

}  // namespace plakora::batch
