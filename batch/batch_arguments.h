// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "print_layout.h"
#include "print_size.h"

namespace plakora::batch {

inline constexpr double kSmallestPrintWidthMm = 20;
inline constexpr double kLargestPrintWidthMm = 1000;
inline constexpr int kMostPostersPerPage = 100;

// What plakora-batch is asked to make.
struct BatchOptions {
  QString picture;                // empty: the built-in base picture
  QList<int> devices;             // 1 to 5, each once, in the order given
  QStringList amounts;            // as typed, in the order given; cleaned later, as the window does
  QString outFolder;              // empty: the window's poster folder on the desktop
  bool quiet = false;             // no progress lines
  int scale = 1;                  // the posters drawn this many times larger than the window's
  QString pdf;                    // empty: no PDF
  bool pdfBesidePosters = false;  // `pdf` is a name in the posters' folder: --pdf without a file
  PrintLayout print;              // of the PDF, and the size print posters' QR codes are judged at
  std::optional<PrintSize> size;  // what the printed width was fitted into, when asked by size
};

enum class BatchRequest { Run, Help, Version, Refuse };

struct ParsedArguments {
  BatchRequest request = BatchRequest::Run;
  BatchOptions options;
  QString error;  // for Refuse: names the argument and says what is wrong with it
};

// The PDF's name when --pdf names no file: it goes beside the print posters it holds.
inline constexpr char kPdfNameBesidePosters[] = "打印海报.pdf";

// The command line after the program's name. Options are "--name value" or "--name=value";
// the ones that take a list or a file may be given once, --amount as often as wanted.
ParsedArguments ParseBatchArguments(const QStringList& arguments);

}  // namespace plakora::batch
