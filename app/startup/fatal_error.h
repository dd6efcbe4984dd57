// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "runtime/platform/fatal_error_report.h"

namespace plakora {

// Shows the report in a message box (or only on standard error when no display is there to
// show it), then ends the process at once with kFatalExitCode, without unwinding.
// GUI thread only.
[[noreturn]] void ShowFatalErrorAndExit(const FatalErrorReport& report);

// Makes the report and shows it. GUI thread only.
[[noreturn]] void ReportFatalError(const QString& message);

}  // namespace plakora
