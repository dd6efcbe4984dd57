// SPDX-License-Identifier: MIT
#pragma once

#include <QMimeData>
#include <QObject>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>

#include "poster/output/poster_outcome.h"

class QWidget;

namespace plakora {

// What a drag of the poster offers: PosterMimeData, marked as the window's own.
std::unique_ptr<QMimeData> PosterDragData(const PosterOutcome& outcome);

// True for PosterDragData: the window takes no drop of its own poster.
bool IsPosterDrag(const QMimeData& mime);

// Pressing on the poster and moving it writes the poster, as 生成图片 does; once it is written,
// and while the button is still held, it is dragged out as a copy.
class PosterDrag : public QObject {
  Q_OBJECT
 public:
  // Watches presses on `poster` and on what lies on it; `orderPoster` has the poster written and
  // returns the order's number.
  PosterDrag(QWidget* poster, std::function<quint64()> orderPoster);

  // Watches one more widget that shows the poster.
  void watch(QWidget* widget);

  // Drags out the poster written for order `number`, when that order is the held press's own;
  // any other press's poster is left where it was written.
  void offer(const PosterOutcome& outcome, quint64 number);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* source_;
  std::function<quint64()> orderPoster_;
  std::optional<QPoint> pressedAt_;  // global position of the press that may become a drag
  quint64 ordered_ = 0;  // the order of that press, once it has moved far enough; 0: none
};

}  // namespace plakora
