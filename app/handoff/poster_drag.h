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
  // Watches presses on `poster` and on what lies on it; `orderPoster` has the poster written.
  PosterDrag(QWidget* poster, std::function<void()> orderPoster);

  // Watches one more widget that shows the poster.
  void watch(QWidget* widget);

  // Drags the poster written for the latest drag out, when the press that began it still holds.
  void offer(const PosterOutcome& outcome);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* source_;
  std::function<void()> orderPoster_;
  std::optional<QPoint> pressedAt_;  // global position of the press that may become a drag
  bool ordered_ = false;             // that press has moved far enough: its poster is ordered
};

}  // namespace plakora
