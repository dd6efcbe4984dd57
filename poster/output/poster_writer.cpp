// SPDX-License-Identifier: MIT
#include "poster_writer.h"

#include <utility>

namespace plakora {

PosterWriter::PosterWriter(PosterFileWrite write, QObject* parent)
    : QObject(parent), write_(std::move(write)), worker_(new QObject) {
  worker_->moveToThread(&thread_);
  connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_.start();
}

PosterWriter::~PosterWriter() {
  stopping_->store(true);
  thread_.quit();
  thread_.wait();
}

void PosterWriter::write(CapturedPoster poster, PictureCodes codes) {
  outstanding_ += 1;
  // Calls posted to one object run in the order posted.
  QMetaObject::invokeMethod(
      worker_,
      [this, stopping = stopping_, poster = std::move(poster), codes = std::move(codes)] {
        if (stopping->load()) return;
        const PosterResult result = FinishPoster(poster, codes.expected, write_);
        QMetaObject::invokeMethod(
            this,
            [this, outcome = OutcomeOf(poster.name, result, codes)] {
              outstanding_ -= 1;
              emit posterWritten(outcome);
            },
            Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

}  // namespace plakora
