// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

#include "batch_arguments.h"
#include "pdf_run.h"
#include "poster/output/poster_outcome.h"

namespace plakora::batch {

inline constexpr int kExitAllWritten = 0;
inline constexpr int kExitSomeNotWritten = 1;
inline constexpr int kExitBadArguments = 2;
inline constexpr int kExitSomeWarned = 3;

// "[ 3/15] 1号设备20元.jpg", with the reason or warning when there is one.
QString ProgressLine(qsizetype done, qsizetype count, const PosterOutcome& outcome);

// How many posters were written and where, then every poster with a warning and every one
// not written, with the reason.
QString Summary(const QList<PosterOutcome>& outcomes, const QString& folder);

// 1 when a poster was not written, else 3 when one carries a warning, else 0.
int ExitCode(const QList<PosterOutcome>& outcomes);

// The printed size when it was asked for by name, and which side of it the poster fills; the
// sheet and its grid when posters are laid out for cutting. Empty when neither was asked for.
QString PrintLayoutSummary(const BatchOptions& options);

// The PDF's pages and where it is, or why it was not written, then its pages' warnings.
QString PdfSummary(const PdfOutcome& pdf);

// As ExitCode for the posters, with the PDF as one more thing that was written or not.
int ExitCode(const QList<PosterOutcome>& outcomes, const PdfOutcome& pdf);

}  // namespace plakora::batch
