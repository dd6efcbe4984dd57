// SPDX-License-Identifier: MIT
// The real plakora-batch as the batch tests run it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plakora::test {

struct BatchRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs plakora-batch with a home of its own and no display at all.
BatchRun RunBatch(const QStringList& arguments, const QString& batchHome);

// Every file below `dir`, relative to it, sorted.
QStringList FilesBelow(const QString& dir);

// A payment picture as apps export it, 1242 × 1678, with the code `text` in its card; its path
// in `dir`.
QString QrPicture(const QString& dir, const QString& text = "wxp://f2f0plakora批量");

}  // namespace plakora::test
