// SPDX-License-Identifier: MIT
#include "fatal_error.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace plakora {
namespace {

bool CanShowMessageBox() {
  // A message box needs a full QApplication; a core or GUI application alone cannot show widgets.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  const QString platform = QGuiApplication::platformName();
  // The offscreen and minimal platforms have no visible display, so a modal box there would wait
  // with nobody to close it.
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

void ShowFatalErrorAndExit(const FatalErrorReport& report) {
  // The console text is written first, so the message is kept even if no box can be shown.
  std::fputs(report.consoleText.constData(), stderr);
  if (CanShowMessageBox()) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Plakora"), report.text, QMessageBox::Ok);
    box.exec();
  }
  // _Exit does not flush stdio, so every stream is flushed here.
  std::fflush(nullptr);
  std::_Exit(kFatalExitCode);
}

void ReportFatalError(const QString& message) {
  ShowFatalErrorAndExit(MakeFatalErrorReport(message));
}

}  // namespace plakora
