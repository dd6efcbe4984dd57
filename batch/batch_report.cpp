// SPDX-License-Identifier: MIT
#include "batch_report.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace plakora::batch {
namespace {

// A written poster is named by the last part of its path; one that has no path falls back to its
// outcome name.
QString FileName(const PosterOutcome& outcome) {
  return outcome.filePath.isEmpty() ? outcome.name : QFileInfo(outcome.filePath).fileName();
}

}  // namespace

// The done counter is padded to the number of digits in count: with count 15 and done 3 this gives
// "[ 3/15]".
QString ProgressLine(qsizetype done, qsizetype count, const PosterOutcome& outcome) {
  const int width = static_cast<int>(QString::number(count).size());
  QString line = QStringLiteral("[%1/%2] %3")
                     .arg(done, width)
                     .arg(count)
                     .arg(outcome.written() ? FileName(outcome) : outcome.name);
  // A failure takes precedence over a warning, so each line carries at most one of them.
  if (!outcome.written())
    line += QStringLiteral(" 生成失败：") + outcome.failure;
  else if (!outcome.warning.isEmpty())
    line += QStringLiteral(" 警告：") + outcome.warning;
  return line + u'\n';
}

QString Summary(const QList<PosterOutcome>& outcomes, const QString& folder) {
  QString warned;
  QString failed;
  QSet<QString> reasons;
  for (const PosterOutcome& outcome : outcomes) {
    if (!outcome.written()) {
      failed += QStringLiteral("  %1：%2\n").arg(outcome.name, outcome.failure);
      reasons.insert(outcome.failure);
    } else if (!outcome.warning.isEmpty()) {
      warned += QStringLiteral("  %1：%2\n").arg(FileName(outcome), outcome.warning);
    }
  }
  // Written is the total minus the failures, so a poster with a warning still counts as written.
  const qsizetype written = outcomes.size() - std::count_if(outcomes.cbegin(), outcomes.cend(),
                                                            [](const PosterOutcome& outcome) {
                                                              return !outcome.written();
                                                            });
  // The set removes repeated reasons. Five posters that all failed for the same reason give one
  // line with that reason instead of five.
  if (written == 0 && !outcomes.isEmpty()) {
    // Nothing is in the folder: the reason is the news, once when every poster shares it.
    const QString none = QStringLiteral("没有生成任何海报（共 %1 张）").arg(outcomes.size());
    if (reasons.size() == 1) return none + QStringLiteral("：%1\n").arg(*reasons.cbegin());
    return none + QStringLiteral("：\n") + failed;
  }
  QString summary =
      written == outcomes.size()
          ? QStringLiteral("已生成 %1 张海报").arg(written)
          : QStringLiteral("已生成 %1 张海报（共 %2 张）").arg(written).arg(outcomes.size());
  summary += QStringLiteral("，保存在 %1\n").arg(QDir::toNativeSeparators(folder));
  if (!warned.isEmpty()) summary += QStringLiteral("带警告的海报：\n") + warned;
  if (!failed.isEmpty()) summary += QStringLiteral("没有生成的海报：\n") + failed;
  return summary;
}

// Any failure outranks every warning. An empty list gives kExitAllWritten.
int ExitCode(const QList<PosterOutcome>& outcomes) {
  const auto any = [&outcomes](auto test) {
    return std::any_of(outcomes.cbegin(), outcomes.cend(), test);
  };
  if (any([](const PosterOutcome& outcome) { return !outcome.written(); })) {
    return kExitSomeNotWritten;
  }
  if (any([](const PosterOutcome& outcome) { return !outcome.warning.isEmpty(); })) {
    return kExitSomeWarned;
  }
  return kExitAllWritten;
}

QString PrintLayoutSummary(const BatchOptions& options) {
  const PrintLayout& print = options.print;
  const QString poster = QStringLiteral("%1 × %2 毫米")
                             .arg(MillimetreText(print.widthMm), MillimetreText(print.heightMm()));
  QString summary;
  if (options.size) {
    summary += QStringLiteral("印刷尺寸 %1（%2 × %3 毫米）：海报按%4放入，%5\n")
                   .arg(options.size->name, MillimetreText(options.size->boxMm.width()),
                        MillimetreText(options.size->boxMm.height()),
                        FitPosterInto(options.size->boxMm).heightBinds ? QStringLiteral("高度")
                                                                       : QStringLiteral("宽度"),
                        poster);
  }
  // Outside cutting layouts, only the size line, if any, is returned.
  if (!print.forCutting) return summary;
  const QString bleed = print.bleedMm > 0
                            ? QStringLiteral("出血 %1 毫米").arg(MillimetreText(print.bleedMm))
                            : QStringLiteral("无出血");
  const std::optional<SheetGrid> grid = print.grid();
  // A poster-sized page, or a layout with no grid, is described as one poster per page.
  if (print.page == PdfPage::Poster || !grid) {
    return summary + QStringLiteral("PDF 每页一张海报 %1，%2，带裁切线\n").arg(poster, bleed);
  }
  // The sheet counts as turned sideways when the grid's page is wider than it is tall.
  const bool landscape = grid->pageMm.width() > grid->pageMm.height();
  return summary +
         QStringLiteral("PDF 用 %1 纸%2，每页 %3 张（%4 列 × %5 行），海报 %6，%7，带裁切线\n")
             .arg(SheetName(print.page),
                  landscape ? QStringLiteral("横放") : QStringLiteral("竖放"))
             .arg(print.perPage)
             .arg(grid->columns)
             .arg(grid->rows)
             .arg(poster, bleed);
}

QString PdfSummary(const PdfOutcome& pdf) {
  const QString path = QDir::toNativeSeparators(pdf.path);
  if (!pdf.failure.isEmpty()) {
    return QStringLiteral("PDF 没有生成：%1（%2）\n").arg(path, pdf.failure);
  }
  // The poster count is shown only when it differs from the page count, for example five posters
  // on two pages at four per page.
  const QString posters =
      pdf.posters != pdf.pages ? QStringLiteral("（%1 张海报）").arg(pdf.posters) : QString();
  QString summary =
      QStringLiteral("已生成 PDF，共 %1 页%2：%3\n").arg(pdf.pages).arg(posters, path);
  if (!pdf.warnings.isEmpty()) {
    summary += QStringLiteral("带警告的页：\n");
    for (const QString& warning : pdf.warnings) summary += QStringLiteral("  ") + warning + u'\n';
  }
  return summary;
}

// A failed PDF gives kExitSomeNotWritten even when every poster was written. PDF warnings raise 0
// to 3 but never change 1.
int ExitCode(const QList<PosterOutcome>& outcomes, const PdfOutcome& pdf) {
  const int posters = ExitCode(outcomes);
  if (!pdf.failure.isEmpty()) return kExitSomeNotWritten;
  if (posters == kExitAllWritten && !pdf.warnings.isEmpty()) return kExitSomeWarned;
  return posters;
}

}  // namespace plakora::batch
