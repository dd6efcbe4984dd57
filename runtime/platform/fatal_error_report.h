// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace plakora {

// The exit status of a program stopped by a fatal error.
inline constexpr int kFatalExitCode = -1;

// A fatal error as it is shown: on a message box and on standard error.
struct FatalErrorReport {
  QString text;
  QByteArray consoleText;
};

FatalErrorReport MakeFatalErrorReport(const QString& message);

}  // namespace plakora
