// SPDX-License-Identifier: MIT
#include "fatal_error_report.h"

namespace plakora {

FatalErrorReport MakeFatalErrorReport(const QString& message) {
  FatalErrorReport report;
  report.text = QStringLiteral("Plakora: 严重错误: %1").arg(message);
  // The console copy is the same text in the local 8-bit encoding, ended with a newline.
  report.consoleText = report.text.toLocal8Bit() + '\n';
  return report;
}

}  // namespace plakora
