// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <mutex>

#include "imaging/byte_buffer.h"
#include "write_file_atomically.h"

namespace plakora {

// Writes many files with the guarantee WriteFileAtomically gives each, for one flush to disk:
// each goes to a temporary file beside its target; commit() flushes them all to disk, then
// renames each over its target. A failure at any point leaves the target as it was.
// That one flush needs syncfs() (Linux). Without it each file is written with
// WriteFileAtomically, flushed and put in place as it is staged, and commit() only reports them.
class StagedFileWrites {
 public:
  StagedFileWrites() = default;
  StagedFileWrites(const StagedFileWrites&) = delete;
  StagedFileWrites& operator=(const StagedFileWrites&) = delete;
  // Temporary files that were never committed are removed.
  ~StagedFileWrites();

  // Writes the temporary file of `path`. Any thread.
  FileWriteResult stage(const QString& path, ByteView bytes);

  struct Committed {
    QString path;
    FileWriteResult result;
  };
  // Flushes every staged file to disk, then puts each in place; in the order staged.
  QList<Committed> commit();

 private:
  struct Staged {
    QString path;
    QString temporaryPath;
  };
  std::mutex mutex_;
  QList<Staged> staged_;
};

}  // namespace plakora
