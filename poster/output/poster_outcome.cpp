// SPDX-License-Identifier: MIT
#include "poster_outcome.h"

namespace plakora {
namespace {

// Warnings read as one sentence, the first first; an empty one says nothing.
QString JoinedWarnings(QStringList warnings) {
  warnings.removeAll(QString());
  return warnings.join(u'，');
}

}  // namespace

QString QrCodeWarning(const PictureCodes& codes, PosterQrVerdict verdict) {
  // What the codes are comes before how the poster keeps them.
  return JoinedWarnings({codes.warning, PosterQrNote(verdict)});
}

PosterOutcome OutcomeOf(const QString& name, const PosterResult& result,
                        const PictureCodes& codes) {
  PosterOutcome outcome;
  outcome.name = name;
  outcome.filePath = result.filePath;
  outcome.failure = result.error;
  if (result.ok()) {
    // The amount first: it is what the merchant just typed.
    outcome.warning =
        JoinedWarnings({result.amountWarning, QrCodeWarning(codes, result.qrVerdict)});
  }
  return outcome;
}

QString StatusLineText(const PosterOutcome& outcome, bool copied) {
  if (!outcome.written()) {
    return QStringLiteral("生成失败 -> %1，%2").arg(outcome.name, outcome.failure);
  }
  // The clipboard holds the poster's picture only when it was decoded from the file.
  const QString done = (!copied                  ? QStringLiteral("生成完毕 -> ")
                        : outcome.image.isNull() ? QStringLiteral("已复制文件 -> ")
                                                 : QStringLiteral("已复制 -> ")) +
                       outcome.name;
  return outcome.warning.isEmpty() ? done : done + QStringLiteral("，") + outcome.warning;
}

}  // namespace plakora
