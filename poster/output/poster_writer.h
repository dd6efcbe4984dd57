// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

#include "generate_poster.h"
#include "poster_outcome.h"
#include "runtime/qr/picture_codes.h"

namespace plakora {

// Finishes captured posters on a thread of its own: encodes, writes (held files tried again)
// and reads back each, one at a time in the order given, so that a later poster of the same
// name wins. Each outcome comes back on the thread that made the writer, in the same order.
// Destroying the writer lets the poster under way finish, so that no temporary file stays, and
// drops the ones not begun.
class PosterWriter : public QObject {
  Q_OBJECT
 public:
  explicit PosterWriter(PosterFileWrite write = WriteFileAtomically, QObject* parent = nullptr);
  ~PosterWriter() override;

  // `poster` drawn on a picture whose codes are `codes`; `withImage`: the outcome holds the
  // poster decoded from the bytes written.
  void write(CapturedPoster poster, PictureCodes codes, bool withImage = false);
  // True from write() until the outcome of every poster given has come back.
  bool writing() const { return outstanding_ > 0; }
  // Posters given whose outcome has not come back.
  int postersOutstanding() const { return outstanding_; }

 signals:
  void posterWritten(const plakora::PosterOutcome& outcome);

 private:
  PosterFileWrite write_;
  std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
  QThread thread_;
  QObject* worker_;  // lives on thread_, which deletes it as it ends
  int outstanding_ = 0;
};

}  // namespace plakora
