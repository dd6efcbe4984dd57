// SPDX-License-Identifier: MIT
#include "poster_writer.h"

#include <utility>

#include "runtime/picture/decode_picture.h"

namespace plakora {

// worker_ is made without a parent because an object with a parent cannot be moved to another
// thread. Calls posted to it then run on thread_, and the finished connection deletes it there as
// the thread ends.
PosterWriter::PosterWriter(PosterFileWrite write, QObject* parent)
    : QObject(parent), write_(std::move(write)), worker_(new QObject) {
  worker_->moveToThread(&thread_);
  connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_.start();
}

PosterWriter::~PosterWriter() {
  // The flag is set before quit, so calls still queued return without writing. Meanwhile quit and
  // wait let the call under way finish its file.
  stopping_->store(true);
  thread_.quit();
  thread_.wait();
}

void PosterWriter::write(CapturedPoster poster, PictureCodes codes, bool withImage) {
  // Raised here and lowered only in the call posted back to this object, so both happen on the
  // writer's own thread and a plain int serves.
  outstanding_ += 1;
  // Calls posted to one object run in the order posted.
  QMetaObject::invokeMethod(
      worker_,
      [this, stopping = stopping_, poster = std::move(poster), codes = std::move(codes),
       withImage] {
        // The flag is shared through its own shared_ptr copy, so it can be read here even while
        // the writer is being destroyed.
        if (stopping->load()) return;
        QImage written;
        // Wraps write_ so the bytes just written can be decoded before FinishPoster returns.
        // `written` lives only for this call.
        const PosterFileWrite write = [this, withImage, &written](const QString& path,
                                                                  ByteView bytes) {
          FileWriteResult result = write_(path, bytes);
          // What the file holds, not what was drawn: JPEG's losses included.
          if (withImage && result.error.isEmpty()) written = DecodePicture(bytes);
          return result;
        };
        const PosterResult result = FinishPoster(poster, codes.expected, write);
        PosterOutcome outcome = OutcomeOf(poster.name, result, codes);
        // A poster that failed carries no image, even when one was decoded.
        if (outcome.written()) outcome.image = std::move(written);
        // Queued to this object, so posterWritten is emitted on the thread that made the writer,
        // in the order the posters were finished.
        QMetaObject::invokeMethod(
            this,
            [this, outcome = std::move(outcome)] {
              outstanding_ -= 1;
              emit posterWritten(outcome);
            },
            Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

}  // namespace plakora
