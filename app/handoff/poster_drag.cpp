// SPDX-License-Identifier: MIT
#include "poster_drag.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <utility>

#include "poster_mime_data.h"

namespace plakora {
namespace {

constexpr auto kPosterDragFormat = "application/x-plakora-poster-drag";
// The drag's picture under the cursor: the poster, small enough not to hide where it goes.
constexpr int kDragPictureWidth = 96;

}  // namespace

std::unique_ptr<QMimeData> PosterDragData(const PosterOutcome& outcome) {
  std::unique_ptr<QMimeData> mime = PosterMimeData(outcome);
  mime->setData(QString::fromLatin1(kPosterDragFormat), outcome.filePath.toUtf8());
  return mime;
}

bool IsPosterDrag(const QMimeData& mime) {
  return mime.hasFormat(QString::fromLatin1(kPosterDragFormat));
}

PosterDrag::PosterDrag(QWidget* poster, std::function<quint64()> orderPoster)
    : QObject(poster), source_(poster), orderPoster_(std::move(orderPoster)) {
  watch(poster);
}

void PosterDrag::watch(QWidget* widget) {
  // Presses on the labels over the poster reach it as they go up to their parents.
  widget->installEventFilter(this);
}

bool PosterDrag::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* press = static_cast<QMouseEvent*>(event);
      if (press->button() == Qt::LeftButton) {
        pressedAt_ = press->globalPosition().toPoint();
        ordered_ = 0;
      }
      break;
    }
    case QEvent::MouseMove: {
      const auto* move = static_cast<QMouseEvent*>(event);
      if (!pressedAt_ || ordered_ != 0 || (move->buttons() & Qt::LeftButton) == 0) break;
      if ((move->globalPosition().toPoint() - *pressedAt_).manhattanLength() <
          QApplication::startDragDistance()) {
        break;
      }
      ordered_ = orderPoster_();
      break;
    }
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) pressedAt_.reset();
      break;
    default:
      break;
  }
  return false;
}

void PosterDrag::offer(const PosterOutcome& outcome, quint64 number) {
  // An earlier press's poster, written while this press holds, is not this press's to carry.
  if (number == 0 || number != ordered_) return;
  const bool held = pressedAt_ && (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
  pressedAt_.reset();
  ordered_ = 0;
  // Released before the poster was written: it is written, as a click would have it, and stays.
  if (!held || !outcome.written()) return;
  auto* drag = new QDrag(source_);
  drag->setMimeData(PosterDragData(outcome).release());
  if (!outcome.image.isNull()) {
    drag->setPixmap(QPixmap::fromImage(
        outcome.image.scaledToWidth(kDragPictureWidth, Qt::SmoothTransformation)));
  }
  drag->exec(Qt::CopyAction, Qt::CopyAction);
}

}  // namespace plakora
