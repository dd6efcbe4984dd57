// SPDX-License-Identifier: MIT
// Debian's poppler-utils reading a PDF back as a PDF reader shows it.
#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

namespace plakora::test {

inline constexpr double kPointsPerMm = 72 / 25.4;

// The tool's standard output; empty when it did not finish within a minute.
QString RunTool(const QString& program, const QStringList& arguments);

// "Pages:" and "Page size:" of pdfinfo, the size in points.
struct PdfInfo {
  int pages = 0;
  QSizeF pageSize;
};
PdfInfo ReadPdfInfo(const QString& pdf);

}  // namespace plakora::test
