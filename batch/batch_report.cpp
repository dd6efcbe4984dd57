// SPDX-License-Identifier: MIT
#include "batch_report.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace plakora::batch {
namespace {

QString FileName(const PosterOutcome& outcome) {
  return outcome.filePath.isEmpty() ? outcome.name : QFileInfo(outcome.filePath).fileName();
}

}  // namespace

QString ProgressLine(qsizetype done, qsizetype count, const PosterOutcome& outcome) {
  const int width = static_cast<int>(QString::number(count).size());
  QString line = QStringLiteral("[%1/%2] %3")
                     .arg(done, width)
                     .arg(count)
                     .arg(outcome.written() ? FileName(outcome) : outcome.name);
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
  const qsizetype written = outcomes.size() - std::count_if(outcomes.cbegin(), outcomes.cend(),
                                                            [](const PosterOutcome& outcome) {
                                                              return !outcome.written();
                                                            });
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

QString PdfSummary(const PdfOutcome& pdf) {
  const QString path = QDir::toNativeSeparators(pdf.path);
  if (!pdf.failure.isEmpty()) {
    return QStringLiteral("PDF 没有生成：%1（%2）\n").arg(path, pdf.failure);
  }
  QString summary = QStringLiteral("已生成 PDF，共 %1 页：%2\n").arg(pdf.pages).arg(path);
  if (!pdf.warnings.isEmpty()) {
    summary += QStringLiteral("带警告的页：\n");
    for (const QString& warning : pdf.warnings) summary += QStringLiteral("  ") + warning + u'\n';
  }
  return summary;
}

int ExitCode(const QList<PosterOutcome>& outcomes, const PdfOutcome& pdf) {
  const int posters = ExitCode(outcomes);
  if (!pdf.failure.isEmpty()) return kExitSomeNotWritten;
  if (posters == kExitAllWritten && !pdf.warnings.isEmpty()) return kExitSomeWarned;
  return posters;
}

}  // namespace plakora::batch
