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

// Shows the report in a message box (or only on standard error when no display is there to
// show it), then ends the process at once with kFatalExitCode, without unwinding.
// GUI thread only.
[[noreturn]] void ShowFatalErrorAndExit(const FatalErrorReport& report);

// Makes the report and shows it. GUI thread only.
[[noreturn]] void ReportFatalError(const QString& message);

}  // namespace plakora
