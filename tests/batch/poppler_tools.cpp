// SPDX-License-Identifier: MIT
#include "poppler_tools.h"

#include <QProcess>
#include <QRegularExpression>

namespace plakora::test {

QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // On timeout the output is dropped. The exit code is never checked, so a failing tool's output
  // is still returned.
  if (!process.waitForFinished(60'000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

PdfInfo ReadPdfInfo(const QString& pdf) {
  const QString info = RunTool("pdfinfo", {pdf});
  PdfInfo result;
  const auto pages = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
  // Lines missing from the output keep the defaults: zero pages and an invalid QSizeF.
  if (pages.hasMatch()) result.pages = pages.captured(1).toInt();
  // For example, "Page size: 595.276 x 841.89 pts" gives width 595.276 and height 841.89.
  const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
  if (size.hasMatch())
    result.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
  return result;
}

}  // namespace plakora::test
