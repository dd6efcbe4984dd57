// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace plakora::batch {

// What plakora-batch is asked to make.
struct BatchOptions {
  QString picture;      // empty: the built-in base picture
  QList<int> devices;   // 1 to 5, each once, in the order given
  QStringList amounts;  // as typed, in the order given; cleaned later, as the window does
  QString outFolder;    // empty: the window's poster folder on the desktop
  bool quiet = false;   // no progress lines
};

enum class BatchRequest { Run, Help, Version, Refuse };

struct ParsedArguments {
  BatchRequest request = BatchRequest::Run;
  BatchOptions options;
  QString error;  // for Refuse: names the argument and says what is wrong with it
};

// The command line after the program's name. Options are "--name value" or "--name=value";
// the ones that take a list or a file may be given once, --amount as often as wanted.
ParsedArguments ParseBatchArguments(const QStringList& arguments);

}  // namespace plakora::batch
